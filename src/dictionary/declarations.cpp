#include "dictionary/declarations.h"

namespace quor {
namespace {

constexpr std::size_t file_column = 22;
constexpr std::size_t record_column = 24;
constexpr std::size_t field_column = 26;

}  // namespace

DictionaryFile read_dictionary_file(const Vrf& file) {
  return {file, Vrk::table.rows(Vrk::vrkllave, {file.archivo}), Vrh::table.rows(Vrh::vrhllave, {file.archivo})};
}

std::string type_word(std::string_view declaration) {
  declaration = trim(declaration);
  return upper(declaration.substr(0, declaration.find_first_of(" \t(,!")));
}

std::string declaration_line(std::string_view label, std::size_t width, std::string_view declaration) {
  return concat(padded(concat(clip(label), ' '), width), trim(declaration));
}

std::vector<std::string> include_lines(const DictionaryFile& declared) {
  const auto& [file, keys, fields] = declared;
  std::vector<std::string> lines;
  const auto add = [&](std::string_view label, std::size_t width, std::string_view declaration) {
    lines.push_back(declaration_line(label, width, declaration));
  };

  add(file.archivo, file_column, file.propiedad);
  for (const Vrk& key : keys) add(key.llave_k, record_column, key.descripcion);
  for (const Vrh& field : fields) {
    if (is_memo(field.tipo)) add(field.nombre_c, record_column, field.tipo);
  }
  add("Record", record_column, "Record,PRE()");
  for (const Vrh& field : fields) {
    if (!is_memo(field.tipo)) add(closes_group(field.tipo) ? "" : field.nombre_c.str(), field_column, field.tipo);
  }
  add("", record_column, "End");
  add("", file_column, "End");
  add(concat(clip(file.archivo), "::Used"), file_column, "Long,External,Dll(Dll_Mode)");
  return lines;
}

}  // namespace quor
