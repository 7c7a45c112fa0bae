#pragma once

#include "generator/model_shelf.h"
#include "generator/program.h"
#include "generator/settings.h"
#include "generator/usage.h"
#include "platform/system/calendar.h"

namespace quor {

struct ComposedFile {
  std::string path;
  SourceLines lines;
};

// Composes the files of one program in memory: a module for each of its policies, then those of the whole.
class ProgramComposer {
 public:
  struct Context {
    const GeneratorSettings& settings;
    const Model& generation_model;
    ModelShelf& models;
    DictionaryCache& dictionary;
    GeneratorProgress& progress;
  };

  ProgramComposer(PolicyProgram program, Context context) : program_(std::move(program)), context_(context) {}

  // Throws NotGenerated and GenerationCancelled.
  void compose();
  // Those that are complete.
  const std::vector<ComposedFile>& files() const { return files_; }

 private:
  void compose_procedure(const ProgramProcedure& procedure);
  void choose_user_model(std::string_view name);
  bool expand_instruction(const Plt& policy);
  void omit_module(int indice);
  void compose_program_files();

  void compose_file(std::string_view section_name, std::string_view file_name, std::string_view status);
  void expand_markers(const MarkerLine& line, SourceLines& output);
  SourceLines instruction();
  SourceLines used_files();

  void set_status(std::string_view status);
  std::string elapsed() const;

  PolicyProgram program_;
  Context context_;
  Usage usage_;
  std::vector<ComposedFile> files_;
  Moment start_ = now();
  Text<50> status_;

  // Of the procedure composed last; the program's files still see them.
  ProgramProcedure procedure_;
  SourceLines qtx_;
  std::string user_model_name_;
  const Model* user_model_ = nullptr;
};

}  // namespace quor
