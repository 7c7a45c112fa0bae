#pragma once

#include "fields/infotypes/mapping.h"

namespace quor::infotypes {

// The rows that writing `main` would replace besides its own group: those of another group that has its record
// type, and ordinary rows that have it. None when nothing would be written.
std::vector<Plx> displaced_rows(const Plx& main, const Mapping& mapping);

// Why the group of `mapping` can't be written as it is; empty when it can.
std::string refusal_of_names(const Plx& main, const Mapping& mapping);

// Replaces the group of `mapping` by the main row `main`, its key rows and its field rows, numbered after the
// policy's other rows, and deletes the rows `displaced`. Nothing is done for a row that is no main row, or with a
// mapping that has no fields. Gives the last row of the group.
// Throws DatabaseError, and the table is then as it was: `row_changed` when those rows are no longer as they were read.
Plx grabar_infotipo(const Plx& main, const Mapping& mapping, const std::vector<Plx>& displaced);

}  // namespace quor::infotypes
