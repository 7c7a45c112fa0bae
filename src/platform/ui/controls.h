// The words in which a layout is written. A control without a name of its own is named "?" and its variable.
#pragma once

#include "platform/ui/window.h"

namespace quor {

// One below the other, with their prompts aligned.
Control stack(std::vector<Control> controls);
// Side by side. The prompt of the first aligns with those above and below.
Control row(std::vector<Control> controls);
Control group(std::string title, std::vector<Control> controls);
Control sheet(std::vector<Control> tabs);
Control tab(std::string title, std::vector<Control> controls);
// Buttons one below the other, all as wide as the widest. Those of a row among them are taken out of it.
Control button_column(std::vector<Control> buttons);
// Pushes the rest of its row to the right.
Control spacer();

Control label(std::string text);
// Shown, not edited. The prompt may be empty.
Control display(std::string prompt, Variable variable, Picture picture);
// The variable holds a percentage.
Control progress(Variable variable);
// A printed page, which must outlive the control.
Control page_view(std::string name, const ZoomedPage& page);

Control entry(std::string prompt, Variable variable, Picture picture);
Control spin(std::string prompt, Variable variable, int lowest, int highest);
// Several lines, stored with CR LF. The picture gives the most characters.
Control text_box(std::string prompt, Variable variable, Picture picture);
// Stores 1 or 0.
Control check(std::string text, Variable variable);
Control drop_list(std::string prompt, Variable variable, std::vector<Choice> items);
// Radio buttons.
Control option(std::string title, Variable variable, std::vector<Choice> items);
// From "a|b|c".
std::vector<Choice> choices(std::string_view items);

Control button(std::string text, std::string name, Handler action);
// The "..." beside an entry.
Control lookup_button(std::string name, Handler action);
// Closes its window, cancelled.
Control cancel_button(std::string text = "Cancelar", std::string name = "?Cancel");
Control close_button(std::string name = "?Close");

}  // namespace quor
