#pragma once

#include "platform/ui/queue_list.h"

namespace quor {

// Shows a text file in a list, and searches and prints it.
class TextViewer {
 public:
  explicit TextViewer(WindowManager& owner) : list_(owner, lines_) {}

  Control list(std::string name);
  // Offers a button in the list's popup menu.
  void offer(std::string button, std::string key) { list_.offer(std::move(button), std::move(key)); }

  // Throws FileError, and no file is shown then.
  void show(const std::string& path);
  bool shows_file() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // Asks what to look for, and highlights the next line that has it. The highlighted line counts, unless the same
  // search has just found it.
  void search();
  void print() const;

  struct Search {
    std::string text;
    bool exact_case = false;
    bool upwards = false;
  };

 private:
  std::optional<int> find_from(int line) const;

  std::string path_;
  std::vector<std::string> lines_;
  QueueList<std::string> list_;
  Search search_;
  std::optional<int> found_;
};

}  // namespace quor
