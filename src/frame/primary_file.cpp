#include "frame/primary_file.h"

#include "platform/database/view.h"
#include "platform/suite/tables/policies.h"

namespace quor {

std::optional<Vrf> primary_file(std::string_view stored) {
  const std::string_view code = clip(stored);
  if (code.empty()) return std::nullopt;
  if (auto file = Vrf::table.find(Vrf::vrfllave, {code})) return file;
  if (length(code) < decltype(Plt::primario)::width) return std::nullopt;
  const Condition longer = column_begins_with("ARCHIVO", code);
  std::vector<Vrf> files = Vrf::table.select(
      concat("SELECT * FROM VRF WHERE ", longer.text, " ORDER BY ARCHIVO LIMIT 1"), longer.parameters);
  return files.empty() ? std::nullopt : std::optional(std::move(files.front()));
}

std::string primary_file_code(std::string_view stored) {
  const std::optional<Vrf> file = primary_file(stored);
  return std::string(clip(file ? std::string_view(file->archivo) : stored));
}

}  // namespace quor
