/*
 * Turns dictionary rows and gathered usage into lines of declaration text. The functions keep no
 * state between calls: what they need comes from the usage passed in and from the dictionary
 * cache, whose reads may throw NotGenerated, and then no lines are returned.
 */
#include "generator/declaration_markers.h"

namespace quor {
namespace {

constexpr std::string_view gap = "      ";

// A field that closes a group loses its name but keeps the gap, so only its type shows.
std::string field_line(const Vrh& field) {
  return concat(closes_group(field.tipo) ? "" : clip(field.nombre_c), gap, clip(field.tipo));
}

void add_structure(SourceLines& lines, const Vrf& file, DictionaryCache& dictionary) {
  const std::vector<Vrk>& keys = dictionary.keys_of(file.archivo);
  const std::vector<Vrh>& fields = dictionary.fields_of(file.archivo);
  lines.push_back(concat(clip(file.archivo), "     ", clip(file.propiedad)));
  for (const Vrk& key : keys) lines.push_back(concat(clip(key.llave_k), gap, clip(key.descripcion)));
  // In Clarion a memo is declared beside the record, not within it, so the fields are walked
  // twice: memos first, then the rest between Record and its End.
  for (const Vrh& field : fields) {
    if (is_memo(field.tipo)) lines.push_back(field_line(field));
  }
  lines.emplace_back("Record             Record,PRE()");
  for (const Vrh& field : fields) {
    if (!is_memo(field.tipo)) lines.push_back(field_line(field));
  }
  lines.emplace_back("                   End");
  lines.emplace_back("                 End");
}

}  // namespace

SourceLines manager_declarations(std::string_view code) {
  return {concat("Access:", code, "         &FileManager,THREAD,EXTERNAL,DLL"),
          concat("Relate:", code, "         &RelationManager,THREAD,EXTERNAL,DLL")};
}

SourceLines file_declarations(const Usage& usage, DictionaryCache& dictionary, std::string_view include_folder,
                              FileTrailer trailer) {
  SourceLines lines;
  for (const std::string& name : usage.qbr) {
    const Vrf* const file = dictionary.find_file(name);
    // A name that the dictionary lacks gives no line, not even an Include.
    if (file == nullptr) continue;
    if (blank(include_folder)) {
      add_structure(lines, *file, dictionary);
      std::ranges::move(trailer(clip(file->archivo)), std::back_inserter(lines));
    } else {
      // The folder is joined to the name as it stands, so it must bring its own final separator.
      lines.push_back(concat(" Include('", clip(include_folder), name, ".Inc'", ")"));
    }
  }
  return lines;
}

SourceLines function_declarations(const Usage& usage, std::size_t indent) {
  SourceLines lines;
  for (const auto& [name, prototype] : usage.qfr) lines.push_back(concat(std::string(indent, ' '), name, prototype));
  return lines;
}

// A structure is external as a whole, so its members stand bare.
SourceLines variable_declarations(DictionaryCache& dictionary) {
  SourceLines lines;
  int depth = 0;
  for (const auto& [file, prefix] : {std::pair{"GLOBAL", "GLO:"}, std::pair{"QYVGLO", "QYV:"}}) {
    for (const Vrh& variable : dictionary.fields_of(file)) {
      const bool closes = closes_group(variable.tipo);
      // The depth changes only after the line is built. An opening line at depth 0 still gets
      // prefix and attributes; its members and its closing line are built at depth 1 and stay
      // bare.
      lines.push_back(depth > 0 ? field_line(variable)
                                : concat(closes ? "" : prefix, field_line(variable), ",EXTERNAL,DLL(_ABCDllMode_)"));
      if (opens_group(variable.tipo)) ++depth;
      if (closes && depth > 0) --depth;
    }
  }
  return lines;
}

}  // namespace quor
