#pragma once

#include <map>
#include <set>

#include "platform/ui/record_editor.h"

namespace quor {

// The rows of a table that a window has shown, with what the user has made of them. A row that holds nothing
// but its key is as good as none: a missing row reads so, and one that is left so is deleted.
template <class Record>
class Drafts {
 public:
  // `name_of` gives one text for all the spellings of a row's key.
  explicit Drafts(std::string (*name_of)(const Record&)) : name_of_(name_of) {}

  // `key` holds nothing else.
  Record get(const Record& key) {
    auto known = drafts_.find(name_of_(key));
    if (known == drafts_.end()) {
      const Values read = stored(table_.values(key));
      known = drafts_.emplace(name_of_(key), Draft{read, read}).first;
    }
    return table_.record(known->second.typed);
  }

  void keep(const Record& row) {
    if (const auto known = drafts_.find(name_of_(row)); known != drafts_.end())
      known->second.typed = table_.values(row);
  }

  std::vector<Record> edited() const {
    std::vector<Record> rows;
    for (const auto& [name, draft] : drafts_) {
      if (draft.typed != draft.read) rows.push_back(table_.record(draft.typed));
    }
    return rows;
  }

  // Only the edited rows. Throws `row_changed` for one that is no longer as it was read.
  void write() const {
    for (const auto& [name, draft] : drafts_) {
      if (draft.typed == draft.read) continue;
      table_.try_add(table_.record(key_of(draft.read)));
      table_.update_row(draft.read, draft.typed);
      if (draft.typed == key_of(draft.typed)) table_.delete_row(draft.typed);
    }
  }

  void take_in_others_changes() {
    for (auto& [name, draft] : drafts_) {
      const Values current = stored(key_of(draft.read));
      if (meets_in_a_column(draft, current)) contested_.insert(name);
      draft = {current, merged(draft.read, draft.typed, current)};
    }
  }

  // The rows in which a refused change met another user's, and that still hold the user's values.
  std::vector<std::string> contested() const {
    std::vector<std::string> names;
    for (const std::string& name : contested_) {
      const Draft& draft = drafts_.at(name);
      if (draft.typed != draft.read) names.push_back(replace_all(name, "\n", " "));
    }
    return names;
  }
  // The user keeps his values.
  void overrule() { contested_.clear(); }

 private:
  struct Draft {
    Values read;
    Values typed;
  };

  Values stored(const Values& key) const { return table_.reread(key).value_or(key); }

  static bool meets_in_a_column(const Draft& draft, const Values& current) {
    for (std::size_t at = 0; at < current.size(); ++at) {
      const Value& read = draft.read[at];
      if (draft.typed[at] != read && current[at] != read && draft.typed[at] != current[at]) return true;
    }
    return false;
  }

  Values key_of(const Values& row) const {
    Values key = table_.values({});
    for (const std::string& column : table_.identity()) {
      const std::size_t at = table_.column_index(column);
      key[at] = row[at];
    }
    return key;
  }

  const Table<Record>& table_ = Record::table;
  std::string (*name_of_)(const Record&);
  std::map<std::string, Draft> drafts_;
  std::set<std::string> contested_;
};

}  // namespace quor
