#include "generator/file_owners.h"

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

constexpr std::string_view module_digits = "001";
constexpr std::string_view functions_suffix = "_SF";

// The codes of the programs that may have written a file of this name: its own, as a program's, and those whose
// module or standard functions it would be.
std::vector<std::string> possible_writers(std::string_view name) {
  std::vector<std::string> codes = {upper(name)};
  const auto is_digit = [](char character) { return character >= '0' && character <= '9'; };
  const std::size_t stem = name.size() - std::min(name.size(), module_digits.size());
  if (stem > 0 && std::ranges::all_of(name.substr(stem), is_digit)) codes.push_back(upper(name.substr(0, stem)));
  const std::size_t base = name.size() - std::min(name.size(), functions_suffix.size());
  if (base > 0 && same_name(name.substr(base), functions_suffix)) codes.push_back(upper(name.substr(0, base)));
  return codes;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> FileOwners::taken_name(const PolicyProgram& program,
                                                                          std::string_view policy) {
  for (const std::string& name : program.file_names()) {
    if (!is_there(name)) continue;
    const auto owner = owner_of(name, clip(policy));
    if (owner && !same_name(*owner, clip(policy))) return std::pair(name, *owner);
  }
  return std::nullopt;
}

// Once the files are written no other policy's record can name one that is there: such a record is left from files
// that are gone.
void FileOwners::remember(const PolicyProgram& program, std::string_view policy) {
  const std::string code = upper(program.code);
  const std::string path = concat(folder_, program.code, ".own");
  std::optional<Record> record;
  if (!same_name(code, clip(policy))) {
    record = Record{.policy = std::string(clip(policy))};
    for (const std::string& name : program.file_names()) {
      if (is_there(name) && std::ranges::count(record->names, upper(name)) == 0) record->names.push_back(upper(name));
    }
    if (record->names.empty()) return;
  }
  if (record_of(code) == record) return;
  if (record) {
    std::vector<std::string> lines = {record->policy};
    lines.insert(lines.end(), record->names.begin(), record->names.end());
    write_lines(path, lines);
  } else {
    remove_file(path);
  }
  records_[code] = std::move(record);
}

// Each file of a program has the name of a ".Clw" file of it.
bool FileOwners::is_there(std::string_view name) const { return file_exists(concat(folder_, name, ".Clw")); }

std::optional<std::string> FileOwners::owner_of(std::string_view name, std::string_view policy) {
  const auto lists = [&](const std::vector<std::string>& names) {
    return std::ranges::any_of(names, [&](std::string_view its) { return same_name(its, name); });
  };
  for (const std::string& code : possible_writers(name)) {
    if (const auto& record = record_of(code)) {
      if (lists(record->names)) return record->policy;
    } else if (!same_name(code, policy) && file_exists(concat(folder_, code, ".Prj"))) {
      const auto writer = Plt::table.find(Plt::pltllave, {code});
      if (writer && lists(read_program(*writer).file_names())) return std::string(clip(writer->politica));
    }
  }
  return std::nullopt;
}

const std::optional<FileOwners::Record>& FileOwners::record_of(const std::string& code) {
  const auto [known, added] = records_.try_emplace(code);
  if (!added) return known->second;
  const auto lines = read_lines(concat(folder_, code, ".own"));
  if (lines && !lines->empty()) {
    known->second = Record{.policy = lines->front()};
    for (auto name = lines->begin() + 1; name != lines->end(); ++name) known->second->names.push_back(upper(*name));
  }
  return known->second;
}

}  // namespace quor
