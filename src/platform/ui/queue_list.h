#pragma once

#include "platform/ui/list.h"

namespace quor {

// A list over rows in memory. Call refresh() after changing them outside a button's handler.
template <class Row>
class QueueList : public List {
 public:
  struct Column {
    // `source` is a member of Row, or a function of one.
    template <class Source>
    Column(std::string heading, Source source, Picture shown_as, Colour when_selected = {})
        : title(std::move(heading)),
          value([source](const Row& row) { return Value(std::invoke(source, row)); }),
          picture(shown_as),
          selected_text(when_selected) {}

    std::string title;
    std::function<Value(const Row&)> value;
    Picture picture;
    Colour selected_text;
  };

  QueueList(WindowManager& owner, std::vector<Row>& rows) : List(owner), rows_(rows) {}

  Control list(std::string name, std::vector<Column> columns) {
    columns_ = std::move(columns);
    return make_control(std::move(name));
  }

  // Gives each row its colours and its level in a tree.
  void set_look(std::function<RowLook(const Row&)> look) { look_ = std::move(look); }

  // Highlights the first row that passes the test.
  void go_to(const std::predicate<Row> auto& test) {
    select(static_cast<int>(std::ranges::find_if(rows_, test) - rows_.begin()));
  }

  // Null when the list is empty.
  Row* highlighted() const {
    const auto at = static_cast<std::size_t>(selected());
    return at < rows_.size() ? &rows_[at] : nullptr;
  }

  void refresh() override {
    std::vector<Heading> headings;
    headings.reserve(columns_.size());
    for (const Column& column : columns_) {
      headings.push_back({column.title, column.picture.is_number(), Sorted::no, column.selected_text});
    }
    std::vector<ListContent::Row> texts;
    std::vector<RowLook> looks;
    for (const Row& row : rows_) {
      ListContent::Row& cells = texts.emplace_back();
      for (const Column& column : columns_) cells.push_back(cell_text(column.picture, column.value(row)));
      if (look_) looks.push_back(look_(row));
    }
    show(std::move(headings), std::move(texts), selected(), std::move(looks));
  }

 private:
  void keep_up() override {
    if (content().revision == 0 || content().rows.size() != rows_.size()) refresh();
  }

  std::vector<Row>& rows_;
  std::vector<Column> columns_;
  std::function<RowLook(const Row&)> look_;
};

}  // namespace quor
