/*
 * Turns a tree of controls into views and arranges them with Qt layouts. Builder goes depth first:
 * it makes a container's view, then its children's, and places each child once its view exists. A
 * stack becomes a grid with prompts in column 0 and fields in column 1, a row becomes a horizontal
 * box, and a sheet becomes tabs. The views go on reading their controls whenever show_content
 * refreshes titles, stretches and tabs, so the controls must stay at their addresses.
 */
#include "desktop/layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "desktop/field_views.h"
#include "desktop/list_view.h"
#include "desktop/look.h"
#include "desktop/page_view.h"

namespace quor {
namespace {

// A stack, a row, a group or a tab's page.
class PanelView : public ControlView {
 public:
  PanelView(Control& control, EventSink& sink) : ControlView(control, sink) {
    own(control.kind == Kind::group ? new QGroupBox : new QWidget);
  }

 private:
  void show_content() override {
    if (auto* box = qobject_cast<QGroupBox*>(widget())) box->setTitle(qstring(trim(control().text)));
    auto* grid = qobject_cast<QGridLayout*>(widget()->layout());
    // A row has a horizontal box instead of a grid, so there are no lines to stretch.
    if (grid == nullptr) return;
    for (int line = 0; const Control& child : control().children)
      grid->setRowStretch(line++, grows(child) ? child.share : 0);
    grid->setRowStretch(static_cast<int>(control().children.size()), grows(control()) ? 0 : 1);
  }

  void show_state() override {
    if (control().kind != Kind::tab) ControlView::show_state();  // a page is its sheet's to show
  }
};

class SheetView : public ControlView {
 public:
  SheetView(Control& control, EventSink& sink) : ControlView(control, sink) {
    tabs_->setUsesScrollButtons(false);
    QObject::connect(tabs_, &QTabWidget::currentChanged, [this, &sink](int index) {
      // The first tab added becomes current and sets off this signal before anything is shown,
      // which is no press by the user.
      if (!tabs_->isVisible()) return;
      sink.commit_edits(Event::Type::accepted);
      sink.post({Event::Type::pressed, &this->control().children.at(index)});
    });
  }

 private:
  void show_content() override {
    // Hiding a tab or choosing the front one below can change the current tab; unblocked, that
    // would go out as a press.
    const QSignalBlocker quietly(tabs_);
    for (int index = 0; const Control& tab : control().children) {
      tabs_->setTabText(index, qstring(trim(tab.text)));
      if (tabs_->isTabVisible(index) == tab.hidden) tabs_->setTabVisible(index, !tab.hidden);
      tabs_->setTabEnabled(index++, tab.enabled());
    }
    // The front tab is a pointer into children, so its distance from the first is the tab's index:
    // the third child gives 2.
    if (control().front != nullptr)
      tabs_->setCurrentIndex(static_cast<int>(control().front - control().children.data()));
    tabs_->setSizePolicy(QSizePolicy::Preferred, grows(control()) ? QSizePolicy::Expanding : QSizePolicy::Maximum);
  }

  QTabWidget* tabs_ = own(new QTabWidget);
};

// The control whose prompt stands in the column of prompts for this line: itself, or the first of a row.
const Control& lead_of(const Control& line) {
  return line.kind == Kind::row && !line.children.empty() ? lead_of(line.children.front()) : line;
}

bool has_prompt(const Control& control) {
  return (control.is_input() || control.kind == Kind::display) && control.kind != Kind::check && !control.text.empty();
}

// Entries without a prompt and checks line up with the fields around them.
bool stands_beside_prompts(const Control& line) {
  const Control& lead = lead_of(line);
  // Monospaced fields take both columns, with their prompt above instead of beside them; see
  // add_line.
  if (lead.monospaced) return false;
  return has_prompt(lead) || lead.is_input();
}

bool fills_width(const Control& control) {
  if (control.kind == Kind::row) return std::ranges::any_of(control.children, fills_width);
  return control.is_container() || control.is_typed_into() || control.kind == Kind::spacer ||
         control.kind == Kind::list || control.kind == Kind::progress;
}

class Builder {
 public:
  explicit Builder(EventSink& sink) : sink_(sink) {}

  ControlViews build(Control& root) && {
    make(root);
    return std::move(views_);
  }

 private:
  ControlView& make(Control& control) {
    // Growing the vector moves only the pointers, so this reference stays good while the
    // children's views are added.
    ControlView& view = *views_.emplace_back(view_for(control));
    if (control.kind == Kind::sheet) {
      for (Control& tab : control.children) qobject_cast<QTabWidget*>(view.widget())->addTab(make(tab).widget(), {});
    } else if (control.kind == Kind::row) {
      fill_row(view);
    } else if (control.is_container()) {
      fill_stack(view);
    }
    return view;
  }

  std::unique_ptr<ControlView> view_for(Control& control) const {
    if (control.kind == Kind::sheet) return std::make_unique<SheetView>(control, sink_);
    if (control.is_container()) return std::make_unique<PanelView>(control, sink_);
    if (control.kind == Kind::page) return make_page_view(control, sink_);
    return control.kind == Kind::list ? make_list_view(control, sink_) : make_field_view(control, sink_);
  }

  QLabel* prompt_of(const Control& control) const {
    // Needs the control's view to exist already; add_line can count on that, since make has
    // finished the child and everything in it.
    return (*std::ranges::find(views_, &control, [](const auto& view) { return &view->control(); }))->prompt();
  }

  // Prompts go in the row at first; the stack around it then takes the leading one.
  void fill_row(const ControlView& row) {
    auto* box = new QHBoxLayout(row.widget());
    box->setContentsMargins({});
    for (Control& child : row.control().children) {
      if (child.kind == Kind::spacer) {
        box->addStretch(1);
        continue;
      }
      const ControlView& view = make(child);
      if (view.prompt() != nullptr) box->addWidget(view.prompt());
      // Something short in a row with a list, say a button, goes to the top instead of the middle
      // of the height.
      const bool beside_a_tall_one = grows(row.control()) && !grows(child) && !child.is_container();
      box->addWidget(view.widget(), fills_width(child) ? child.share : 0,
                     beside_a_tall_one ? Qt::AlignTop : Qt::Alignment());
    }
    box->addStretch();
  }

  void fill_stack(const ControlView& stack) {
    auto* grid = new QGridLayout(stack.widget());
    if (stack.control().kind == Kind::stack) grid->setContentsMargins({});
    grid->setColumnStretch(1, 1);
    for (int line = 0; Control & child : stack.control().children) {
      // A spacer has no view but uses up a line, since PanelView::show_content takes a child's
      // index for its line.
      if (child.kind != Kind::spacer) add_line(*grid, line, make(child));
      ++line;
    }
  }

  void add_line(QGridLayout& grid, int line, const ControlView& view) const {
    const Control& control = view.control();
    const Control& lead = lead_of(control);
    const bool beside_prompts = stands_beside_prompts(control);
    auto* field = new QBoxLayout(lead.monospaced ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (beside_prompts && has_prompt(lead)) {
      grid.addWidget(prompt_of(lead), line, 0, Qt::AlignRight | (grows(lead) ? Qt::AlignTop : Qt::AlignVCenter));
    } else if (view.prompt() != nullptr) {
      field->addWidget(view.prompt());
    }
    field->addWidget(view.widget(), 1);
    if (!grows(control)) field->addStretch();
    // Beside prompts the field takes column 1 alone; otherwise it starts at column 0 and spans
    // both.
    grid.addLayout(field, line, beside_prompts ? 1 : 0, 1, beside_prompts ? 1 : 2);
  }

  EventSink& sink_;
  ControlViews views_;
};

}  // namespace

bool grows(const Control& control) {
  if (control.kind == Kind::list || control.kind == Kind::text_box || control.kind == Kind::page)
    return !control.hidden;
  return !control.hidden && std::ranges::any_of(control.children, grows);
}

ControlViews lay_out(Control& root, EventSink& sink) { return Builder(sink).build(root); }

}  // namespace quor
