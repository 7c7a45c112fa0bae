/*
 * Indexes procedures by help document in capitals, then looks up each stretch of a file name that
 * is as long as some document, so the work grows with the name and the distinct lengths, not with
 * the number of procedures.
 */
#include "inventory/help_files.h"

namespace quor {

HelpFiles::HelpFiles(std::vector<Wrk> procedures) : procedures_(std::move(procedures)) {
  for (std::size_t place = 0; place < procedures_.size(); ++place) {
    const std::string document = upper(clip(procedures_[place].atributo));
    if (document.empty()) continue;
    by_document_.emplace(document, place);
    sizes_.insert(document.size());
  }
}

std::vector<Wrk> HelpFiles::rows_for(std::string_view file, std::string_view type) const {
  const std::string name = upper(file);
  // A document found twice in the name still gives one row.
  std::set<std::size_t> named;
  for (const std::size_t size : sizes_) {
    for (std::size_t at = 0; at + size <= name.size(); ++at) {
      const auto [first, last] = by_document_.equal_range(std::string_view(name).substr(at, size));
      for (auto match = first; match != last; ++match) named.insert(match->second);
    }
  }

  std::vector<Wrk> rows;
  for (const std::size_t place : named) {
    Wrk& row = rows.emplace_back(procedures_[place]);
    std::swap(row.nombre, row.atributo);
    row.descripcion = file;
    row.tipo = type;
    row.indmanual.clear();
  }
  return rows;
}

}  // namespace quor
