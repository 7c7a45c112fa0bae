#pragma once

#include <QLabel>

#include "platform/ui/screen.h"

namespace quor {

// Where the views of one window send what the user does.
class EventSink {
 public:
  virtual void post(Event event) = 0;
  // Posts what has been typed and not yet sent, as `type`.
  virtual void commit_edits(Event::Type type) = 0;

 protected:
  ~EventSink() = default;
};

// The widgets of one control. They belong to their Qt parents.
class ControlView {
 public:
  ControlView(Control& control, EventSink& sink) : control_(control), sink_(sink) {}
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;
  virtual ~ControlView() = default;

  Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }
  // Null for a control that has none.
  QLabel* prompt() const { return prompt_; }

  // Makes the widgets show the control as it is now.
  void refresh();
  virtual void focus() { widget_->setFocus(Qt::TabFocusReason); }
  // A key, a button or a double click is about to act on what the window shows.
  virtual void before_command() {}

  // A key went to the widget that changes its text, if only to the same text.
  void touch() { touched_ = true; }
  void commit(Event::Type type);

 protected:
  template <class Widget>
  Widget* own(Widget* widget) {
    adopt(widget);
    return widget;
  }
  void add_prompt();

  virtual void show_content() = 0;
  virtual void show_state();
  virtual std::string typed_text() const { return {}; }
  bool touched() const { return touched_; }
  // Sends what is being typed elsewhere, and then the event.
  void send(Event::Type type, std::string text = {}, int row = 0);

 private:
  void adopt(QWidget* widget);

  Control& control_;
  EventSink& sink_;
  QWidget* widget_ = nullptr;
  QLabel* prompt_ = nullptr;
  bool touched_ = false;
  bool refreshing_ = false;
};

}  // namespace quor
