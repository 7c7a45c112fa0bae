/*
 * Shows a list control as a table of rows and reports to the window what the user does with it.
 * Content arrives in show_content, is copied into RowModel when its revision differs, and is drawn
 * by RowsWidget through CellDelegate. Selections, double clicks, header clicks and scrolling near
 * an end go back as events. Selections and requests for rows are held back while outdated_ is set,
 * which lasts from a command or an earlier request until the next show_content.
 */
#include "desktop/list_view.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <map>

#include "desktop/dragging.h"
#include "desktop/look.h"
#include "desktop/outline.h"

namespace quor {
namespace {

using enum Event::Type;

// Holds a copy, since it is painted while the window's own thread goes on working.
class RowModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  const ListContent& content() const { return content_; }

  // The reset drops the view's current row and selection without a signal, so show_content has to
  // set the current row again afterwards.
  void replace(const ListContent& content) {
    beginResetModel();
    content_ = content;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(content_.rows.size());
  }
  int columnCount(const QModelIndex& /*parent*/) const override { return static_cast<int>(content_.headings.size()); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::TextAlignmentRole) return alignment_of(index.column());
    return role == Qt::DisplayRole ? qstring(content_.rows[index.row()][index.column()]) : QVariant();
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
  }

  QVariant headerData(int column, Qt::Orientation /*orientation*/, int role) const override {
    if (column >= columnCount({})) return {};
    if (role == Qt::TextAlignmentRole) return alignment_of(column, Qt::AlignBottom);
    if (role != Qt::DisplayRole) return {};
    // A bar in a title starts a new line: "Unit|price" becomes " Unit \n price ", with the same
    // spaces around it that displayText gives the cells.
    return qstring(concat(' ', replace_all(content_.headings[column].title, "|", " \n "), ' '));
  }

 private:
  int alignment_of(int column, Qt::AlignmentFlag vertical = Qt::AlignVCenter) const {
    return vertical | (content_.headings[column].right_aligned ? Qt::AlignRight : Qt::AlignLeft);
  }

  ListContent content_;
};

// Leaves some air around each cell's text.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(Outline* rows) : QStyledItemDelegate(rows), rows_(rows) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    if (index.column() == 0) cell.rect.adjust(rows_->indent_of(index.row()), 0, 0, 0);
    const Heading& heading = static_cast<const RowModel*>(index.model())->content().headings[index.column()];
    if (heading.selected_text) cell.palette.setColor(QPalette::HighlightedText, QColor(*heading.selected_text));
    QStyledItemDelegate::paint(painter, cell, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Multiplies first, as 4 / 3 alone would be 1 in whole numbers: a font 18 high gives rows of
    // 24.
    return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height() * 4 / 3};
  }

  QString displayText(const QVariant& value, const QLocale& /*locale*/) const override {
    return ' ' + value.toString() + ' ';
  }

 private:
  const Outline* rows_;
};

// The first click of two may change the list's columns, or move its row away and put another control under the mouse.
// The second belongs to that row wherever it lands.
class SecondClick : public QObject {
 public:
  void await() { qApp->installEventFilter(this); }
  void forget() { qApp->removeEventFilter(this); }

  Handler action;

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const bool is_second = event->type() == QEvent::MouseButtonDblClick;
    // Qt offers a mouse event to the window object before the widget, and that first round is not
    // to count.
    if (!receiver->isWidgetType() || !(is_second || event->type() == QEvent::MouseButtonPress)) return false;
    // Any press ends the wait, but only a double click acts. It is swallowed too, so the control
    // now under the mouse does not react to it.
    forget();
    if (is_second) action();
    return is_second;
  }
};

class RowsWidget : public Outline {
 public:
  explicit RowsWidget(const Control& list) : list_(list), lines_(list.height) {
    setDragEnabled(!list.drag_id.empty());
    setItemDelegate(new CellDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(true);
    setVerticalScrollMode(ScrollPerItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
  }

  QSize sizeHint() const override {
    const int wanted = columns_width + verticalScrollBar()->sizeHint().width() + (2 * frameWidth());
    return {std::clamp(wanted, width_of(*this, list_.monospaced ? 100 : 40), width_of(*this, 125)),
            fontMetrics().lineSpacing() * lines_};
  }
  QSize minimumSizeHint() const override { return {width_of(*this, 20), fontMetrics().lineSpacing() * 6}; }

  void reveal_current_row() {
    // scrollTo may also move sideways to bring the current column into view, so the old position
    // is put back.
    const int sideways = horizontalScrollBar()->value();
    scrollTo(currentIndex());
    horizontalScrollBar()->setValue(sideways);
  }

  int columns_width = 0;
  std::function<void(int column)> on_first_row_click;
  SecondClick second_click;

 private:
  void mousePressEvent(QMouseEvent* event) override {
    const QModelIndex cell = indexAt(event->pos());
    const bool with_shift = event->button() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier;
    // The point (0, 0) lies in the topmost row in view, which need not be row 0 of the list.
    // Returning here leaves the selection as it was.
    if (with_shift && cell.isValid() && cell.row() == indexAt({}).row()) return on_first_row_click(cell.column());
    // Before the base class, whose change of row calls forget while the list is outdated; the
    // other way round, the wait would outlast that.
    if (event->button() == Qt::LeftButton && cell.isValid()) second_click.await();
    Outline::mousePressEvent(event);
  }

  // Only a press picks a row: the rows may move under a button that is still down.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() == Qt::NoButton || dragEnabled()) Outline::mouseMoveEvent(event);
  }

  // Ctrl would take the highlight off a row that is still the current one.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* /*event*/) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  }

  void resizeEvent(QResizeEvent* event) override {
    // Measured before the resize, since a row that was in view should stay so: at 180 in a height
    // of 200, it would be lost when the height falls to 120. One scrolled out of view is left
    // there.
    const int top = visualRect(currentIndex()).top();
    Outline::resizeEvent(event);
    if (top >= 0 && top < event->oldSize().height()) reveal_current_row();
  }

  void startDrag(Qt::DropActions /*supported*/) override {
    auto* const drag = new QDrag(this);
    drag->setMimeData(dragged_row(list_, currentIndex().siblingAtColumn(0).data().toString().toStdString()));
    drag->exec(Qt::CopyAction);
  }

  void paintEvent(QPaintEvent* event) override {
    Outline::paintEvent(event);
    if (model()->rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, "No hay registros");
  }

  const Control& list_;
  int lines_;
};

class ListView : public ControlView {
 public:
  ListView(Control& control, EventSink& sink) : ControlView(control, sink) {
    // setModel gives the widget a new selection model, so it must come before the connection
    // below.
    rows_->setModel(model_);
    QObject::connect(rows_->selectionModel(), &QItemSelectionModel::currentRowChanged, [this](const QModelIndex& row) {
      // While outdated, the row number may mean another row to the window, so neither the
      // selection nor a second click on it is sent.
      if (outdated_) return rows_->second_click.forget();
      if (row.isValid()) send(selected, {}, row.row());
    });
    rows_->second_click.action = [this] {
      rows_->setFocus();
      send(activated);
    };
    QObject::connect(rows_->header(), &QHeaderView::sectionClicked, [this](int column) {
      show_sorting(model_->content());  // the header has moved its arrow, but only the window may
      send(heading_clicked, {}, column);
    });
    rows_->on_first_row_click = [this](int column) { send(first_row_clicked, {}, column); };
    QObject::connect(rows_, &QWidget::customContextMenuRequested, [this] { send(key, "menu"); });

    // Later, so that the highlight which caused the scrolling is sent first, while its row number holds.
    const auto scrolled = [this] { QTimer::singleShot(0, rows_, [this] { ask_for_more_rows(); }); };
    QObject::connect(scroll_bar(), &QScrollBar::valueChanged, scrolled);
    QObject::connect(scroll_bar(), &QScrollBar::sliderReleased, scrolled);
    QObject::connect(scroll_bar(), &QScrollBar::actionTriggered, [this] { follow_slider(); });
  }

  void before_command() override {
    rows_->reveal_current_row();
    outdated_ = true;
  }

 private:
  static constexpr int rows_in_reserve = 10;
  static constexpr std::size_t rows_measured = 300;
  static constexpr std::size_t widest_column = 45;

  QScrollBar* scroll_bar() const { return rows_->verticalScrollBar(); }

  void ask_for_more_rows() {
    // While the slider is held the rows are left alone; sliderReleased brings the question up
    // again.
    if (scroll_bar()->isSliderDown()) return;
    if (has_more_before_ && scroll_bar()->value() < rows_in_reserve) ask(more_before);
    // The bar counts in rows: with a maximum of 80, more are asked for from 71 on. If both ends
    // are near, ask drops the second request.
    if (has_more_after_ && scroll_bar()->value() > scroll_bar()->maximum() - rows_in_reserve) ask(more_after);
  }

  // The bar spans only the rows at hand, but its ends stand for those of the whole list.
  void follow_slider() {
    if (!scroll_bar()->isSliderDown()) return;
    // Not value, since actionTriggered comes before the bar's value has caught up with the slider.
    if (has_more_before_ && scroll_bar()->sliderPosition() == scroll_bar()->minimum()) ask(dragged_to_start);
    if (has_more_after_ && scroll_bar()->sliderPosition() == scroll_bar()->maximum()) ask(dragged_to_end);
  }

  void ask(Event::Type rows) {
    // One request at a time: the flag stays up until show_content, and further calls return here.
    if (std::exchange(outdated_, true)) return;
    paging_ = rows == more_before || rows == more_after;
    send(rows);
  }

  void show_content() override {
    const ListContent& content = control().content;
    const bool scrolled = std::exchange(paging_, false);
    // Cleared ahead of the early return below, which would otherwise leave the list silent when
    // nothing has changed.
    outdated_ = false;
    const int was_selected = rows_->currentIndex().row();
    // Gives place_of_top_row something to fall back on: with row 12 current and row 5 on top, 7
    // rows are above, so a new current row 40 puts row 33 on top.
    const int rows_above = was_selected - scroll_bar()->value();
    const int sideways = rows_->horizontalScrollBar()->value();
    has_more_before_ = content.more_before;
    has_more_after_ = content.more_after;

    const bool new_rows = content.revision != model_->content().revision;
    if (!new_rows && content.selected == was_selected) return;
    // Worked out before replace_rows, which discards the old rows and may move the scroll bar.
    const int top = new_rows ? place_of_top_row(content, content.selected - rows_above) : 0;
    if (new_rows) replace_rows(content);
    rows_->setCurrentIndex(model_->index(content.selected, 0));
    if (new_rows && was_selected >= 0) scroll_bar()->setValue(top);
    if (!scrolled) rows_->scrollTo(rows_->currentIndex());
    rows_->horizontalScrollBar()->setValue(sideways);
  }

  // The rows in view stay where they are, as long as the top one is still there and can be told from the others.
  int place_of_top_row(const ListContent& content, int otherwise) const {
    const auto& old_rows = model_->content().rows;
    const int top = scroll_bar()->value();
    // If 50 rows were put in front, a top row 5 that is found once goes to 55. An empty old list
    // or a row with a twin gives the fallback.
    if (top >= std::ssize(old_rows) || std::ranges::count(content.rows, old_rows[top]) != 1) return otherwise;
    return static_cast<int>(std::ranges::find(content.rows, old_rows[top]) - content.rows.begin());
  }

  // By title, since the columns come and go.
  void note_users_widths() {
    const std::vector<Heading>& headings = model_->content().headings;
    // A stretched last column has the width left over, not one the user chose, so it is not
    // compared. Before the first rows there are no headings and this may be -1, so it must be
    // signed.
    const int unstretched = static_cast<int>(headings.size()) - int{rows_->header()->stretchLastSection()};
    for (int column = 0; column < unstretched; ++column) {
      const int width = rows_->columnWidth(column);
      if (width != widths_[column]) users_widths_[headings[column].title] = width;
    }
  }

  // A column widens for its texts until the user gives it a width of his own.
  void replace_rows(const ListContent& content) {
    // First, while the model, widths_ and the stretch setting still describe the old columns.
    note_users_widths();
    rows_->set_looks(content.looks);
    const int narrowest = rows_->header()->minimumSectionSize();
    // With the same titles the old widths stay as a lower limit, so columns do not shrink as rows
    // change: one at 95 whose new texts need 60 keeps 95.
    if (!std::ranges::equal(content.headings, model_->content().headings, {}, &Heading::title, &Heading::title))
      widths_.assign(content.headings.size(), 0);
    for (int column = 0; column < std::ssize(widths_); ++column) {
      const auto users = users_widths_.find(content.headings[column].title);
      widths_[column] = users != users_widths_.end()
                            ? users->second
                            : std::max({widths_[column], narrowest, fitting_width(content, column)});
    }
    rows_->header()->setStretchLastSection(!content.headings.empty() && !content.headings.back().right_aligned);
    model_->replace(content);
    rows_->columns_width = 0;
    // After the model's reset, which makes the header set up its sections anew.
    for (int column = 0; column < std::ssize(widths_); ++column) {
      rows_->setColumnWidth(column, widths_[column]);
      rows_->columns_width += widths_[column];
    }
    rows_->setHeaderHidden(std::ranges::all_of(content.headings, &std::string::empty, &Heading::title));
    show_sorting(content);
    // Laid out at once, so that the scroll bar's range fits the new rows when show_content sets
    // its value.
    rows_->doItemsLayout();
  }

  void show_sorting(const ListContent& content) {
    const auto by = std::ranges::find_if(content.headings, [](const Heading& one) { return one.sorted != Sorted::no; });
    rows_->header()->setSortIndicatorShown(by != content.headings.end());
    if (by == content.headings.end()) return;
    rows_->header()->setSortIndicator(static_cast<int>(by - content.headings.begin()),
                                      by->sorted == Sorted::ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  }

  int fitting_width(const ListContent& content, int column) const {
    const auto measure = [this](const std::string& text) {
      return rows_->fontMetrics().horizontalAdvance(qstring(text));
    };
    int width = 0;
    for (const std::string& line : split(content.headings[column].title, "|")) width = std::max(width, measure(line));
    // Only the first 300 rows are measured, which bounds the work for a long list; a wider text
    // further down does not widen the column.
    for (std::size_t row = 0; row < std::min(content.rows.size(), rows_measured); ++row) {
      const int indent = column == 0 ? rows_->indent_of(static_cast<int>(row)) : 0;
      width = std::max(width, indent + measure(content.rows[row][column]));
    }
    const bool is_alone = content.headings.size() == 1;
    // A lone column may be as wide as its texts; others stop at widest_column. The extra leaves
    // space for the blanks that displayText adds.
    return (is_alone ? width : std::min(width, width_of(*rows_, widest_column))) + width_of(*rows_, 2);
  }

  RowsWidget* rows_ = own(new RowsWidget(control()));
  RowModel* model_ = new RowModel(rows_);
  std::vector<int> widths_;  // as they were last set here
  // Entries are never removed, so a column that goes and comes back has the user's width again.
  std::map<std::string, int> users_widths_;
  bool has_more_before_ = false;
  bool has_more_after_ = false;
  bool outdated_ = false;  // row numbers may be about to shift, so none is sent
  bool paging_ = false;    // by scrolling, which may leave the current row out of view
};

}  // namespace

std::unique_ptr<ControlView> make_list_view(Control& control, EventSink& sink) {
  return std::make_unique<ListView>(control, sink);
}

}  // namespace quor
