/*
 * Turns a policy's instruction text into source lines by going over the same wrapped lines twice.
 * The fields seed a Usage, survey() adds the files that the text uses, and expand() then produces
 * the lines that are returned. Both passes work on one TwoPasses object, so what the first gathers
 * is there when the second meets its first macro.
 */
#include "generator/side_jobs/subprogram_source.h"

#include <ranges>

#include "generator/instruction_text.h"
#include "generator/macro_expander.h"

namespace quor {
namespace {

constexpr std::size_t label_width = 50;

// try_emplace keeps the first of two fields that differ only in case. An idffnc of "Calcula(a, b)"
// gives the label "Calcula" under the key "CALCULA"; without a "(" the whole text is the label,
// cut to label_width.
Usage usage_of(const std::vector<Plx>& fields) {
  Usage usage;
  for (const Plx& field : fields) {
    if (clip(field.relacion) == "Funcion") {
      const std::string_view call = field.idffnc;
      const std::string label(clip(left(call.substr(0, call.find('(')), label_width)));
      usage.tfn.try_emplace(upper(label), FieldFunction{.lblfnc = label, .dsccmp = upper(clip(field.nom_campo))});
    } else if (clip(field.relacion) == "Archivo") {
      const std::string code(clip(field.archivo_rel));
      usage.tfu.try_emplace(upper(code), UsedFile{.lblfil = code, .relfil = true});
    }
  }
  return usage;
}

class TwoPasses {
 public:
  TwoPasses(Usage usage, const Model& user_model, DictionaryCache& dictionary)
      : usage_(std::move(usage)), dictionary_(dictionary), expander_({user_model, dictionary, usage_}, output_) {}

  // Only finds the files: those of the text, and those that their "Relacion" routines bring in.
  void survey(const SourceLines& lines) {
    for (const std::string& line : lines) {
      if (!take(line)) continue;
      // A fresh scanner for the second look at this line, which also keeps anything the scanner
      // holds from reaching the next plain line.
      scanner_ = FileScanner(scan_rules::user_code);
      if (contains_any_case(line, "Relacion")) scan(line);
    }
    expander_.expand("%DefFileUsed%");
    // The routines copied so far go away with output_ below. Were the marks left standing, the
    // second pass would take them as copied already.
    for (UsedFile& file : std::views::values(usage_.tfu)) file.mdlbsc = false;
    output_.clear();
  }

  SourceLines expand(const SourceLines& lines) {
    for (const std::string& line : lines) take(line);
    // Moves the lines out, so an object serves for one expand().
    return std::move(output_);
  }

 private:
  // True for a plain line.
  bool take(const std::string& line) {
    if (macro_name(line)) {
      expander_.expand(line);
      return false;
    }
    output_.push_back(line);
    scan(line);
    return true;
  }

  void scan(std::string_view line) {
    for (const FileReference& file : scanner_.scan(ScannedLine(line))) usage_.use_file(file, dictionary_);
  }

  Usage usage_;
  DictionaryCache& dictionary_;
  SourceLines output_;
  // Built from usage_ and output_, so it has to be declared after them.
  MacroExpander expander_;
  FileScanner scanner_{scan_rules::user_code};
};

}  // namespace

SourceLines wrapped_lines(std::string_view text) {
  SourceLines lines;
  for (const std::string_view whole : instruction_lines(text)) {
    std::string_view rest = clip(whole);
    // The body runs at least once, so an empty line stays as an empty line. If the width were 10,
    // "alpha beta gamma" would give "alpha" and "beta gamma": the first piece, "alpha beta", is
    // cut after its last blank. A piece without blanks is cut at the width.
    do {
      std::string_view piece = left(rest, line_width::source);
      const auto gap = piece.rfind(' ');
      if (piece.size() < rest.size() && gap != std::string_view::npos) piece = piece.substr(0, gap + 1);
      lines.emplace_back(clip(piece));
      rest.remove_prefix(piece.size());
    } while (!rest.empty());
  }
  return lines;
}

SourceLines subprogram_source(std::string_view instruction, const std::vector<Plx>& fields, const Model& user_model,
                              DictionaryCache& dictionary) {
  const SourceLines lines = wrapped_lines(instruction);
  TwoPasses passes(usage_of(fields), user_model, dictionary);
  passes.survey(lines);
  return passes.expand(lines);
}

}  // namespace quor
