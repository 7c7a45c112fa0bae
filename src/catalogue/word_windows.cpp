// The words of the kind in glo.tipopalabra: their browse, their form and their import.

#include "catalogue/words.h"
#include "frame/form.h"
#include "frame/globals.h"
#include "frame/import_window.h"
#include "frame/procedures.h"
#include "frame/process_log.h"
#include "platform/suite/tables/catalogue.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

// Empty when glo.tipopalabra holds an unknown code; the titles built from it then end after "de ".
std::string_view kind_name() { return word_kind(glo.tipopalabra).name; }

// Proposes the kind's usual list file in the current folder and opens the import window. With "C"
// and the current folder C:\Datos, inputfilename becomes C:\Datos\Conectores.txt.
void importar_archivo() {
  const std::string_view file = word_kind(glo.tipopalabra).list_file;
  // Only an unknown code has no list file, so this also stops an import whose words would belong
  // to no kind.
  if (file.empty()) return message(concat("Tipo de Palabra No definida ", glo.tipopalabra), "Atencion", Sign::hand);
  inputfilename = concat(windows_spelling(current_folder()), '\\', file);
  Quor::ImpDKCT();
}

// Browses the words of one kind. The kind is put into the filter when the window is built, so
// glo.tipopalabra must be set before that.
class WordBrowse : public WindowProcedure {
 public:
  WordBrowse() : WindowProcedure("Quor:BrwDKCT") { words_.filter({"TIPO = ?", {clip(glo.tipopalabra)}}); }

 private:
  Window layout() override {
    // The table stores only the code of the kind. The name is worked out from the dkct record
    // whenever the column asks for it.
    const Variable kind_of_row = Variable::computed([] { return word_kind(dkct.tipo).name; });
    return {concat("Registro de ", kind_name()),
            {tab("Por Palabra", {words_.locator("Palabra  :", &Dkct::palabra, "@s255").status("Nombre del Campo"),
                                 words_
                                     .list({{"Palabra", &Dkct::palabra, "@s255"},
                                            {"Tipo Palabra|Tipo", &Dkct::tipo, "@s1"},
                                            {"Tipo Palabra|Descripcion", kind_of_row, "@s20"},
                                            {"Explicacion", &Dkct::explicacion, "@s255"}})
                                     .status("Consultando ")}),
             row({select_button(words_), update_buttons(words_, Quor::FrmDKCT, ":3"),
                  button("Importacion", "?Button7", importar_archivo).with(Icon::open), spacer(), close_button(),
                  help_button("vask:BrwFRF")})}};
  }

  std::vector<std::string> rights_list() const override {
    // The ":3" names follow from the suffix that layout() gives to update_buttons; change both
    // together.
    return {"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?Button7", "?DKCT:PALABRA", "?Close", "?Help"};
  }

  Browse words_{*this, Dkct::table, Dkct::dkctllave1};
};

class WordForm : public Form<Dkct> {
 public:
  WordForm() : Form("Quor:FrmDKCT", {.insert = "Insertando Funciones", .change = "Cambiando Funciones"}) {}

 private:
  // A new word starts with the kind being browsed, though the drop list lets the user choose the
  // other.
  void prime_fields() override { dkct.tipo = glo.tipopalabra; }

  Window layout() override {
    // The list shows the name and stores the code: "Conector" on the screen, "C" in the record.
    const auto item = [](const WordKind& kind) { return Choice(std::string(kind.name), std::string(kind.code)); };
    return {concat("Registro de ", kind_name()),
            {tab("General", {entry("Palabra  :", &Dkct::palabra, "@s255").status("Nombre del Campo").on_accept([this] {
                               verifica_palabra();
                             }),
                             drop_list("Tipo :", &Dkct::tipo, {item(keywords), item(connectors)}),
                             text_box("Explicacion", &Dkct::explicacion, "@s255")}),
             form_buttons("vask:FrmFRF")}};
  }

  // Only a warning: "Aceptar" doesn't repeat it.
  void verifica_palabra() {
    // A changed word would find its own stored row and be reported as a duplicate, so only an
    // insertion is checked.
    if (request() != Request::insert || accepting_all() || !word_exists(glo.tipopalabra, dkct.palabra)) return;
    message("Palabra Ya existe", "Validacion", Sign::exclamation);
    return_to(&Dkct::palabra);
  }
};

class WordImportWindow : public ImportWindow {
 public:
  // title() is static because it is called here before the base class exists.
  WordImportWindow()
      : ImportWindow("Quor:ImpDKCT", {.title = title(),
                                      .prompt = "Archivo  :",
                                      .mask = {"Txt ", "*.TXT"},
                                      .action = "Importar",
                                      .line_width = LineReader::any_width}) {}

 private:
  static std::string title() { return concat("Importacion de ", kind_name()); }

  // Nothing when the user gives up.
  static std::optional<OldWords> ask_about_old_words() {
    // The answers map to three outcomes: Ok erases the old words, Yes keeps them and adds only new
    // ones, Cancel imports nothing.
    const Answer answer = ask({.text = "Existen Palabras Generadas : Ok-Borra Yes-Valida Cancel-Salir?",
                               .caption = title(),
                               .sign = Sign::question,
                               .buttons = {Answer::ok, Answer::yes, Answer::cancel}});
    if (answer == Answer::cancel) return std::nullopt;
    return answer == Answer::ok ? OldWords::erase : OldWords::keep;
  }

  Control heading() override { return check("Visualizar ", {"LOC:DEBUG", trace_}); }

  void import_text(LineReader& text) override {
    const std::string kind(clip(glo.tipopalabra));
    // With no stored words there is nothing to ask, and "keep" then deletes nothing. An empty
    // result can therefore only come from Cancel.
    const auto old_words = has_words(kind) ? ask_about_old_words() : OldWords::keep;
    if (!old_words) return;
    // Opened only after the question, so that a cancelled import shows no log, and before the
    // import, which writes its lines to it.
    ProcessLog log(concat("Para el Proceso Quor:ImpDKCT Importacion de Palabras para ", upper(kind_name()), ' ',
                          format_date(now().day)));
    import_words(text, {kind, *old_words, trace_});
    log.show();
  }

  // Bound to the check in heading() and read when the import starts.
  bool trace_ = false;
};

}  // namespace

void Quor::BrwDKCT() { WordBrowse().call(); }
void Quor::FrmDKCT() { WordForm().call(); }
void Quor::ImpDKCT() { WordImportWindow().call(); }

}  // namespace quor
