// Opens the field form that belongs to the policy's type. The request and the response pass through untouched.

#include "frame/policy_types.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

struct FieldEditor {
  std::string_view type;
  void (*open)();
};

void open_document_field() { same_name(plt.tipdcm, "Lista") ? Quor::frmPLXexc() : Vask::FrmFCC(); }

constexpr FieldEditor editors[] = {
    {policy_type::documento, open_document_field}, {policy_type::importacion, Vask::FrmEXI},
    {policy_type::exportacion, Vask::FrmEXI},      {policy_type::tabla_generica, vask::frmWAC},
    {policy_type::plantilla, jux::FrmPll},         {policy_type::restriccion, jux::FrmPLR},
    {policy_type::multiimportacion, jux::FrmMExi},
};

}  // namespace

void VASK::WINUPDATE() {
  for (const auto& [type, open] : editors) {
    if (same_name(plt.tipo, type)) return open();
  }
}

}  // namespace quor
