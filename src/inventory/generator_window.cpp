// The window that generates the work variables of a type: the documents' fields itself, the others by a source scan.

#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/process_turn.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "inventory/relation_text.h"
#include "inventory/work_variables.h"
#include "platform/system/files.h"

namespace quor {
namespace {

// The chosen entry is itself the value that for_documents() compares and that generate() passes
// on, so changing a text here changes behaviour. Each has to fit the 20 characters of type_; the
// longest now takes 17.
constexpr std::string_view types =
    "Documento|VarCptGenDll|VarCptGen|Variables|VariablesDll|Procedimientos|ProcedimientosDll|Ayudas";

// Documents are read, turned into rows and written here, under one WorkVariableWriter; any other
// type is handed to Quor::CreaCVR(). Both ways share the turn and the log that generate() sets up.
class GeneratorWindow : public WindowProcedure {
 public:
  GeneratorWindow() : WindowProcedure("vask:GenVar") {}

 private:
  bool prepare() override {
    trace_ = Trace::set_by("Vask:GenvarDebug");
    return true;
  }

  Window layout() override {
    return {"Generación de Variables de Trabajo",
            {label("Visulalizar con === > Vask:Genvar"),
             drop_list("Tipo de Variable :", {"LOC:TIPOWRK", type_}, choices(types)).tip("Tipo"),
             row({entry("Fuente :", {"InputFileName", inputfilename}, "@s255"),
                  lookup_button("?LookupFile", [this] { locate_file(); })})
                 .shown_when([this] { return for_documents(); }),
             display("", {"LOC:PROCESO", status_}, "@s100"), progress_bar(),
             row({spacer(), button("Generar", "?Button2", [this] { generate(); }).as(Role::accept).with(Icon::run),
                  close_button()})}};
  }

  std::vector<std::string> rights_list() const override {
    // These names, like the one given to return_to(), must match the controls of layout().
    return {"?LookupFile", "?InputFileName", "?Close", "?Button2"};
  }

  bool for_documents() const { return same_name(type_, "Documento"); }

  void locate_file() const {
    const auto file = choose_file({.title = "Localizar Archivo",
                                   .masks = {{"Funcion", "*.TXA"}, {"Todos(*.txa)", "*.txa"}},
                                   .proposal = "WOPA.TXA"});
    // With no file chosen, the earlier name stays.
    if (file) inputfilename = *file;
  }

  void generate() {
    // Checked before the turn is taken, so that a missing name never holds it.
    if (for_documents() && blank(inputfilename)) {
      message("Seleccione Fuente", "Revise", Sign::hand);
      return return_to("?InputFileName");
    }
    const auto turn = take_turn(work_variable_generation);
    if (!turn) return;
    const auto [day, time] = now();
    ProcessLog log(concat("Generar para ", upper(type_), ' ', format_date(day), ' ', format_minute(time)));
    if (for_documents()) {
      attempt([this] { genera_documento(); });
    } else {
      // CreaCVR() has no parameters: the type reaches it through the shared `glo`, which must be
      // set first.
      glo.tipogen = type_;
      Quor::CreaCVR();
    }
    log.show();
  }

  void genera_documento() {
    auto text = LineReader::open(inputfilename);
    if (!text) return log_line(concat("ArcHivo no Existe ", clip(inputfilename), " Revise"));
    // Asked once, before anything is written: the answer decides both whether to ask for
    // confirmation and whether to delete.
    const bool any_generated = existen_generadas(type_);
    if (any_generated && !confirm("Existe Variables Generadas - Continua?", "Generacion ")) {
      return log_line(concat("Proceso No continuado ", clip(inputfilename), " Revise"));
    }

    const ProgressScope progress;
    // The text is read to its end before the writer exists, so a failure while reading comes
    // before any deletion.
    const RelationText procedure = lee_txa(*text);
    WorkVariableWriter writer;
    if (any_generated)
      writer.borra_generadas(type_, [this](const Wrk& row) { status_ = concat("Borrando ", row.nombre); });
    graba_filas(procedure, writer);
    status_.clear();
    if (!writer.commit()) message("Variables no creadas", "atencion", Sign::hand);  // and the earlier rows stay
  }

  RelationText lee_txa(LineReader& text) {
    // It affects the progress bar alone: a text of 1,000,000 bytes is taken for 4,000 lines, so
    // the bar may stop short or overrun.
    constexpr std::int64_t bytes_a_line = 250;  // an estimate
    RelationText procedure(trace_);
    // Ends with the text, or earlier once take() returns false; the rest is then left unread.
    for (auto line = text.next(); line && procedure.take(*line); line = text.next()) {
      if (!procedure.lines().empty()) status_ = "Pasando a Cola " + procedure.lines().back();
      show_progress(std::ssize(procedure.lines()), text.size() / bytes_a_line);
    }
    return procedure;
  }

  // A page of rows at a time: a document may give a million.
  void graba_filas(const RelationText& procedure, WorkVariableWriter& writer) {
    constexpr std::size_t page = 1000;
    std::vector<Wrk> rows;
    for (std::int64_t done = 0; const std::string& relation : procedure.relations()) {
      status_ = "Buscando Relacion" + relation;
      show_progress(++done, std::ssize(procedure.relations()));
      for (const RelationField& found : procedure.campos_relacion(relation)) {
        // A field without a declaration goes on with an empty Vrh instead of being skipped.
        const Vrh declared = Vrh::table.find(Vrh::vrhllave2, {found.relation, found.field}).value_or(Vrh{});
        std::ranges::move(document_rows(found, declared), std::back_inserter(rows));
        // Tested after all of a field's rows are in, so a page can exceed the limit: 998 rows and
        // a field that gives 5 are written as 1,003.
        if (rows.size() >= page) writer.graba_wrk(std::exchange(rows, {}));
      }
    }
    // The last, partly filled page, which is empty if no rows are left.
    writer.graba_wrk(std::move(rows));
  }

  // Not the documents' type, so the row for the source file starts hidden.
  Text<20> type_ = "Procedimientos";
  Text<100> status_;
  Trace trace_;
};

}  // namespace

// Each call builds a new window, so type and status start afresh, while inputfilename is no member
// and keeps its value.
void vask::GenVar() { GeneratorWindow().call(); }

}  // namespace quor
