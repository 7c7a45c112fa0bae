#pragma once

#include "generator/model.h"
#include "generator/not_generated.h"
#include "generator/usage.h"

namespace quor {

// Far beyond any real model: what one expansion, or the markers of one file, may give.
inline constexpr int most_expanded_lines = 250'000;

// Sections of a user model call each other without end, or beyond all measure.
class RunawayMacro : public NotGenerated {
 public:
  using NotGenerated::NotGenerated;
};

// Turns macro lines into the code that they stand for: a built-in macro's, or a section of the user model.
// The files that the copied sections use go into `usage`, where the file macros find them.
class MacroExpander {
 public:
  struct Context {
    const Model& user_model;
    DictionaryCache& dictionary;
    Usage& usage;
    std::string policy;          // whose modules the module macros go through
    std::function<void()> poll;  // optional: called now and then, and may throw to give up
  };

  // Appends to `output`.
  MacroExpander(Context context, SourceLines& output) : context_(std::move(context)), output_(output) {}

  // The text around the macro is dropped, and an unknown macro gives nothing. Throws NotGenerated.
  void expand(std::string_view line);

  // Whether %SinCodigo% was met: the policy wants no module of its own.
  bool without_code() const { return without_code_; }

 private:
  // One macro line while it is expanded.
  struct Call {
    std::size_t column;  // of its first "%", from 1
    FileScanner scanner{scan_rules::user_code};
  };

  void expand_named(const std::string& name, Call call);
  void count_line();

  void define_flags(Call& call);
  void clear_flags(Call& call);
  void open_files(Call& call);
  void close_files(Call& call);
  void call_files(Call& call);
  void define_files(Call& call);
  void define_functions(Call& call);
  void call_functions(Call& call);
  void call_modules(Call& call);
  void copy_modules(Call& call);
  void omit_module(Call& call);

  bool copy_by_prefix(std::string_view name, Call& call);
  void copy(const Model::Section& section, std::string_view name, Call& call);
  void emit(std::size_t indent, std::string_view text);

  Context context_;
  SourceLines& output_;
  std::vector<std::string> open_sections_;  // outermost first
  std::string outermost_;                   // the macro that the caller asked for
  ScannedLine scanned_;                     // the line that `copy` scans, kept for the next one
  int depth_ = 0;
  int lines_handled_ = 0;
  bool without_code_ = false;
};

}  // namespace quor
