/*
 * Shows a window titled "Campos de Combinacion", with no controls, which is made topmost once
 * opened; each call builds a new one.
 */
#include "frame/procedures.h"
#include "frame/window_procedure.h"

namespace quor {
namespace {

class MergeFieldsWindow : public WindowProcedure {
 public:
  MergeFieldsWindow() : WindowProcedure("Quor:WinPegarCampos") {}

 private:
  Window layout() override { return {"Campos de Combinacion", {}}; }
  void opened() override { window().topmost = true; }
};

}  // namespace

void Quor::WinPegarCampos() { MergeFieldsWindow().call(); }

}  // namespace quor
