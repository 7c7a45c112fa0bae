/*
 * Asks where and how a report goes out, counts its pages and prepares the mail that carries them.
 * `o_getdev` lets the dialog edit a copy of the shared settings and stores it back only on
 * completion, so cancelling changes nothing for other reports. On accepting, the dialog checks the
 * folder first and then the files that would be replaced.
 */
#include "platform/suite/output.h"

#include "platform/suite/host_values.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/temporary_file.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

// The bands of a report have no room for larger type.
constexpr int smallest_type = 6;
constexpr int largest_type = 10;

// Pairs the words shown with the number they stand for, written as text.
Choice numbered(std::string text, int value) { return {std::move(text), concat(value)}; }

class OutputDialog : public WindowManager {
 public:
  // The fields write straight into `settings`, even before the dialog is accepted, so the caller
  // must discard the object when it is cancelled.
  explicit OutputDialog(OutputSettings& settings) : settings_(settings) {}

 private:
  Window layout() override {
    return {concat("Salida de ", qyv.proceso.get()),
            {destination(), lettering(),
             row({spacer(), button("Aceptar", "?OK", [this] { complete(); }).as(Role::accept).with(Icon::accept),
                  cancel_button()})}};
  }

  Control destination() {
    // Evaluated anew whenever the field asks, so the base name stops being required once the
    // printer is chosen.
    const auto writes_files = [this] { return settings_.destino != "Impresora"; };
    return group("Salida", {drop_list("&Destino :", {"QYV:DESTINO", settings_.destino},
                                      choices("Impresora|Disco|Archivo|MetaFile|Email"))
                                .status("Disco: un PDF · Archivo: texto con comas · MetaFile, Email: páginas .wmf"),
                            entry("&Nombre base :", {"QYV:TMPFILE", settings_.tmpfile}, "@s60")
                                .status("Carpeta y nombre de los archivos de salida")
                                .required_when(writes_files)
                                .on_accept([this] { check_folder(); }),
                            spin("&Copias :", {"QYV:NCOPIAS", settings_.ncopias}, 1, 99),
                            check("&Horizontal", {"QYV:LANDSCAPE", settings_.landscape})});
  }

  // The type, size, style and colour are enabled only while the user has chosen to change the
  // report's letter. The colour numbers hold blue in the high byte and red in the low one, as
  // "Azul" and "Rojo" show.
  Control lettering() {
    using namespace font_style;
    // Must be a reference: the fields bind to its members and outlive this call.
    Font& font = settings_.font;
    const auto chosen = [this] { return settings_.slcfont; };
    return group(
        "Letra",
        {check("Cambiar la &letra del reporte", {"QYV:SLCFONT", settings_.slcfont}),
         row({drop_list("&Fuente :", {"QYV:TYPEFACE", font.typeface}, choices("Arial|Times New Roman|Courier New")),
              spin("&Tamaño :", {"QYV:FONTSIZE", font.size}, smallest_type, largest_type)})
             .enabled_when(chosen),
         row({drop_list("&Estilo :", {"QYV:FONTSTYLE", font.style},
                        {numbered("Normal", regular), numbered("Negrita", bold), numbered("Cursiva", regular | italic),
                         numbered("Negrita cursiva", bold | italic)}),
              drop_list("C&olor :", {"QYV:FONTCOLOR", font.color},
                        {numbered("Negro", 0), numbered("Azul", 0x800000), numbered("Verde", 0x006000),
                         numbered("Rojo", 0x0000A0)})})
             .enabled_when(chosen)});
  }

  // Better now than after the whole run.
  void check_folder() {
    const std::string_view folder = folder_of(settings_.tmpfile);
    // Runs only while all entries are being accepted and the destination needs a name. A name
    // without a folder, such as "lista", passes unchecked.
    if (!accepting_all() || !control("?QYV:TMPFILE").required || folder.empty() || folder_exists(folder)) return;
    message(concat("No existe la carpeta ", folder), "Revise", Sign::exclamation);
    return_to("?QYV:TMPFILE");
  }

  // Those that the report writes for its destination, but for more pages.
  std::vector<std::string> files_written() const {
    const std::string base(clip(settings_.tmpfile));
    const auto goes_to = [this](std::string_view destination) { return same_name(settings_.destino, destination); };
    if (settings_.destino == "Disco") return {base};
    if (goes_to("Archivo")) return {base + ".syt"};
    if (goes_to("MetaFile") || goes_to("Email")) return {base + "001.wmf", base + ".wsy"};
    return {};
  }

  // Nothing is replaced unasked, and the database never.
  bool may_replace_files() {
    // Every file is tested before the user is asked, so a refusal for the second one comes before
    // any question about the first. The question names the first file that exists.
    std::optional<std::string> existing;
    for (const std::string& file : files_written()) {
      try {
        if (status_to_replace(native_path(file)) && !existing) existing = file;
      } catch (const FileError& refusal) {
        message(concat("No se puede reemplazar ", file, '|', refusal.what()), "Revise", Sign::exclamation);
        return false;
      }
    }
    return !existing || confirms_replacing(*existing, "Salida");
  }

  void complete() {
    if (!accept_all()) return;
    // The dialog stays open at the base name, so that the user can give another.
    if (!may_replace_files()) return return_to("?QYV:TMPFILE");
    close(Response::completed);
  }

  OutputSettings& settings_;
};

}  // namespace

std::optional<OutputSettings> o_getdev() {
  OutputSettings settings = qyv.output.get();
  // Any end other than completion gives no settings, and the shared ones stay as they were.
  if (OutputDialog(settings).run() != Response::completed) return std::nullopt;
  qyv.output = settings;
  return settings;
}

// The counter is atomic, so reports on different threads can count without a lock.
void conteopaginas(std::string_view /*page_file*/, int /*total*/, int /*number*/) { ++qyv.paginas; }

void o_enviarmail(std::string_view company, std::string_view list_file, std::string_view procedure) {
  // A list that cannot be read, one with no line after the first, and a mail that fails all end in
  // the message below, which tells the user where the pages are noted.
  const auto lines = read_lines(list_file);
  const std::string subject = concat("Reporte ", procedure, " de la compañía ", company);
  // The first line describes the page.
  if (lines && lines->size() > 1 && screen().mail(subject, {lines->begin() + 1, lines->end()})) return;
  message(concat("No se pudo preparar el correo|Las páginas están anotadas en ", list_file), "Correo", Sign::hand);
}

}  // namespace quor
