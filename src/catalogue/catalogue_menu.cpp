/*
 * Shows the cataloguing menu and starts the windows behind its buttons. Two buttons lead on: one
 * to the document conversion, the other through a popup to the word browse. The popup's choice
 * travels in the shared glo.tipopalabra, not as an argument.
 */
#include "catalogue/words.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/window_procedure.h"

namespace quor {
namespace {

void browse_words() {
  const auto chosen = popup({{std::string(keywords.menu_item), Icon::keywords},
                             "-",
                             {std::string(connectors.menu_item), Icon::connectors},
                             "-"});
  if (!chosen) return;
  // Must be set before the call below, whose window reads it while it is being built. A popup that
  // is closed without a choice leaves the earlier kind in place.
  glo.tipopalabra = *chosen == keywords.menu_item ? keywords.code : connectors.code;
  Quor::BrwDKCT();
}

class CatalogueMenu : public WindowProcedure {
 public:
  CatalogueMenu() : WindowProcedure("Zeb:WinMnuCatloga") {}

 private:
  // Five of the buttons have rights but no action.
  Window layout() override {
    return {
        "Menu de Catalogacion",
        {tab("Procesos ",
             {button("Registro de Fuentes", "?Button2", {}),
              button("Registro de TAGS", "?Button3", {}).with(Icon::search),
              button("Registro de Conectores", "?Button4", browse_words), button("Catalogacion Manual", "?Button9", {}),
              button("Conversion de Documentos", "?Button6", [] { Quor::WinConversion("ConversionDoc"); }),
              button("Catalogacion Automatica", "?Button7", {}).with(Icon::search),
              button("Consultas de Usuarios", "?Button10", {})}),
         row({spacer(), close_button()})}};
  }

  std::vector<std::string> rights_list() const override {
    // These names must match the ones given to the buttons in layout().
    return {"?Close", "?Button2", "?Button3", "?Button4", "?Button9", "?Button6", "?Button7", "?Button10"};
  }
};

}  // namespace

void Zeb::WinMnuCatloga() { CatalogueMenu().call(); }

}  // namespace quor
