// Reads from an application text export (.txa) the fields that documents can fetch through a relation.
#pragma once

#include <map>
#include <set>

#include "inventory/trace.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/inventory.h"

namespace quor {

struct RelationField {
  Text<6> relation;  // a file of the dictionary
  Text<30> field;
};

// Gathers the procedure O_RelacionBsc, which has a routine for each relation.
class RelationText {
 public:
  explicit RelationText(Trace trace) : trace_(trace) {}

  // False when the procedure has ended.
  bool take(std::string_view line);
  // The lines gathered so far.
  const std::vector<std::string>& lines() const { return lines_; }

  // The codes of the relations that it calls.
  const std::set<std::string>& relations() const { return relations_; }
  std::vector<RelationField> campos_relacion(const std::string& relation) const;

 private:
  void note_routine(std::string_view capitals);

  Trace trace_;
  bool started_ = false;
  std::vector<std::string> lines_;
  std::set<std::string> relations_;
  std::map<std::string, std::size_t> routines_;  // the first line of each relation's routine, by its code
};

// A work variable for each way in which a document can show the field. `declared` is empty outside the dictionary.
std::vector<Wrk> document_rows(const RelationField& found, const Vrh& declared);

}  // namespace quor
