/*
 * Expands a section of a model text into the source lines that import or export a policy's fields.
 * find_pattern_section cuts the section out of the model, and make_pattern hands its lines one by
 * one to a PatternWriter, which copies them or replaces their markers. The section only refers to
 * the model's strings, so the model must outlive it and stay unchanged meanwhile.
 */
#include "generator/side_jobs/import_pattern.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::size_t widest_line = 255;

bool is_header(std::string_view line) { return line.starts_with('*'); }

bool has_default(const Plx& field) { return field.val_def == "S"; }
// A field with neither a related field nor a default gets no case in the generated code.
bool has_case(const Plx& field) { return !blank(field.campo_rel) || has_default(field); }

// A type "N" field of length 8 with 2 decimals gives "@N008.2", and without decimals "@N008"; any
// other type of length 30 gives "@S30".
std::string picture_of(const Plx& field) {
  if (field.tipo != "N") return concat("@S", field.longitud);
  return concat("@N0", zero_padded(field.longitud, 2), field.decimales > 0 ? concat('.', field.decimales) : "");
}

class PatternWriter {
 public:
  PatternWriter(const Plt& policy, const std::vector<Plx>& fields) : policy_(policy), fields_(fields) {}

  // Whichever marker a line has, the text from its first "@" to its second is what gets replaced.
  void copy(std::string_view line) {
    const auto first = line.find('@');
    const auto second = first == npos ? npos : line.find('@', first + 1);
    // With fewer than two "@" there is no marker, and the line is copied, cut to the widest
    // length.
    if (second == npos) return add(line);

    const auto has = [line](std::string_view marker) { return contains_any_case(line, marker); };
    const auto add_with = [&](std::string_view value) {
      add(line.substr(0, first), clip(value), line.substr(second + 1));
    };
    if (has("@PRIMARIO@")) add_with(policy_.primario);
    if (has("@pltNOMBRE@")) add_with(policy_.pthdoc);
    if (has("@ARH_DATOS@")) add_with(policy_.pthdoc);
    // This marker and the two below replace the whole line, not only the marker's text. The
    // closing "@" keeps "@CAMPOS@" from matching "@CAMPOSEXP@".
    if (has("@CAMPOS@")) add_declarations();
    if (has("@CASOS@")) add_cases(&PatternWriter::add_import_case);
    if (has("@CAMPOSEXP@")) add_cases(&PatternWriter::add_export_case);
  }

  Pattern result() && { return std::move(pattern_); }

 private:
  void add(const auto&... pieces) { pattern_.lines.emplace_back(left(concat(pieces...), widest_line)); }

  void add_declarations() {
    for (const Plx& field : fields_) add(clip(field.nom_campo), "  String(@S", field.longitud, ')');
  }

  // Takes the writer of one case as a member pointer, so that import and export share the choice
  // of fields and the count.
  void add_cases(void (PatternWriter::*add_case)(const Plx&)) {
    for (const Plx& field : fields_) {
      if (has_case(field)) (this->*add_case)(field);
    }
    // Also counts a marker when the policy has no fields at all, since none_of is true for an
    // empty list.
    if (std::ranges::none_of(fields_, has_case)) ++pattern_.markers_without_cases;
  }

  std::string related(const Plx& field) const { return concat(clip(policy_.primario), ':', clip(field.campo_rel)); }

  void add_import_case(const Plx& field) {
    add("          of '", clip(field.campo_rel), '\'');
    add("            ", related(field), " = SUB(ARC:RECORD,plx:pos_i,plx:LONGITUD)");
    // The default is assigned after the value from the record, so in the generated program it wins
    // whenever the test holds. The lone "." closes the If.
    if (!has_default(field)) return;
    add("             If plx:VAL_DEF = 'S'");
    add("            ", related(field), " = SUB(plx:VAL_A,1,plx:LONGITUD)");
    add("             . ");
  }

  void add_export_case(const Plx& field) {
    add("          Of Upper('", clip(field.campo_rel), "')");
    add("             ARC:", clip(field.nom_campo), " = Format(", related(field), ',', picture_of(field), ')');
    // As in the import, the default must follow the formatted value to replace it.
    if (!has_default(field)) return;
    add("             If plx:Val_Def = 'S'");
    add("            ", related(field), " = Sub(plx:Val_A,1,plx:Longitud)");
    add("             . ");
  }

  const Plt& policy_;
  const std::vector<Plx>& fields_;
  Pattern pattern_;
};

}  // namespace

std::string_view pattern_section_name(std::string_view header) {
  // The search starts after the leading star: "*ABC* text" gives "*ABC". A line without a further
  // star gives an empty name.
  const auto end = header.find('*', 1);
  return header.substr(0, end == npos ? 0 : end);
}

std::optional<std::span<const std::string>> find_pattern_section(std::span<const std::string> model,
                                                                 std::string_view name) {
  // The name may come with or without its star; section names carry it.
  const std::string starred = is_header(name) ? std::string(name) : concat('*', name);
  auto found = std::ranges::find_if(
      model, [&](std::string_view line) { return same_name(pattern_section_name(line), starred); });
  if (found == model.end()) {
    // When no header matches, the first line that contains the name anywhere, in any case, serves
    // as the header.
    found = std::ranges::find_if(model, [&](std::string_view line) { return contains_any_case(line, name); });
  }
  if (found == model.end()) return std::nullopt;
  // The section starts after the header and ends before the next line that begins with "*", or at
  // the model's end. It is empty when nothing stands between.
  return std::span(found + 1, std::find_if(found + 1, model.end(), is_header));
}

Pattern make_pattern(std::span<const std::string> section, const Plt& policy, const std::vector<Plx>& fields) {
  PatternWriter writer(policy, fields);
  for (const std::string& line : section) writer.copy(line);
  return std::move(writer).result();
}

}  // namespace quor
