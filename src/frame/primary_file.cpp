/*
 * Finds the dictionary file behind a policy's stored code, which may have been cut to the column's
 * width. An exact key wins; a beginning counts only if it fits a single file.
 */
#include "frame/primary_file.h"

#include "platform/database/view.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

constexpr std::size_t stored_width = decltype(Plt::primario)::width;

// The first two in key order.
std::vector<Vrf> files_beginning_with(std::string_view code) {
  // Two rows are enough to tell one match from several.
  const Condition longer = column_begins_with("ARCHIVO", code);
  return Vrf::table.select(concat("SELECT * FROM VRF WHERE ", longer.text, " ORDER BY ARCHIVO LIMIT 2"),
                           longer.parameters);
}

}  // namespace

std::optional<Vrf> primary_file(std::string_view stored) {
  const std::string_view code = clip(stored);
  if (code.empty()) return std::nullopt;
  if (auto file = Vrf::table.find(Vrf::vrfllave, {code})) return file;
  // A code shorter than the column was not cut, so it is no beginning of a longer one.
  if (length(code) < stored_width) return std::nullopt;
  std::vector<Vrf> files = files_beginning_with(code);
  return files.size() == 1 ? std::optional(std::move(files.front())) : std::nullopt;
}

std::string primary_file_code(std::string_view stored) {
  const std::optional<Vrf> file = primary_file(stored);
  return std::string(clip(file ? std::string_view(file->archivo) : stored));
}

std::string primary_file_rival(std::string_view code) {
  code = clip(code);
  if (length(code) <= stored_width) return {};
  // For "ABCDEF" this looks up "ABCDE": a file ABCDE or ABCDEX is a rival, ABCDEF itself is not.
  for (const Vrf& file : files_beginning_with(left(code, stored_width))) {
    if (!same_name(file.archivo, code)) return std::string(clip(file.archivo));
  }
  return {};
}

}  // namespace quor
