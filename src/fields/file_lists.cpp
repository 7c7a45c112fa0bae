// Comma lists of dictionary files: the windows that put one in order, and the one that picks a file out of it.

#include "fields/closing_buttons.h"
#include "fields/list_search.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/window_procedure.h"
#include "platform/database/spanish_order.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/wopa.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

using Files = std::vector<Qvrf>;

// Every file of the dictionary in code order, numbered by its place in `list`, or 0.
// A repeated code keeps its number, and the numbering goes on from there.
Files llenar_qvrf(std::string_view list) {
  // With A, B and C in the dictionary, the list "B,X,A,B,C" gives B 1 and A 2. The second B sets
  // the count back to 1, so C gets 2 as well.
  Files files;
  for (const Vrf& file : Vrf::table.rows(Vrf::vrfllave)) files.push_back({file.archivo, file.descripcion});
  std::uint8_t last = 0;
  for (const std::string& code : o_buscagr(concat('(', clip(list), ')'))) {
    const auto file = std::ranges::find_if(files, [&](const Qvrf& row) { return same_name(row.archivo, code); });
    // Empty places and codes that the dictionary lacks are passed over without using up a number.
    if (code.empty() || file == files.end()) continue;
    if (file->cns == 0) store(file->cns, last + 1);
    last = file->cns;
  }
  return files;
}

// Writes the numbered files as a comma list, lowest number first and equal numbers by code: A 2, B
// 1, C 0 and D 2 give "B,A,D". It sorts its own copy, so the order on screen stays as it is.
std::string armar_lista(Files files) {
  std::ranges::sort(files, {}, [](const Qvrf& file) { return std::tie(file.cns, file.archivo); });
  std::vector<std::string> codes;
  for (const Qvrf& file : files) {
    if (file.cns != 0) codes.emplace_back(clip(file.archivo));
  }
  return join(codes, ",");
}

// prepare() numbers the files from the received list, lets the derived window arrange them, and
// reports false when none are left. Derived windows supply the order and the buttons.
class FileListWindow : public WindowProcedure {
 protected:
  FileListWindow(std::string name, std::string_view list) : WindowProcedure(std::move(name)), received_(list) {
    // Both derived windows must name their main button "?Button1", since the list refers to it
    // here.
    list_.offer("?Button1", "enter");
  }

  // Leaves the files as the window is to show them.
  virtual void arrange() = 0;
  virtual Control buttons() = 0;

  Files files_;
  // The list shows files_ itself, not a copy, so row numbers are places in that vector. The search
  // below relies on this too.
  QueueList<Qvrf> list_{*this, files_};
  std::string received_;

 private:
  bool prepare() final {
    files_ = llenar_qvrf(received_);
    arrange();
    // The check comes after arrange(), so the picker also ends up here when the dictionary has
    // files but the list names none of them.
    if (files_.empty()) message("Archivos del Sistema no definidos", "Revise", Sign::hand);
    return !files_.empty();
  }

  Window layout() final {
    constexpr Colour pale_cyan = 0x80FFFF;
    return {
        "Archivos del Sistema",
        {tab("Por Archivos", {search_.find_entry(), list_.list("?QVRF", {{"Archivo", &Qvrf::archivo, "@s8", pale_cyan},
                                                                         {"Descripcion", &Qvrf::descripcion, "@s29"},
                                                                         {"Prioridad", &Qvrf::cns, "@n2"}})}),
         buttons()}};
  }

  ListSearch search_{list_, [this](int row) -> std::string_view { return files_[row].archivo; }};
};

class ListedFilePicker : public FileListWindow {
 public:
  explicit ListedFilePicker(std::string_view list) : FileListWindow("Quor:SlcQVRF", list) {}

 private:
  void arrange() override {
    // The files left keep the dictionary's code order; their priority decides whether they appear,
    // not where.
    std::erase_if(files_, [](const Qvrf& file) { return file.cns == 0; });
  }

  Control buttons() override {
    return row({spacer(), button("Seleccionar", "?Button1", [this] { choose(); }).as(Role::accept).with(Icon::select),
                cancel_button("Cancelar", "?Close")});
  }

  void choose() {
    // The choice reaches the caller through the QVRF record, which stays untouched if the window
    // is cancelled.
    qvrf = *list_.highlighted();
    close(Response::completed);
  }
};

class FilePriorities : public FileListWindow {
 public:
  explicit FilePriorities(std::string_view list) : FileListWindow("Quor:winSlcQVRF", list) {}

 private:
  void arrange() override {
    // Highest number first, which leaves the unlisted files, with 0, at the bottom. This is the
    // reverse of the order in which armar_lista() writes the codes.
    std::ranges::sort(files_, [](const Qvrf& a, const Qvrf& b) {
      return a.cns != b.cns ? a.cns > b.cns : spanish::compare(a.archivo, b.archivo) < 0;
    });
  }

  Control buttons() override {
    return row({button("Indicar Archivo", "?Button1", [this] { edit_priority(); }).with(Icon::change), spacer(),
                button("Aceptar", "?Button2", [this] { hand_back(); }).with(Icon::accept), close_button()});
  }

  void edit_priority() {
    // The form edits the QVRF record, so a cancelled change never reaches the row in the list.
    qvrf = *list_.highlighted();
    if (!call_with(Request::change, Quor::FrmQVRF)) return;
    // The comparison has to precede the copy below, which makes both numbers equal. An earlier
    // change is remembered even if this one alters nothing.
    reordered_ = reordered_ || qvrf.cns != list_.highlighted()->cns;
    *list_.highlighted() = qvrf;
    arrange();
    // Sorting may have moved the row, so it is found again by its code.
    list_.go_to([](const Qvrf& file) { return file.archivo == qvrf.archivo; });
  }

  // Until the user changes a priority, the list goes back as it came, with what the window can't show.
  void hand_back() {
    constexpr std::size_t room = decltype(Plx::archivo_rel)::width;
    const std::string list = reordered_ ? armar_lista(files_) : received_;
    // The question comes only when the list is rewritten, because an unchanged list still carries
    // its unknown codes. A refusal leaves the window open.
    if (reordered_ && !lets_go_what_it_cant_show()) return;
    // The limit is the width of the PLX column for related files, and it applies to an unchanged
    // list too.
    if (length(list) > room) {
      return message(concat("La lista de archivos ocupa ", length(list), " caracteres y solo caben ", room), "Revise",
                     Sign::hand);
    }
    glo.qrytexto = list;
    close(Response::completed);
  }

  // Looks for received codes that no row matches, since armar_lista() can write only the rows.
  // With none unknown it answers true without asking.
  bool lets_go_what_it_cant_show() const {
    std::vector<std::string> unknown;
    for (const std::string& code : o_buscagr(concat('(', clip(received_), ')'))) {
      const auto known = [&](const Qvrf& file) { return same_name(file.archivo, code); };
      if (!code.empty() && std::ranges::none_of(files_, known)) unknown.push_back(code);
    }
    return unknown.empty() || confirm(concat("La lista nombra archivos que el diccionario no tiene:|",
                                             join(unknown, ", "), "|Si acepta, quedan fuera de la lista"),
                                      "Revise");
  }

  bool reordered_ = false;
};

// Works straight on the QVRF record, which the caller must fill first and copy back afterwards. A
// priority of 0 takes the file out of the list.
class PriorityForm : public MemoryForm {
 public:
  PriorityForm() : MemoryForm("Quor:FrmQVRF") {}

 private:
  Window layout() override {
    return {"Prioridad de Archivos",
            {tab("Prioridad", {display("Para :", &Plx::relacion, "@s12"),
                               row({display("", {"QVRF:ARCHIVO", qvrf.archivo}, "@s8"),
                                    display("", {"QVRF:DESCRIPCION", qvrf.descripcion}, "@s29")}),
                               spin("Prioridad :", {"QVRF:CNS", qvrf.cns}, 0, 255)}),
             closing_buttons([this] { close(Response::completed); })}};
  }
};

}  // namespace

void Quor::SlcQVRF(std::string_view list) { ListedFilePicker(list).call(); }
void Quor::winSlcQVRF(std::string_view list) { FilePriorities(list).call(); }
void Quor::FrmQVRF() { PriorityForm().call(); }

}  // namespace quor
