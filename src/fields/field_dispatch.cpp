// Opens the field form that belongs to the policy's type. The request and the response pass through untouched.

#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

struct FieldEditor {
  std::string_view policy_type;
  void (*open)();
};

constexpr FieldEditor editors[] = {
    {"Importacion", Vask::FrmEXI},
    {"Exportacion", Vask::FrmEXI},
};

}  // namespace

void VASK::WINUPDATE() {
  for (const auto& [policy_type, open] : editors) {
    if (same_name(plt.tipo, policy_type)) return open();
  }
}

}  // namespace quor
