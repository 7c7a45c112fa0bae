// What the forms of a policy's fields have in common. The policy is in the PLT buffer, the field in the PLX buffer.
#pragma once

#include "frame/form.h"
#include "platform/suite/tables/policies.h"

namespace quor {

class PolicyFieldForm : public Form<Plx> {
 protected:
  explicit PolicyFieldForm(const std::string& name, FormOptions options = {.insert = "Insertando Campos de documentos",
                                                                           .change = "Cambiando Campos de documentos",
                                                                           .history_key = usual_history_key});

  // Gives a new row its policy, and the number that lies `step` above the policy's highest. The first row gets 1.
  static void number_new_row(int step);

  // The entry of PLX:CAMPO_REL, with the lookup among the fields of the policy's primary file.
  Control with_primary_field_lookup(Control entry);

  // The policy's code and description.
  static Control heading(Variable code = &Plx::politica, Picture picture = "@s8");
  static Control number_spin();
  static Control number_entry(Picture picture);
  static Control name_entry(std::string prompt = "Nombre del Campo :");
  static Control description_entry();
  static Control position_entry();
  static Control length_entry();
  static Control relation_list(std::string_view kinds, std::string prompt = "Relación :");
  static Control related_file_entry();
  static Control related_field_entry();
  static Control function_entry();
  static Control constant_entry();
  static Control default_entry();
  static Control rule_entry();
};

// Whether the row gets its value in that way.
bool relation_is(std::string_view kind);

// Points the VRF buffer at the row's related file and reads its related field into the VRH buffer, where the pickers
// start from. The VRH buffer is left clear when the file has no such field.
bool traer_campo_rel();

// Whether the dictionary holds a file with that code.
bool is_dictionary_file(std::string_view code);

}  // namespace quor
