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
  std::vector<std::string> codes;
  const auto add = [&](std::string_view code) {
    if (!code.empty() && program_code(code) == code) codes.push_back(upper(code));
  };
  add(name);
  const auto is_digit = [](char character) { return character >= '0' && character <= '9'; };
  const std::size_t stem = name.size() - std::min(name.size(), module_digits.size());
  const std::string_view number = name.substr(stem);
  if (std::ranges::all_of(number, is_digit) && to_integer(number) > 0) add(name.substr(0, stem));
  const std::size_t base = name.size() - std::min(name.size(), functions_suffix.size());
  if (same_name(name.substr(base), functions_suffix)) add(name.substr(0, base));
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
bool FileOwners::is_there(std::string_view name) { return has(concat(name, ".Clw")); }

// Most names asked for are not there: within a run, the folder's names tell so without asking the system.
bool FileOwners::has(const std::string& file) { return look_up_native(concat(folder_, file)).exists; }

std::optional<std::string> FileOwners::owner_of(std::string_view name, std::string_view policy) {
  const auto lists = [&](const std::vector<std::string>& names) {
    return std::ranges::any_of(names, [&](std::string_view its) { return same_name(its, name); });
  };
  for (const std::string& code : possible_writers(name)) {
    if (const auto& record = record_of(code)) {
      if (lists(record->names)) return record->policy;
    } else if (!same_name(code, policy) && has(code + ".Prj")) {
      const auto writer = Plt::table.find(Plt::pltllave, {code});
      if (writer && lists(read_program(*writer).file_names())) return std::string(clip(writer->politica));
    }
  }
  return std::nullopt;
}

const std::optional<FileOwners::Record>& FileOwners::record_of(const std::string& code) {
  const auto [known, added] = records_.try_emplace(code);
  if (!added) return known->second;
  const auto lines = has(code + ".own") ? read_lines(concat(folder_, code, ".own")) : std::nullopt;
  if (lines && !lines->empty()) {
    known->second = Record{.policy = lines->front()};
    for (auto name = lines->begin() + 1; name != lines->end(); ++name) known->second->names.push_back(upper(*name));
  }
  return known->second;
}

}  // namespace quor
