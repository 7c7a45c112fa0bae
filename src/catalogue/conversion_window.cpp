// Lists the documents of a folder, converts them to text, and records each as a work variable.

#include <cerrno>

#include "catalogue/documents.h"
#include "frame/generated_file.h"
#include "frame/procedures.h"
#include "frame/process_log.h"
#include "frame/process_turn.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "inventory/marked_files.h"
#include "inventory/work_variables.h"
#include "platform/system/files.h"

namespace quor {
namespace {

using Scope = MarkedFiles::Scope;

constexpr std::string_view default_folder = ".\\Doctos";
constexpr std::string_view every_file = "\\*.*";

class ConversionWindow : public WindowProcedure {
 public:
  explicit ConversionWindow(std::string_view tipo) : WindowProcedure("Quor:WinConversion"), tipo_(clip(tipo)) {}

 private:
  Window layout() override {
    return {"Conversion de Documentos",
            {check("Sol los no Convertiso?", {"LOC:NOCONVERT", only_unconverted_})
                 .enabled_when([this] { return !same_name(tipo_, "ConversionDoc"); })
                 .on_accept([this] { lista_documentos(); }),
             row({entry("Directorio :", {"loc:dir", typed_}, "@s254").on_accept([this] { take_typed_pattern(); }),
                  lookup_button("?LookupFile", [this] { choose_folder(); })}),
             documents_.list(
                 {.name = "Nombre|name", .short_name = "Nombre|Corto", .date = "Fecha|Fecha", .time = "Fecha|Time"}),
             row({documents_.buttons([this](Scope scope) { generar_conversion(scope); }), spacer(),
                  cancel_button("Cancelar", "?Close")}),
             display("", {"LOC:DESPROCESO", status_}, "@s255"), progress_bar()}};
  }

  std::vector<std::string> rights_list() const override { return MarkedFiles::rights_list("?loc:dir"); }

  void opened() override { lista_documentos(); }

  void choose_folder() {
    const auto chosen = choose_file({.title = "Buscar Modelos",
                                     .masks = {{"Modelos (*.mdl)", "*.MDL"}, {"Todos", "*.*"}},
                                     .wants = FileDialog::Wants::folder});
    typed_ = chosen ? concat(*chosen, every_file) : folder_;
    if (chosen) take_typed_pattern();
  }

  // The user types a folder and a mask, and the entry then shows the folder alone. The default one needs no mask.
  void take_typed_pattern() {
    if (!same_name(typed_, default_folder)) {
      pattern_ = typed_.ends_with('\\') ? typed_ + "*.*" : typed_;
    } else if (!same_name(folder_, default_folder)) {
      pattern_ = concat(clip(typed_), every_file);
    }
    folder_ = typed_ = folder_part(pattern_);
    lista_documentos();
  }

  void lista_documentos() {
    std::vector<FolderEntry> found;
    attempt([&] { found = list_folder(pattern_); });
    std::erase_if(found, [](const FolderEntry& entry) { return !is_document(entry.name); });
    renamed_ = 0;
    renames_refused_ = false;
    text_owners_.clear();
    for (FolderEntry& document : found) {
      normalise(document.name);
      text_owners_.try_emplace(upper(text_name_of(document.name)), document.name);
    }
    documents_.fill(std::move(found));
  }

  // Whatever happens, `name` is the one that the document has on disk.
  void normalise(std::string& name) {
    std::string wanted = normalised_name(name);
    if (wanted == name || !is_plain_name(name) || renames_refused_) return;
    const std::string path = concat(folder_, '\\', name);
    try {
      rename_file(path, concat(folder_, '\\', wanted));
      name = std::move(wanted);
      ++renamed_;
    } catch (const FileError& error) {
      stop(concat(error.what(), ' ', error.code(), ' ', path));
      renames_refused_ = error.code() == EACCES || error.code() == EPERM || error.code() == EROFS;
    }
  }

  void generar_conversion(Scope scope) {
    const auto turn = take_turn("Conversion de Documentos");
    if (!turn) return;
    const Moment start = now();
    ProcessLog log(
        concat(" Para el Proceso  ", upper(tipo_), ' ', format_date(start.day), ' ', format_minute(start.time)));
    if (renamed_ > 0) log.add_header(concat(" Numero de renombrados ", renamed_));
    attempt([&] { procesar_tipo(scope); });
    log.show();
  }

  void procesar_tipo(Scope scope) {
    const bool deletes_all = scope == Scope::all && existen_generadas(tipo_);
    if (deletes_all && !confirm("Existe documentos Convertidos - Continua Borrar?", "Generacion "))
      return message("Proceso no continuado ", "Generacion Por Todos No Borro", Sign::hand);
    const std::vector<Wrk> rows = procesa_archivos(scope);
    if (!crea_wrk(rows, deletes_all ? Earlier::deleted : Earlier::replaced))
      return message("ConVersion No realizada ", "atencion", Sign::hand);  // and the earlier rows stay
    status_ = " Fin Procesando ";
  }

  // A text that is there is the user's, but where a row of a conversion names it.
  bool may_write_text(const std::string& text) const {
    if (!file_exists(concat(folder_, '\\', text))) return true;
    const Result rows = run_sql(
        "SELECT COUNT(*) FROM WRK WHERE TIPO = ? AND lower(DESCRIPCION) = lower(?) AND lower(ATRIBUTO) = lower(?)",
        {tipo_, text, folder_});
    return rows.rows.front().front().integer() > 0;
  }

  // One row for each text file, in the order of their names.
  std::vector<Wrk> procesa_archivos(Scope scope) {
    const TellingOnce telling_once;  // a converter that can't run fails every document alike
    std::map<std::string, Wrk> by_text;
    documents_.process(scope, [&](const std::string& name) {
      const std::string& owner = text_owners_.at(upper(text_name_of(name)));
      if (owner != name) {
        return log_line(concat("No se convirtió ", folder_, '\\', name, ": su texto sería el de ", owner));
      }
      if (!may_write_text(text_name_of(name))) {
        return log_line(concat("No se convirtió ", folder_, '\\', name, ": ", kept_because(text_name_of(name), "")));
      }
      if (const auto text = convertir_documento(folder_, name))
        by_text.try_emplace(*text, Wrk{.nombre = name, .descripcion = *text, .tipo = tipo_, .atributo = folder_});
    });
    std::vector<Wrk> rows;
    rows.reserve(by_text.size());
    for (auto& [text, row] : by_text) rows.push_back(std::move(row));
    return rows;
  }

  bool crea_wrk(const std::vector<Wrk>& rows, Earlier earlier) {
    WorkVariableWriter writer;
    if (earlier == Earlier::deleted) {
      writer.borra_generadas(tipo_);
    } else {
      writer.boorar_existe(tipo_, rows, WorkVariableWriter::Match::name_and_attribute);
    }
    writer.graba_wrk(rows, [this](const Wrk& row) { status_ = concat(row.descripcion, " Pasando a la WRK "); });
    return writer.commit();
  }

  Text<20> tipo_;
  bool only_unconverted_ = false;
  std::string typed_{default_folder};
  std::string folder_{default_folder};  // of the listed documents
  std::string pattern_ = concat(default_folder, every_file);
  int renamed_ = 0;
  bool renames_refused_ = false;  // by the folder, which would refuse every other rename too
  // Two documents of one name would write one text: it is the first one's. By the text's name in upper case.
  std::map<std::string, std::string> text_owners_;
  Text<255> status_;
  MarkedFiles documents_{*this, status_};
};

}  // namespace

void Quor::WinConversion(std::string_view tipo) { ConversionWindow(tipo).call(); }

}  // namespace quor
