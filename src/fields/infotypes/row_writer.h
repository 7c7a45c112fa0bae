#pragma once

#include "fields/infotypes/mapping.h"

namespace quor::infotypes {

// The rows that writing `main` would replace besides its own group: those of another group that has its record
// type, and ordinary rows that have it. None when nothing would be written.
std::vector<Plx> displaced_rows(const Plx& main, const Mapping& mapping);

// Why the group of `mapping` can't be written as it is; empty when it can.
std::string refusal_of_names(const Plx& main, const Mapping& mapping);

// The group that `main` and `mapping` give, but for the numbers that its place in the policy gives its rows.
std::vector<std::string> rewritten(const Plx& main, const Mapping& mapping);
// Notes the group as the windows read it, for `mapping` fresh from the table.
void note_as_read(Mapping& mapping);
// Whether the windows read the stored group whole: writing back what they read would give it again.
bool reads_back_whole(const Mapping& mapping);

// After a refusal, makes `main` and its stored group the ones that `mapping` replaces. False when that group is the
// one that was read.
bool take_stored_group(Mapping& mapping, const Plx& main);

// The rows of the stored group's record type that its windows don't show, when `main` gives the group another one.
std::vector<Plx> rows_left_behind(const Plx& main, const Mapping& mapping);

// Replaces the group of `mapping` by the main row `main`, its key rows and its field rows, deletes the rows
// `displaced`, and gives the rows `carried` the group's new record type. A stored row that is written again as it is
// stays, one whose pair is written with another rule or place keeps its number, and the other rows are numbered after
// the policy's; a new main row too. Nothing is done for a row that is no main row, or with a mapping that has no
// fields. Gives the last row written. Throws DatabaseError, and the table is then as it was: `row_changed` when those
// rows are no longer as they were read.
Plx grabar_infotipo(const Plx& main, const Mapping& mapping, const std::vector<Plx>& displaced,
                    const std::vector<Plx>& carried = {});

}  // namespace quor::infotypes
