#include "desktop/field_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolTip>

#include "desktop/dragging.h"
#include "desktop/look.h"

namespace quor {
namespace {

using enum Event::Type;

// As wide as its picture, up to what a form has room for; it grows with the window until the picture fits.
template <class Widget>
class PictureWide : public Widget {
 public:
  explicit PictureWide(const Picture& picture) : characters_(picture.width()) {
    this->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    this->setMaximumWidth(room_for(characters_));
  }

  QSize sizeHint() const override { return at_most(50); }
  QSize minimumSizeHint() const override { return at_most(20); }

 private:
  int room_for(std::size_t characters) const { return width_of(*this, characters) + this->fontMetrics().height(); }
  QSize at_most(std::size_t most) const { return {room_for(std::min(characters_, most)), Widget::sizeHint().height()}; }

  std::size_t characters_;
};

class LabelView : public ControlView {
 public:
  LabelView(Control& control, EventSink& sink) : ControlView(control, sink) { label_->setTextFormat(Qt::PlainText); }

 private:
  void show_content() override { label_->setText(qstring(control().text)); }

  QLabel* label_ = own(new QLabel);
};

// Takes the room of its text; one that lacks the room ends in "…" and shows the rest as a tip.
class ElidedLabel : public QLabel {
 public:
  QSize sizeHint() const override { return at_most(60); }
  QSize minimumSizeHint() const override { return at_most(8); }

  // `cut_from`: the longer text that `text` was cut from, if any.
  void set_whole_text(const QString& text, const QString& cut_from = {}) {
    cut_from_ = cut_from;
    if (std::exchange(whole_, text) != text) updateGeometry();
    elide();
  }

 private:
  QSize at_most(std::size_t characters) const {
    const int width = std::min(fontMetrics().horizontalAdvance(whole_) + 2, width_of(*this, characters));
    return {width, fontMetrics().height()};
  }

  void resizeEvent(QResizeEvent* /*event*/) override { elide(); }

  void elide() {
    setText(fontMetrics().elidedText(whole_, Qt::ElideRight, width()));
    const QString& tip = cut_from_.isEmpty() ? whole_ : cut_from_;
    setToolTip(text() == whole_ && cut_from_.isEmpty() ? QString() : tip.toHtmlEscaped());
  }

  QString whole_;
  QString cut_from_;
};

class DisplayView : public ControlView {
 public:
  DisplayView(Control& control, EventSink& sink) : ControlView(control, sink) {
    add_prompt();
    label_->setTextFormat(Qt::PlainText);
    label_->setForegroundRole(QPalette::Link);
  }

 private:
  void show_content() override {
    label_->set_whole_text(qstring(control().value).simplified(), qstring(control().whole_value));
  }

  ElidedLabel* label_ = own(new ElidedLabel);
};

class ProgressView : public ControlView {
 public:
  using ControlView::ControlView;

 private:
  void show_content() override {
    bar_->setValue(static_cast<int>(std::clamp<std::int64_t>(to_integer(control().value), 0, 100)));
  }

  QProgressBar* bar_ = own(new QProgressBar);
};

// How long an edit may make a text. One that came in wider than its picture keeps that room until it fits.
class Room {
 public:
  explicit Room(std::size_t width) : width_(width), room_(width) {}

  void make_for(std::string_view text) { room_ = std::max(width_, length(text)); }

  // The characters of an edited text that don't fit. The user is told of any.
  std::size_t excess_of(std::string_view text, QWidget& widget) {
    const std::size_t wanted = length(text);
    if (wanted <= width_) room_ = width_;
    if (wanted <= room_) return 0;
    QToolTip::showText(widget.mapToGlobal(widget.rect().bottomLeft()), qstring(refusal()), &widget);
    return wanted - room_;
  }

 private:
  // The room that a wider text keeps is no limit of the field's, and so not one to name.
  std::string refusal() const {
    if (room_ == width_) return no_room_message(width_);
    return concat(no_room_message(width_), ": este texto ya tiene más, y no puede crecer");
  }

  std::size_t width_;
  std::size_t room_;
};

// Refuses an edit that doesn't fit, whole.
class RoomValidator : public QValidator {
 public:
  RoomValidator(Room& room, QLineEdit& edit) : QValidator(&edit), room_(room), edit_(edit) {}

  State validate(QString& input, int& /*position*/) const override {
    return room_.excess_of(input.toStdString(), edit_) == 0 ? Acceptable : Invalid;
  }

 private:
  Room& room_;
  QLineEdit& edit_;
};

class EntryView : public ControlView {
 public:
  EntryView(Control& control, EventSink& sink) : ControlView(control, sink) {
    add_prompt();
    if (!control.picture.is_number()) edit_->setValidator(new RoomValidator(room_, *edit_));
    if (control.picture.is_number()) edit_->setAlignment(Qt::AlignRight);
    QObject::connect(edit_, &QLineEdit::textEdited, [this] { touch(); });
    accept_dropped_rows(*edit_, control, [this](const std::string& row) { send(accepted, row); });
  }

  void focus() override {
    ControlView::focus();
    edit_->selectAll();
  }

 private:
  void show_content() override {
    edit_->setReadOnly(control().read_only);
    if (touched() || typed_text() == control().value) return;
    room_.make_for(control().value);
    edit_->setText(qstring(control().value));
    edit_->setCursorPosition(0);
    if (edit_->hasFocus()) edit_->selectAll();
  }

  std::string typed_text() const override { return edit_->text().toStdString(); }

  QLineEdit* edit_ = own(new PictureWide<QLineEdit>(control().picture));
  Room room_{control().picture.width()};
};

// Takes every key, since a number that lost one would be another number. The window manager judges the whole.
class Spin : public QSpinBox {
 public:
  Spin(const Handler& typed, Handler stepped) : stepped_(std::move(stepped)) {
    connect(lineEdit(), &QLineEdit::textEdited, typed);
  }

  void stepBy(int steps) override {
    QSpinBox::stepBy(steps);
    stepped_();
  }

 private:
  QValidator::State validate(QString& input, int& position) const override {
    QString judged = input;
    int cursor = position;
    const bool good = QSpinBox::validate(judged, cursor) == QValidator::Acceptable && judged == input;
    return good ? QValidator::Acceptable : QValidator::Intermediate;
  }
  void fixup(QString& /*input*/) const override {}

  Handler stepped_;
};

class SpinView : public ControlView {
 public:
  SpinView(Control& control, EventSink& sink) : ControlView(control, sink) {
    add_prompt();
    spin_->setRange(control.lowest, control.highest);
    spin_->setAlignment(Qt::AlignRight);
    spin_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  void focus() override {
    ControlView::focus();
    spin_->selectAll();
  }

 private:
  void show_content() override {
    const QSignalBlocker quietly(spin_);
    spin_->setReadOnly(control().read_only);
    if (!touched()) spin_->setValue(static_cast<int>(to_integer(control().value)));
  }

  // The window follows each step; the control is accepted when it is left.
  void take_step() {
    touch();
    commit(edited);
    touch();
  }

  std::string typed_text() const override { return spin_->cleanText().toStdString(); }

  QSpinBox* spin_ = own(new Spin([this] { touch(); }, [this] { take_step(); }));
};

// A text as its record holds it, each line with the end that it came with, while a box shows every end as a break.
class HeldText {
 public:
  explicit HeldText(std::string text = {}) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  QString shown() const { return qstring(text_).replace("\r\n", "\n").replace('\r', '\n'); }

  // The text with what the box shows from `from` to `to` in place of `added`, whose breaks end as a record's lines do.
  std::string replaced(qsizetype from, qsizetype to, const QString& added) const {
    const std::size_t start = offset_of(from);
    return concat(std::string_view(text_).substr(0, start), replace_all(added.toStdString(), "\n", crlf),
                  std::string_view(text_).substr(std::max(start, offset_of(to))));
  }

 private:
  std::size_t offset_of(qsizetype position) const {
    std::size_t at = 0;
    for (; at < text_.size() && position > 0; at += bytes_at(at)) position -= positions_at(at);
    return at;
  }

  // A line end is one position in the box, a character outside the basic plane two.
  std::size_t bytes_at(std::size_t at) const {
    if (std::string_view(text_).substr(at).starts_with(crlf)) return crlf.size();
    const auto lead = static_cast<unsigned char>(text_[at]);
    return lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  }
  qsizetype positions_at(std::size_t at) const { return static_cast<unsigned char>(text_[at]) >= 0xf0 ? 2 : 1; }

  std::string text_;
};

bool breaks_line(QChar letter) {
  return letter == '\n' || letter == QChar::ParagraphSeparator || letter == QChar::LineSeparator;
}

// What a key would put in a text: a letter, or a line break.
QString added_by(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return "\n";
  const bool command = key.modifiers().testFlag(Qt::ControlModifier) && !key.modifiers().testFlag(Qt::AltModifier);
  const QString text = key.text();
  return !command && !text.isEmpty() && text.front().isPrint() ? text : QString();
}

// Code gets the room of an editor; a remark, a few lines. What doesn't fit never goes in, so that undoing an edit
// takes back no more than the edit: `room_for` tells how much of a text put in place of the selection fits.
class TextBox : public QPlainTextEdit {
 public:
  TextBox(bool for_code, std::function<qsizetype(const QString&)> room_for)
      : for_code_(for_code), room_for_(std::move(room_for)) {
    setTabChangesFocus(true);
    if (for_code) setLineWrapMode(NoWrap);
  }

  QSize sizeHint() const override { return room_for(for_code_ ? 90 : 50, for_code_ ? 24 : 5); }
  QSize minimumSizeHint() const override { return room_for(20, 3); }

  // The text as shown, each break a '\n'.
  QString shown() const {
    QString text = document()->toRawText();
    for (QChar& letter : text) letter = breaks_line(letter) ? QChar('\n') : letter;
    return text;
  }

 private:
  QSize room_for(std::size_t characters, int lines) const {
    return {width_of(*this, characters), lines * fontMetrics().lineSpacing()};
  }

  void keyPressEvent(QKeyEvent* event) override {
    const QString added = added_by(*event);
    if (added.isEmpty() || room_for_(added) == added.size()) QPlainTextEdit::keyPressEvent(event);
  }

  // What is pasted or dropped goes in as far as it fits.
  void insertFromMimeData(const QMimeData* source) override {
    QString added = source->text().replace("\r\n", "\n").replace('\r', '\n');
    added.truncate(room_for_(added));
    if (added.isEmpty()) return;
    QMimeData fitting;
    fitting.setText(added);
    QPlainTextEdit::insertFromMimeData(&fitting);
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    const QString added = event->commitString();
    if (added.isEmpty() || room_for_(added) == added.size()) return QPlainTextEdit::inputMethodEvent(event);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
  }

  bool for_code_;
  std::function<qsizetype(const QString&)> room_for_;
};

class TextBoxView : public ControlView {
 public:
  TextBoxView(Control& control, EventSink& sink) : ControlView(control, sink) {
    add_prompt();
    QObject::connect(box_->document(), &QTextDocument::contentsChange,
                     [this](int position, int removed, int added) { follow(position, removed, added); });
    QObject::connect(box_, &QPlainTextEdit::textChanged, [this] {
      touch();
      take_step();
    });
  }

 private:
  void show_content() override {
    const QSignalBlocker quietly(box_);
    box_->setReadOnly(control().read_only);
    if (touched() || clip(typed_text()) == clip(control().value)) return;
    held_ = HeldText(control().value);
    const QScopedValueRollback showing(showing_, true);
    box_->setPlainText(held_.shown());
    steps_ = {held_.text()};
    room_.make_for(typed_text());
  }

  std::string typed_text() const override { return held_.text(); }

  // Brings the held text up to the box's after an edit. Qt may name a wider stretch than the edit changed.
  void follow(qsizetype from, qsizetype removed, qsizetype added) {
    if (showing_) return;
    const QString before = held_.shown();
    const QString now = box_->shown();
    qsizetype old_end = std::min(from + removed, before.size());
    qsizetype new_end = std::min(from + added, now.size());
    if (from > std::min(old_end, new_end) || before.size() - old_end != now.size() - new_end) {
      from = 0, old_end = before.size(), new_end = now.size();
    }
    for (; from < old_end && from < new_end && before[from] == now[from]; ++from) {
    }
    for (; old_end > from && new_end > from && before[old_end - 1] == now[new_end - 1]; --old_end, --new_end) {
    }
    held_ = HeldText(held_.replaced(from, old_end, now.mid(from, new_end - from)));
  }

  // The held text at each step of the box's undoing, so that undoing brings back the line ends that were there.
  void take_step() {
    const QTextDocument& document = *box_->document();
    const auto step = static_cast<std::size_t>(document.availableUndoSteps());
    steps_.resize(std::max(steps_.size(), step + 1));
    if (document.availableRedoSteps() == 0) steps_.resize(step + 1);
    if (HeldText earlier(steps_[step]); earlier.shown() == box_->shown()) held_ = std::move(earlier);
    steps_[step] = held_.text();
  }

  // From the end of `added`, so that the text that was there stays whole.
  qsizetype room_for(const QString& added) {
    const QTextCursor cursor = box_->textCursor();
    const std::string wanted = held_.replaced(cursor.selectionStart(), cursor.selectionEnd(), added);
    auto excess = static_cast<std::ptrdiff_t>(room_.excess_of(wanted, *box_));
    qsizetype fits = added.size();
    while (excess > 0 && fits > 0) {
      if (added[--fits].isLowSurrogate() && fits > 0) --fits;
      excess -= added[fits] == '\n' ? std::ssize(crlf) : 1;
    }
    return fits;
  }

  HeldText held_;
  std::vector<std::string> steps_;
  bool showing_ = false;
  TextBox* box_ = own(new TextBox(control().monospaced, [this](const QString& added) { return room_for(added); }));
  Room room_{control().picture.width()};
};

class CheckView : public ControlView {
 public:
  CheckView(Control& control, EventSink& sink) : ControlView(control, sink) {
    QObject::connect(box_, &QCheckBox::clicked, [this](bool ticked) { send(accepted, ticked ? "1" : "0"); });
  }

 private:
  void show_content() override {
    box_->setText(qstring(trim(control().text)));
    box_->setChecked(control().value == "1");
  }

  QCheckBox* box_ = own(new QCheckBox);
};

class DropListView : public ControlView {
 public:
  DropListView(Control& control, EventSink& sink) : ControlView(control, sink) {
    add_prompt();
    box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    box_->setMaxVisibleItems(20);
    QObject::connect(box_, &QComboBox::textActivated,
                     [this](const QString& item) { send(accepted, item.toStdString()); });
  }

 private:
  void show_content() override {
    if (items_ != control().choices) {
      items_ = control().choices;
      box_->clear();
      for (const Choice& item : items_) box_->addItem(qstring(item.text));
    }
    const int index = box_->findText(qstring(control().value));
    box_->setPlaceholderText(index < 0 ? qstring(control().value) : QString());
    box_->setCurrentIndex(index);
  }

  QComboBox* box_ = own(new QComboBox);
  std::vector<Choice> items_;
};

class OptionView : public ControlView {
 public:
  OptionView(Control& control, EventSink& sink) : ControlView(control, sink) {
    add_prompt();
    auto* layout = new QHBoxLayout(box_);
    layout->setContentsMargins({});
    for (const Choice& item : control.choices) {
      auto* radio = radios_.emplace_back(new QRadioButton(qstring(item.text)));
      layout->addWidget(radio);
      QObject::connect(radio, &QRadioButton::clicked, [this, text = item.text] { send(accepted, text); });
    }
    layout->addStretch();
    box_->setFocusProxy(radios_.at(0));
  }

 private:
  void show_content() override {
    for (QRadioButton* radio : radios_) {
      radio->setAutoExclusive(false);  // or the last one checked could not be cleared
      radio->setChecked(radio->text() == qstring(control().value));
      radio->setAutoExclusive(true);
    }
  }

  QWidget* box_ = own(new QWidget);
  std::vector<QRadioButton*> radios_;
};

class ButtonView : public ControlView {
 public:
  ButtonView(Control& control, EventSink& sink) : ControlView(control, sink) {
    button_->setIcon(icon_for(control.icon));
    button_->setAutoDefault(false);
    button_->setDefault(control.role == Role::accept);
    button_->setFocusPolicy(Qt::TabFocus);  // a click must not leave the entry before the button has had its say
    if (control.text == "...") button_->setFixedWidth(width_of(*button_, 3));
    QObject::connect(button_, &QPushButton::clicked, [this] { send(pressed); });
  }

 private:
  void show_content() override { button_->setText(qstring(trim(control().text))); }

  QPushButton* button_ = own(new QPushButton);
};

}  // namespace

std::unique_ptr<ControlView> make_field_view(Control& control, EventSink& sink) {
  switch (control.kind) {
    case Kind::display: return std::make_unique<DisplayView>(control, sink);
    case Kind::progress: return std::make_unique<ProgressView>(control, sink);
    case Kind::entry: return std::make_unique<EntryView>(control, sink);
    case Kind::spin: return std::make_unique<SpinView>(control, sink);
    case Kind::text_box: return std::make_unique<TextBoxView>(control, sink);
    case Kind::check: return std::make_unique<CheckView>(control, sink);
    case Kind::drop_list: return std::make_unique<DropListView>(control, sink);
    case Kind::option: return std::make_unique<OptionView>(control, sink);
    case Kind::button: return std::make_unique<ButtonView>(control, sink);
    default: return std::make_unique<LabelView>(control, sink);
  }
}

}  // namespace quor
