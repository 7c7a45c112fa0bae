#include "desktop/page_view.h"

#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "desktop/look.h"
#include "desktop/painting.h"

namespace quor {
namespace {

// Qt's preview holds all that is painted for it, so it is given one page at a time.
class PageView : public ControlView {
 public:
  PageView(Control& control, EventSink& sink) : ControlView(control, sink) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setFullPage(true);
    preview_->setMinimumSize(width_of(*preview_, 110), preview_->fontMetrics().lineSpacing() * 30);
    QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, [this](QPrinter* printer) {
      QPainter painter(printer);
      paint(painter, page_);
    });
  }

 private:
  void show_content() override {
    const auto& [page, wanted] = *control().page;
    if (page_ != page) {
      page_ = page;
      load_paper(printer_, page_.paper);
      preview_->updatePreview();
    }
    if (std::exchange(zoom_, wanted) == wanted) return;
    if (wanted == zoom::page_width) return preview_->fitToWidth();
    if (wanted == zoom::whole_page) return preview_->fitInView();
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(wanted / 100.0);
  }

  QPrinter printer_{QPrinter::HighResolution};
  QPrintPreviewWidget* preview_ = own(new QPrintPreviewWidget(&printer_));
  Page page_;
  std::optional<int> zoom_;
};

}  // namespace

std::unique_ptr<ControlView> make_page_view(Control& control, EventSink& sink) {
  return std::make_unique<PageView>(control, sink);
}

}  // namespace quor
