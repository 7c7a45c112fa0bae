#pragma once

#include "frame/window_procedure.h"
#include "platform/system/files.h"

namespace quor {

// A window in which the user names a text file. Its button imports the file once, and the window closes.
class ImportWindow : public WindowProcedure {
 public:
  struct Look {
    std::string title;
    std::string prompt;
    FileMask mask;
    std::string action = "Generar";
    std::size_t line_width = LineReader::widest_line;
  };

 protected:
  ImportWindow(std::string name, Look look, SqlBox box = {})
      : WindowProcedure(std::move(name), box), look_(std::move(look)) {}

  // What stands above the file's name.
  virtual Control heading() = 0;
  virtual void import_text(LineReader& text) = 0;

 private:
  Window layout() final;
  std::vector<std::string> rights_list() const final { return {"?LookupFile", "?InputFileName", "?Close", "?Button2"}; }
  void locate_file() const;
  void import_file();

  Look look_;
};

}  // namespace quor
