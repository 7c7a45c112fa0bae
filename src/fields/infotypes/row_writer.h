#pragma once

#include "fields/infotypes/mapping.h"

namespace quor::infotypes {

// Replaces the group of the stored row `main`: the main row, its key rows and its field rows, numbered after the
// policy's other rows. `before` is that row as it was until this edit, whose record type may have been another.
// Nothing is done for a row that is no main row, or with a mapping that has no fields.
// Gives the last row of the group. Throws DatabaseError, and the table is then as it was.
Plx grabar_infotipo(const Plx& main, const Plx& before, const Mapping& mapping);

}  // namespace quor::infotypes
