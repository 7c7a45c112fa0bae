/*
 * Checks that the Left key folds a branch of the outline, and that highlighting a hidden row
 * unfolds it again.
 */
#include "desktop/outline.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>

#include "desktop/desktop.h"

namespace quor {
namespace {

TEST(Outline, AFoldedBranchOpensWhenOneOfItsRowsIsHighlighted) {
  const Desktop desktop(std::abort);
  QStandardItemModel rows(5, 1);
  Outline tree;
  tree.setModel(&rows);
  // Rows 2 and 3 stand deeper than row 1 and row 4 level with it, so folding row 1 hides 3 but not
  // 4.
  tree.set_looks({{1}, {2}, {3}, {3}, {2}});

  tree.setCurrentIndex(rows.index(1, 0));
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(&tree, &left);
  EXPECT_TRUE(tree.isRowHidden(3, {}));
  EXPECT_FALSE(tree.isRowHidden(4, {}));

  tree.setCurrentIndex(rows.index(3, 0));
  EXPECT_FALSE(tree.isRowHidden(2, {}));
}

}  // namespace
}  // namespace quor
