#pragma once

#include "platform/ui/window_manager.h"

namespace quor {

// What stands behind a list control. Declare one as a member of its window, a parent before its children.
class List {
 public:
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  virtual ~List() = default;

  // Reads the rows again and keeps the highlight where it can. The window does this after every button.
  virtual void refresh() = 0;

  bool empty() const { return content().rows.empty(); }
  int size() const { return static_cast<int>(content().rows.size()); }
  int selected() const { return content().selected; }
  void select(int row);
  // Selects it as the user would.
  void highlight(int row);

  // Runs when the user highlights another row.
  void on_select(Handler action) { on_select_ = std::move(action); }
  // Runs on a double click or Enter.
  void on_activate(Handler action) { on_activate_ = std::move(action); }

  // Offers a button in the list's popup menu, and presses it on `key`. "enter" includes the double click.
  void offer(std::string button, std::string key);
  void remove_popup() { has_popup_ = false; }

 protected:
  explicit List(WindowManager& owner);

  Control make_control(std::string name);
  ListContent& content() { return control_->content; }
  const ListContent& content() const { return control_->content; }
  void show(std::vector<Heading> headings, std::vector<ListContent::Row> rows, int selected,
            std::vector<RowLook> looks = {});

  // Puts the highlighted row where called procedures look for it.
  virtual void fill_buffer() {}
  // Reads the rows if they were never read, or if what they depend on has changed.
  virtual void keep_up() = 0;
  virtual void take(const Event& event);
  virtual bool take_key(std::string_view key);

 private:
  friend class WindowManager;

  struct Offer {
    std::string button;
    std::string key;
  };

  void attach(Control& control) { control_ = &control; }
  void choose_from_popup();

  WindowManager& owner_;
  Control* control_ = nullptr;
  Handler on_select_;
  Handler on_activate_;
  std::vector<Offer> offers_;
  bool has_popup_ = true;
};

// A cell holds one line.
std::string cell_text(const Picture& picture, const Value& value);

}  // namespace quor
