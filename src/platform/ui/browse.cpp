/*
 * Shows a table's rows in a list, holding in rows_ the pages read so far from a View and in the
 * table's record buffer the highlighted row. Changes of order, filter or range set stale_, and
 * keep_up() reads later, so several changes cost one reading. Typed letters and locators go
 * through locate(), which finds a row by the key and passes its position to read_around().
 * Formatting rows overwrites the record buffer, so show_rows() and read_more_after() end by
 * filling it again.
 */
#include "platform/ui/browse.h"

namespace quor {

Browse::Browse(WindowManager& owner, const Schema& table, const Key& key) : List(owner), table_(table), order_(key) {}

Control Browse::list(std::vector<Column> columns) {
  columns_ = std::move(columns);
  return make_control("?" + table_.name());
}

Control Browse::locator(std::string prompt, const Variable& column, Picture picture) {
  return locator(entry(std::move(prompt), column, picture));
}

Control Browse::locator(Control control) {
  locators_.push_back({control.variable, control.picture});
  // The control edits this text in place of the column, under the column's name. The handler's
  // reference to it stays valid when more locators are added, because locators_ is a std::list.
  std::string& typed = locators_.back().text;
  control.variable = {control.variable.name(), typed};
  return std::move(control).searching().serving(*this).on_accept([this, &typed] {
    gathered_.clear();
    locate(typed);
  });
}

Control Browse::order_tab(std::string title, const Key& key, std::vector<Control> controls) {
  return tab(std::move(title), std::move(controls)).on_accept([this, key] { order_by(key); });
}

void Browse::set_columns(std::vector<Column> columns) {
  const auto look = [](const Column& column) {
    return std::tuple(column.title, column.variable.name(), column.picture.width());
  };
  if (std::ranges::equal(columns, columns_, {}, look, look)) return;
  columns_ = std::move(columns);
  if (!stale_) show_rows(selected());
}

void Browse::order_by(const Key& key) {
  order_ = key;
  // The clicked order goes too, since view() would prefer it to the new key.
  clicked_order_.reset();
  gathered_.clear();
  stale_ = true;
}

void Browse::filter(Condition condition) {
  if (condition.text == filter_.text && condition.parameters == filter_.parameters) return;
  filter_ = std::move(condition);
  stale_ = true;
}

void Browse::limit_to(const Variable& column, Variable source) {
  range_column_ = column.column();
  range_source_ = std::move(source);
  stale_ = true;
}

void Browse::follow(const Browse& parent, const Variable& column, Variable source) {
  parent_ = &parent;
  limit_to(column, std::move(source));
}

void Browse::go_to_buffer() {
  // Taken now, because showing rows overwrites the buffer. With stale_ set, refresh() leaves the
  // reading to keep_up(), which uses the goal once.
  goal_ = table_.read_buffer();
  stale_ = true;
}

void Browse::refresh() {
  gathered_.clear();
  // While nothing else has changed, the rows are read again from the highlighted one's position;
  // if that row is gone, the next one in the order takes the highlight.
  if (!stale_ && !rows_.empty() && range_value() == range_read_) {
    const View::Row current = rows_[selected()];
    return read_around(current.position);
  }
  stale_ = true;
  keep_up();
}

// Stays on the highlighted row while the list still has it; otherwise starts from the top.
void Browse::keep_up() {
  const bool same_range = range_value() == range_read_;
  if (!stale_ && same_range) return;
  stale_ = false;
  range_read_ = range_value();

  if (const auto goal = std::exchange(goal_, std::nullopt)) return read_around(view().position_of(*goal), *goal);
  if (same_range && !rows_.empty()) {
    const Values current = rows_[selected()].values;
    read_around(view().position_of(current), current);
    if (!rows_.empty() && rows_[selected()].values == current) return;
  }
  read_around({});
}

void Browse::fill_buffer() {
  rows_.empty() ? table_.clear_buffer() : table_.fill_buffer(rows_[selected()].values);
  // Runs after the buffer is filled, as the locators take their column's value from it.
  for (Locator& locator : locators_)
    locator.text = !gathered_.empty() && &locator == current_locator() ? gathered_ : locator.column.get().text();
}

void Browse::take(const Event& event) {
  // Paging returns before the letters are cleared, so scrolling doesn't interrupt a search. For
  // the rest they are cleared first, so that a double click activates the row instead of just
  // ending the search.
  if (event.type == Event::Type::more_before) return read_more_before();
  if (event.type == Event::Type::more_after) return read_more_after();
  gathered_.clear();
  if (event.type == Event::Type::heading_clicked) return sort(Click::heading, event.row);
  if (event.type == Event::Type::first_row_clicked) return sort(Click::first_row, event.row);
  List::take(event);
}

void Browse::sort(Click click, int column) {
  if (!sorters_.contains(click) || column >= std::ssize(columns_)) return;
  Names names = sorters_.at(click)(columns_[column].variable.column());
  if (names.empty()) return;
  // Clicks on one heading go from unsorted to ascending, to descending, and back to the key. A
  // first-row click counts as unsorted, so it orders up whatever came before.
  const Sorted was = click == Click::heading ? sorting_of(columns_[column]) : Sorted::no;
  clicked_order_.emplace(std::move(names), was == Sorted::ascending);
  if (was == Sorted::descending) clicked_order_.reset();
  stale_ = true;
}

Sorted Browse::sorting_of(const Column& column) const {
  if (!clicked_order_ || clicked_order_->columns.front() != column.variable.column()) return Sorted::no;
  return clicked_order_->descending ? Sorted::descending : Sorted::ascending;
}

bool Browse::take_key(std::string_view key) {
  // Taken out at the start, so that other keys end the search. With "ab" gathered, "c" makes it
  // "abc" and a backspace "a".
  const std::string letters = std::exchange(gathered_, {});
  if (key == "home") {
    read_around({});
  } else if (key == "end") {
    read_last_page();
  } else if (length(key) == 1) {
    current_locator() != nullptr ? gather(concat(letters, key)) : locate(key);
  } else if (key == "backspace" && !letters.empty()) {
    gather(left(letters, length(letters) - 1));
  } else {
    // Puts the row's own value back in the locator. An Enter that ends a search goes no further; a
    // second one activates the row.
    fill_buffer();
    return (key == "enter" && !letters.empty()) || List::take_key(key);
  }
  return true;
}

void Browse::gather(std::string_view letters) {
  gathered_ = left(letters, current_locator()->picture.width());
  locate(gathered_);
}

View Browse::view_in(const Order& order) const {
  if (!range_source_) return {table_, order, filter_};
  return {table_, order, Condition{table_.matching(range_column_, range_value()), {range_value()}} && filter_,
          range_column_};
}

const std::string& Browse::located_column() const {
  // In an order by customer and date, limited to one customer, this is the date. The order must
  // have a column besides the range's.
  return *std::ranges::find_if(order_.columns, [this](const std::string& name) { return name != range_column_; });
}

const Browse::Locator* Browse::current_locator() const {
  const auto found =
      std::ranges::find(locators_, located_column(), [](const Locator& one) { return one.column.column(); });
  return found == locators_.end() ? nullptr : &*found;
}

void Browse::locate(const Value& start) {
  const bool by_text = table_.columns()[table_.column_index(located_column())].type == Value::Type::text;
  const View::Position position = {by_text ? start : Value(start.integer())};
  const View by_key = view_in(order_);
  const std::vector<View::Row> found = by_text ? by_key.from_folded(start.text(), 1) : by_key.from(position, 1);
  // With no row at or after the start, the key's order shows the end of the list. A position in
  // the key means nothing in a clicked order, so there the highlight stays.
  if (found.empty()) return clicked_order_ ? fill_buffer() : read_around(position);
  read_around(view().position_of(found.front().values), found.front().values);
}

// Among rows of equal position, `wanted` is the one to highlight.
void Browse::read_around(const View::Position& position, const Values& wanted) {
  const View rows = view();
  std::vector<View::Row> earlier = position.empty() ? std::vector<View::Row>{} : rows.before(position, page_size);
  const std::vector<View::Row> later = rows.from(position, page_size);
  // A full page is taken to mean that there are more. If exactly 100 were left, the next page
  // comes back empty and clears the flag.
  content().more_before = earlier.size() == page_size;
  content().more_after = later.size() == page_size;

  const auto exact = std::ranges::find(later, wanted, &View::Row::values);
  // With 100 earlier rows and the wanted one third among the later, this gives 102. Without later
  // rows it is one past the end, and select() brings it back to the last.
  const auto highlighted = std::ssize(earlier) + (exact == later.end() ? 0 : exact - later.begin());
  rows_ = std::move(earlier);
  rows_.insert(rows_.end(), later.begin(), later.end());
  show_rows(static_cast<int>(highlighted));
}

void Browse::read_last_page() {
  rows_ = view().before({}, page_size);
  content().more_before = rows_.size() == page_size;
  content().more_after = false;
  show_rows(static_cast<int>(rows_.size()));
}

void Browse::read_more_before() {
  // Clearing the flag first makes a repeated event harmless until the page is in. A full page had
  // set it, so rows_ has a front row.
  if (!std::exchange(content().more_before, false)) return;
  const std::vector<View::Row> page = view().before(rows_.front().position, page_size);
  content().more_before = page.size() == page_size;
  rows_.insert(rows_.begin(), page.begin(), page.end());
  show_rows(selected() + static_cast<int>(page.size()));
}

void Browse::read_more_after() {
  if (!std::exchange(content().more_after, false)) return;
  const std::vector<View::Row> page = view().after(rows_.back().position, page_size);
  content().more_after = page.size() == page_size;
  // Formats the new rows alone, where show_rows() would do the whole list again; so the revision
  // is raised by hand.
  for (const View::Row& row : page) content().rows.push_back(cells_of(row));
  rows_.insert(rows_.end(), page.begin(), page.end());
  ++content().revision;
  fill_buffer();
}

ListContent::Row Browse::cells_of(const View::Row& row) const {
  table_.fill_buffer(row.values);
  ListContent::Row cells;
  for (const Column& column : columns_) cells.push_back(cell_text(column.picture, column.variable.get()));
  return cells;
}

void Browse::show_rows(int selected) {
  std::vector<Heading> headings;
  headings.reserve(columns_.size());
  for (const Column& column : columns_) {
    headings.push_back({column.title, column.picture.is_number() && !column.number_left, sorting_of(column)});
  }
  std::vector<ListContent::Row> texts;
  texts.reserve(rows_.size());
  for (const View::Row& row : rows_) texts.push_back(cells_of(row));
  // rows_ must be in place by now: show() ends in fill_buffer(), which looks up the selected row
  // there.
  show(std::move(headings), std::move(texts), selected);
}

}  // namespace quor
