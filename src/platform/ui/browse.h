#pragma once

#include <list>
#include <map>

#include "platform/database/view.h"
#include "platform/ui/list.h"

namespace quor {

// A list over a table, read a page at a time. The table's record buffer holds the highlighted row, and is clear
// while the list is empty. Orders, ranges, filters and columns may change at any time; the rows follow.
class Browse : public List {
 public:
  struct Column {
    std::string title;
    Variable variable;  // read while the row is in the record buffer
    Picture picture;
    bool number_left = false;  // a number that its layout aligns as a text
  };

  using Names = std::vector<std::string>;
  // The table's columns to order by, when the list's column of that name is clicked. None: it orders nothing.
  using Sorter = std::function<Names(const std::string& column)>;
  // A heading orders up, then down, then by the key again. The first row, clicked with Shift, orders up.
  enum class Click : std::uint8_t { heading, first_row };

  Browse(WindowManager& owner, const Schema& table, const Key& key);

  // The control, named "?" and the table's code.
  Control list(std::vector<Column> columns);
  // Moves the list to the first row that begins with what is typed, in any letter case, or else to the first that is
  // not before it: the order folds only A-Z, which would put "área" after every "Área". Its column begins the key's
  // order.
  // Letters typed in the list gather in it, until Enter or another move; a list without one goes by each letter alone.
  Control locator(std::string prompt, const Variable& column, Picture picture);
  // The same for a control made elsewhere, such as a drop list.
  Control locator(Control control);
  // A tab that orders the list by `key` while it is in front.
  Control order_tab(std::string title, const Key& key, std::vector<Control> controls);

  void set_columns(std::vector<Column> columns);
  void order_by(const Key& key);
  // The order that a click gives holds until the key changes. Locators still search by the key.
  void sort_on(Click click, Sorter sorter) { sorters_[click] = std::move(sorter); }
  void filter(Condition condition);
  // Only the rows whose `column` has the value of `source`, now and when that changes.
  void limit_to(const Variable& column, Variable source);
  // The same, where `source` is a column of the row highlighted in `parent`.
  void follow(const Browse& parent, const Variable& column, Variable source);
  // A child list whose parent is empty has no row for a new one to belong to.
  bool takes_new_rows() const { return parent_ == nullptr || !parent_->empty(); }

  // Not only those at hand: every row that the list selects, in its order.
  std::vector<View::Row> all_rows() const { return view().from({}, std::numeric_limits<std::int32_t>::max()); }

  // Highlights the row that the record buffer holds, or the next one in the order.
  void go_to_buffer();

  void refresh() override;
  void keep_up() override;

 private:
  static constexpr std::size_t page_size = 100;

  // Has a text of its own, so that the record buffer never holds a row that isn't highlighted.
  struct Locator {
    Variable column;
    Picture picture;
    std::string text;
  };

  void fill_buffer() override;
  void take(const Event& event) override;
  bool take_key(std::string_view key) override;

  View view() const { return view_in(clicked_order_.value_or(order_)); }
  View view_in(const Order& order) const;
  void sort(Click click, int column);
  Sorted sorting_of(const Column& column) const;
  Value range_value() const { return range_source_ ? range_source_.get() : Value(); }
  const std::string& located_column() const;
  const Locator* current_locator() const;
  void gather(std::string_view letters);
  void locate(const Value& start);
  void read_around(const View::Position& position, const Values& wanted = {});
  void read_last_page();
  void read_more_before();
  void read_more_after();
  ListContent::Row cells_of(const View::Row& row) const;
  void show_rows(int selected);

  const Schema& table_;
  Order order_;
  std::optional<Order> clicked_order_;
  std::map<Click, Sorter> sorters_;
  Condition filter_;
  std::string range_column_;
  Variable range_source_;
  const Browse* parent_ = nullptr;
  std::vector<Column> columns_;
  std::list<Locator> locators_;
  std::string gathered_;  // the letters typed in the list

  std::vector<View::Row> rows_;
  Value range_read_;            // the range's value when the rows were read
  std::optional<Values> goal_;  // the row to highlight at the next reading
  bool stale_ = true;
};

}  // namespace quor
