/*
 * Shows one page of a printout in Qt's print preview. show_content stores the page and its zoom,
 * gives the printer the page's paper and asks for an update; the preview then emits
 * paintRequested, and the handler paints page_. So page_ and the paper must be set before the
 * update.
 */
#include "desktop/page_view.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>

#include "desktop/look.h"
#include "desktop/painting.h"

namespace quor {
namespace {

class Preview : public QPrintPreviewWidget {
 public:
  using QPrintPreviewWidget::QPrintPreviewWidget;

  QSize sizeHint() const override { return {width_of(*this, 110), fontMetrics().lineSpacing() * 35}; }
  void scroll_to_top() const { bar()->triggerAction(QScrollBar::SliderToMinimum); }

 private:
  // The bar belongs to a scroll area that Qt's preview builds inside itself, so it is looked up
  // among the children.
  QScrollBar* bar() const { return findChild<QAbstractScrollArea*>()->verticalScrollBar(); }

  // Qt centres the page whenever it fits it to a new size, the first included.
  void resizeEvent(QResizeEvent* /*event*/) override { scroll_to_top(); }
  void showEvent(QShowEvent* /*event*/) override { scroll_to_top(); }
};

// Qt's preview holds all that is painted for it, so it is given one page at a time.
class PageView : public ControlView {
 public:
  PageView(Control& control, EventSink& sink) : ControlView(control, sink) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    // Puts the painter's origin at the corner of the paper, so that page coordinates need no
    // offset for margins.
    printer_.setFullPage(true);
    QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, [this](QPrinter* printer) {
      QPainter painter(printer);
      paint(painter, page_);
    });
  }

 private:
  void show_content() override {
    const auto& [page, wanted_zoom] = *control().page;
    // An update scrolls back to the top, so a refresh that changes nothing must leave the user's
    // place alone.
    if (page_ == page && zoom_ == wanted_zoom) return;
    page_ = page;
    zoom_ = wanted_zoom;
    load_paper(printer_, page_.paper);
    preview_->updatePreview();
    apply_zoom();
    preview_->scroll_to_top();
  }

  void apply_zoom() const {
    if (zoom_ == zoom::page_width) return preview_->fitToWidth();
    if (zoom_ == zoom::whole_page) return preview_->fitInView();
    // Other values are percentages: 150 gives a factor of 1.5.
    preview_->setZoomFactor(zoom_ / 100.0);
  }

  // Must stay declared before preview_, which is built with its address.
  QPrinter printer_{QPrinter::HighResolution};
  Preview* preview_ = own(new Preview(&printer_));
  Page page_;
  int zoom_ = zoom::page_width;
};

}  // namespace

std::unique_ptr<ControlView> make_page_view(Control& control, EventSink& sink) {
  return std::make_unique<PageView>(control, sink);
}

}  // namespace quor
