/*
 * Shows a printout one page at a time and lets the user move through it, zoom and print. The
 * buttons and the page field change only number_ and zoom_, and adjust() brings the page in view
 * into line with them. The zoom is taken from the settings on opening and written back when the
 * user accepts one. Printing closes the window only when print_pages() answers true.
 */
#include "platform/ui/preview.h"

#include "platform/system/documents/plain_pages.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

constexpr std::string_view ini_section = "Preview";
constexpr std::string_view ini_key = "Zoom";

std::vector<Choice> zooms() {
  std::vector<Choice> all = {{"Ancho de página", concat(zoom::page_width)},
                             {"Página entera", concat(zoom::whole_page)}};
  // The value is the text that the settings keep: 75 gives the label "75 %" and the value "75".
  for (const int percent : {75, 100, 125, 150, 200, 300}) all.emplace_back(concat(percent, " %"), concat(percent));
  return all;
}

// Only the page in view is in memory.
class Preview : public WindowManager {
 public:
  Preview(const Printout& printout, const PrinterSettings& printer, const IniManager* ini)
      : printout_(printout), printer_(printer), ini_(ini) {}

 private:
  Window layout() override {
    const int last = printout_.pages();
    return {"Vista previa: " + printout_.title(),
            {row({button("&Anterior", "?Previous", [this] { --number_; }).enabled_when([this] { return number_ > 1; }),
                  button("&Siguiente", "?Next", [this] { ++number_; }).enabled_when([this, last] {
                    return number_ < last;
                  }),
                  spin("&Página :", {"LOC:PAGINA", number_}, 1, last).stretch(0), label(concat("de ", last)), spacer(),
                  drop_list("&Zoom :", {"LOC:ZOOM", zoom_}, zooms()).on_accept([this] { remember_zoom(); }), spacer(),
                  button("&Imprimir", "?Print", [this] { print(); }).with(Icon::print), close_button()}),
             page_view("?Page", page_)}};
  }

  void opened() override {
    window().maximized = true;
    const std::string kept = ini_ != nullptr ? ini_->fetch(ini_section, ini_key) : "";
    // Only a zoom on offer is taken; a setting that matches none of them leaves the page width as
    // it was set.
    if (std::ranges::count(zooms(), kept, &Choice::value) != 0) store(zoom_, kept);
  }

  void adjust() override {
    // exchange() gives the number shown before, so a page is fetched only when the number changes.
    // in_view_ starts at 0 and number_ at 1, which makes the first call fetch page 1.
    if (std::exchange(in_view_, number_) != number_) page_.page = printout_.page(number_);
    page_.zoom = zoom_;
  }

  void remember_zoom() const {
    if (ini_ != nullptr) ini_->update(ini_section, ini_key, concat(zoom_));
  }

  void print() {
    if (screen().print_pages(printout_, printer_)) close(Response::completed);
  }

  const Printout& printout_;
  const PrinterSettings& printer_;
  const IniManager* ini_;
  int number_ = 1;
  int in_view_ = 0;
  int zoom_ = zoom::page_width;
  ZoomedPage page_;
};

}  // namespace

void preview(const Printout& printout, const PrinterSettings& printer, const IniManager* ini) {
  // Without this the page field would range from 1 to 0.
  if (printout.pages() == 0) return message("No hay nada que imprimir", printout.title(), Sign::exclamation);
  Preview(printout, printer, ini).run();
}

void preview_lines(const std::string& title, const std::vector<std::string>& lines,
                   const std::vector<std::string>& headings) {
  Printout printout(title);
  add_plain_pages(printout, lines, headings);
  preview(printout);
}

}  // namespace quor
