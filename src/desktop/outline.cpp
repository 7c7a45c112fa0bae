/*
 * Draws and works the fold marks of a tree over a model that is itself flat: a row's branch is the
 * run of rows with deeper levels right after it. No field records a fold. It shows in which rows
 * are hidden, and painting, mouse and keys all go by that.
 */
#include "desktop/outline.h"

#include <QKeyEvent>
#include <QPainter>

namespace quor {
namespace {

// The windows' colours are meant for white paper.
QColor readable_on(const QPalette& palette, const QColor& ink) {
  // Lightness runs from 0 to 255. On a dark base the ink keeps its hue and saturation, and takes a
  // lightness of 200.
  const bool is_dark = palette.color(QPalette::Base).lightness() < 128;
  return is_dark ? QColor::fromHsl(ink.hslHue(), ink.hslSaturation(), 200) : ink;
}

}  // namespace

QRect Outline::fold_mark(const QModelIndex& index) const {
  const QRect cell = visualRect(index.siblingAtColumn(0));
  // The mark fills the last step before the text: at level 2, with an indentation of 20, it spans
  // 20 to 40 from the cell's left edge.
  return {cell.left() + indent_of(index.row()) - indentation(), cell.top(), indentation(), cell.height()};
}

void Outline::fold(int row, bool folded) {
  // With levels 1, 2, 3, 2, 1, folding the first row hides the next three. Unfolding shows the
  // whole run, so branches that were folded inside it come back open.
  for (int below = row + 1; level_of(below) > level_of(row); ++below) setRowHidden(below, {}, folded);
}

void Outline::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const RowLook look = look_of(index.row());
  QStyleOptionViewItem row = option;
  if (look.text) row.palette.setColor(QPalette::Text, readable_on(palette(), QColor(*look.text)));
  if (look.selected_text) row.palette.setColor(QPalette::HighlightedText, QColor(*look.selected_text));
  if (look.selected_background) row.palette.setColor(QPalette::Highlight, QColor(*look.selected_background));
  QTreeView::drawRow(painter, row, index);
  if (look.level == 0) return;

  row.rect = fold_mark(index);
  // The option is used again for the mark, so the row's own state, such as being selected, is
  // dropped first.
  row.state = QStyle::State_Enabled | QStyle::State_Item;
  row.state.setFlag(QStyle::State_Sibling, level_of(index.row() + 1) >= look.level);
  row.state.setFlag(QStyle::State_Children, has_branches(index.row()));
  row.state.setFlag(QStyle::State_Open, !is_folded(index.row()));
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &row, painter, this);
}

void Outline::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->pos());
  // A press below the last row gives row -1, for which has_branches is false.
  if (has_branches(index.row()) && fold_mark(index).contains(event->pos())) fold(index.row(), !is_folded(index.row()));
}

void Outline::keyPressEvent(QKeyEvent* event) {
  const int row = currentIndex().row();
  const bool goes_sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
  if (goes_sideways && has_branches(row)) return fold(row, event->key() == Qt::Key_Left);
  QTreeView::keyPressEvent(event);
}

// A search may highlight a row inside a folded branch.
void Outline::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  int branch = current.row();
  while (branch > 0 && isRowHidden(branch, {})) --branch;
  // The walk stops at the nearest row that shows: if rows 3 to 6 are hidden under row 2, going to
  // row 5 unfolds row 2. This comes before the base class's turn, which may scroll to the row.
  // With no current row both sides are -1 and nothing unfolds.
  if (branch != current.row()) fold(branch, false);
  QTreeView::currentChanged(current, previous);
}

}  // namespace quor
