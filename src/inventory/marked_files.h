#pragma once

#include "platform/system/paths.h"
#include "platform/ui/queue_list.h"

namespace quor {

// What stands before the last separator of a folder followed by a mask; "." when nothing does.
std::string folder_part(std::string_view pattern);

// The list "?QDI" of a window that works through all the files of a folder, or through the marked ones.
// Declare one as a member of that window.
class MarkedFiles {
 public:
  enum class Scope : std::uint8_t { all, marked };

  struct Headings {
    std::string name = "Nombre";
    std::string short_name;
    std::string date = "Fecha";
    std::string time = "Hora";
  };

  // `status` is the window's progress text.
  MarkedFiles(WindowManager& owner, Text<255>& status) : list_(owner, files_), status_(status) {}

  Control list(Headings headings);
  // From "Desmarcar" to "Todos", hidden while the list is empty.
  Control buttons(const std::function<void(Scope)>& run);
  // The controls that rights govern, in a window whose folder entry has this name.
  static std::vector<std::string> rights_list(std::string folder_entry);

  // The new rows are unmarked. Not before the window's opened().
  void fill(std::vector<FolderEntry> entries);

  // What the list shows, the files and folders that the mask let through.
  std::vector<FolderEntry> listed() const { return {files_.begin(), files_.end()}; }
  // Hands over the name of each file in the scope, with progress. A run over the marked ones clears their marks.
  void process(Scope scope, const std::function<void(const std::string& name)>& take);
  // " Procesados 3 de 20", during process().
  std::string tally() const { return concat(" Procesados ", processed_, " de ", files_.size()); }

 private:
  struct File : FolderEntry {
    bool marca = false;
  };

  std::vector<File> files_;
  QueueList<File> list_;
  Text<255>& status_;
  std::int64_t processed_ = 0;
};

}  // namespace quor
