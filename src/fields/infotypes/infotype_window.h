#pragma once

#include "fields/closing_buttons.h"
#include "fields/infotypes/mapping.h"

namespace quor::infotypes {

// What the infotype's windows hand to each other: once per process, and guarded by no lock.
extern Mapping mapping;  // the definition window loads it, the row forms change it, the field form writes it
extern KeyRow qvrk;      // from the definition window to the key form, with the infotype in the VRF buffer
extern FieldRow qvrhi;   // likewise, to the rule editor

// What the definition window and its two row forms have in common.
class InfotypeWindow : public MemoryForm {
 protected:
  using MemoryForm::MemoryForm;

  // Reads it from the dictionary, unless it is the one at hand.
  void take_infotype(std::string_view code);
  const Infotype& infotype() const { return infotype_; }

  // Offers the infotype's fields, starting at `name`. True when one was picked into it.
  bool pick_field(Text<20>& name) const;
  // For an entry that takes the infotype's fields, and whatever else `admits` lets pass.
  Lookup field_lookup(std::string button, const Text<20>& name, Handler then = {}, Predicate admits = {}) const;

  // False, with the user told and back in the entry, when that holds one of the delimiters.
  bool is_free_of(std::string_view delimiters, const ControlName& entry);
  // Likewise when the row that the group would have for the entry's field could not keep its name whole, for the
  // main row's key rule names the row by all of it.
  bool names_its_row_whole(const ControlName& entry);
  Control refusing(std::string_view delimiters, Control entry);

 private:
  void open_field_picker() const;

  std::string code_;
  Infotype infotype_;
};

}  // namespace quor::infotypes
