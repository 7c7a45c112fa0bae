#include "dictionary/imports.h"

#include "dictionary/application_text.h"
#include "dictionary/dictionary_text.h"
#include "frame/progress.h"

namespace quor {
namespace {

// Hands each line to `take` until that gives false. A lone CR ends a line too, as old editors wrote them.
void read_with_progress(LineReader& text, const std::predicate<std::string_view> auto& take) {
  std::int64_t bytes_read = 0;
  for (auto line = text.next(); line; line = text.next()) {
    for (const std::string& part : split(*line, "\r")) {
      if (!take(left(part, LineReader::widest_line))) return;
      bytes_read += std::ssize(part) + 1;
    }
    bytes_read += std::ssize(crlf) - 1;
    show_progress(bytes_read, text.size());
  }
}

// Beside infotypes, keys and fields that belong to no file stay too.
void clear_database_files() {
  const bool has_infotypes = !run_sql("SELECT 1 FROM VRF WHERE INDINFOTIPO = '1' LIMIT 1").rows.empty();
  const char* const owned = has_infotypes ? " WHERE ARCHIVO IN (SELECT ARCHIVO FROM VRF WHERE INDINFOTIPO <> '1')" : "";
  run_sql(concat("DELETE FROM VRH", owned));
  run_sql(concat("DELETE FROM VRK", owned));
  run_sql(concat("DELETE FROM VRF", has_infotypes ? " WHERE INDINFOTIPO <> '1'" : ""));
}

// Gathers keys and fields, to store them many at a time.
class DictionaryWriter {
 public:
  // A file whose code is taken is left out whole; its keys and fields would mix with the other's. The keys and
  // fields before any file are stored with no file row.
  void add(DictionaryFile declared) {
    const bool has_file = !declared.file.archivo.empty();
    offered_ += int{has_file} + declared.keys.size() + declared.fields.size();
    if (has_file && !Vrf::table.try_add(declared.file)) return;
    stored_ += int{has_file};
    std::ranges::move(declared.keys, std::back_inserter(keys_));
    std::ranges::move(declared.fields, std::back_inserter(fields_));
    if (keys_.size() + fields_.size() >= most_gathered) flush();
  }

  ImportCount flush() {
    stored_ += Vrk::table.add_all(std::exchange(keys_, {})) + Vrh::table.add_all(std::exchange(fields_, {}));
    return {stored_, offered_ - stored_};
  }

 private:
  static constexpr std::size_t most_gathered = 4096;

  std::vector<Vrk> keys_;
  std::vector<Vrh> fields_;
  std::size_t offered_ = 0;
  std::size_t stored_ = 0;
};

}  // namespace

ImportCount import_dictionary(LineReader& text) {
  Replacement replacement;
  clear_database_files();

  DictionaryWriter writer;
  DictionaryText reader([&](DictionaryFile declared) { writer.add(std::move(declared)); });
  read_with_progress(text, [&](std::string_view line) { return reader.take(line); });
  if (reader.inside_file()) return {.cut_short = true};
  for (const std::string& alias : reader.finish()) {
    writer.flush();
    const auto base = Vrf::table.find(Vrf::vrfllave, {base_of_alias(alias)});
    if (base) writer.add(alias_of(read_dictionary_file(*base), alias));
  }
  const ImportCount count = writer.flush();
  return replacement.commit() ? count : ImportCount{.refused = count.refused};
}

ImportCount import_functions(LineReader& text) {
  ApplicationText reader;
  read_with_progress(text, [&](std::string_view line) {
    reader.take(line);
    return true;
  });
  if (reader.inside_procedure()) return {.cut_short = true};
  const std::vector<Frf> functions = reader.finish();

  Replacement replacement;
  run_sql(" DELETE FROM FRF");
  const std::size_t stored = Frf::table.add_all(functions);
  if (!replacement.commit()) return {.refused = functions.size()};
  return {stored, functions.size() - stored};
}

}  // namespace quor
