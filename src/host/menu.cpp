/*
 * Builds the host's menu window, whose buttons call the module's exports by name. The buttons'
 * actions go through call(), which wraps call_export in a request. The actions hold `this`, so
 * they are good only while the Menu lives.
 */
#include "host/menu.h"

#include "frame/policy_types.h"
#include "platform/suite/host_values.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

class Menu : public WindowManager {
 public:
  explicit Menu(FindExport exports) : exports_(exports) {}

 private:
  Window layout() override {
    return {"QUOR",
            {row({policies(), dictionary(), documents()}), policy_types(),
             row({label(concat(vord::glo.empresa, " · ", vord::glo.usuario)), spacer(), close_button()})}};
  }

  Control policies() {
    const auto generate = [this] {
      // The generator is called only if the selection before it reports success.
      if (call("Quor:SlcPLT", Request::select)) call("VASK:GENCLWFCT");
    };
    return group("Políticas", {item("Todas las políticas", "vask:BrwPLT"), item("Solo consultar", "Quor:BrwPLT_TAG"),
                               button("Generar un subprograma", "?VASK:GENCLWFCT", generate)});
  }

  Control policy_types() {
    std::vector<Control> columns(3, stack({}));
    for (std::size_t at = 0; const std::string_view type : policy_type::all) {
      // Fills the columns downwards, three types in each: positions 0 to 2 go to the first column,
      // 3 to 5 to the second. A tenth type would give 9 / 3 = 3, past the last column, so more
      // than nine types need another divisor.
      columns[at++ / columns.size()].children.push_back(button(std::string(type), concat('?', type), [this, type] {
        // The lambda copies the view and not its characters, so the type names must outlive the
        // menu. The type is set before the browse is called, so that it is in place when the
        // browse starts.
        vord::glo.tipoplt = type;
        call("vask:BrwPLT");
      }));
    }
    return group("Políticas de un tipo", {row(std::move(columns))});
  }

  Control dictionary() {
    return group("Diccionario", {
                                    item("Configuración", "vask:config"),
                                    item("Imprimir la estructura", "Vask:Rptstruc"),
                                });
  }

  Control documents() {
    return group("Documentos", {
                                   item("Catalogación", "Zeb:WinMnuCatloga"),
                                   item("Fuentes de catalogación", "Quor:BrwDKFT"),
                                   item("Campos de combinación", "Quor:WinPegarCampos"),
                               });
  }

  // The procedure's name also makes the control's name, as in "?vask:config". The action keeps the
  // bare pointer, which is why the names are literals.
  Control item(std::string text, const char* procedure) {
    return button(std::move(text), concat('?', procedure), [this, procedure] { call(procedure); });
  }

  bool call(const char* procedure, Request request = Request::none) const {
    return call_with(request, [&] { call_export(exports_, procedure); });
  }

  FindExport exports_;
};

}  // namespace

void show_menu(FindExport exports) { Menu(exports).run(); }

}  // namespace quor
