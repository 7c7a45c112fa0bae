// Finds the variables that sources ask the suite for: lines in, work variables out.
#pragma once

#include <map>

#include "inventory/source_text.h"
#include "inventory/trace.h"
#include "platform/suite/tables/inventory.h"

namespace quor {

// A function of the suite that gives a variable's value.
struct VariableFunction {
  // The variable that the line asks it for, if any.
  std::string variable_in(const SourceLine& line) const;

  std::string_view name;
  std::string_view capitals;
  std::string_view declaration;  // what tells, in capitals, the line that declares it
  std::size_t naming_argument;   // from 0
  bool describes;                // its calls also give the variable a description and a default
};

// A type of work variable whose rows are the calls of a function.
struct CallType {
  std::string_view name;
  std::string_view data_type;  // for the values that its variables are compared with
  VariableFunction function;
};

// Lines run together.
struct Statement {
  SourceLine line() const& { return {written, capitals}; }
  SourceLine line() const&& = delete;

  std::string written;
  std::string capitals;
};

// The first line, and those that a "|" at the end of each one's code carries it on to.
Statement whole_statement(std::span<const SourceLine> lines);

// Null for any other type.
const CallType* call_type(std::string_view type);

struct ModuleVariables {
  std::string file;
  std::vector<Wrk> variables;
};

// Scans the modules of one run. A variable's first call in a procedure is the one that counts.
class CallScanner {
 public:
  CallScanner(std::string_view type, Trace trace) : type_(clip(type)), kind_(call_type(type)), trace_(trace) {}

  void scan(const std::string& file, std::span<const SourceLine> lines);

  // By procedure and name.
  std::vector<Wrk> rows() const;
  // The modules that gave any, in the order of the scan.
  const std::vector<ModuleVariables>& modules() const { return modules_; }

 private:
  // What is known of the module in hand.
  struct Module : ModuleVariables {
    std::string program;
    std::string procedure;
    bool has_header = false;
  };

  void busca_procedure(const SourceLine& line, Module& module) const;
  void busca_funcion(const SourceLine& line, Module& module);
  std::vector<std::string> separa_argumentos(std::string_view list) const;
  Wrk row_for(const std::vector<std::string>& arguments, const Module& module) const;
  void proceso_qwrk(const std::vector<std::string>& arguments, Module& module);

  std::string type_;
  const CallType* kind_;
  Trace trace_;
  std::map<std::pair<std::string, std::string>, Wrk> rows_;
  std::vector<ModuleVariables> modules_;
};

}  // namespace quor
