#pragma once

#include <QTreeView>

#include "platform/ui/window.h"

namespace quor {

// Shows a flat model with each row's look: its colours, and its level in a tree whose branches the user may fold.
class Outline : public QTreeView {
 public:
  void set_looks(std::vector<RowLook> looks) { looks_ = std::move(looks); }
  // The room before the text of a row's first cell.
  int indent_of(int row) const { return level_of(row) * indentation(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  RowLook look_of(int row) const { return row >= 0 && row < std::ssize(looks_) ? looks_[row] : RowLook{}; }
  int level_of(int row) const { return look_of(row).level; }
  bool has_branches(int row) const { return level_of(row + 1) > level_of(row) && row >= 0; }
  bool is_folded(int row) const { return isRowHidden(row + 1, {}); }
  QRect fold_mark(const QModelIndex& index) const;
  void fold(int row, bool folded);

  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  std::vector<RowLook> looks_;
};

}  // namespace quor
