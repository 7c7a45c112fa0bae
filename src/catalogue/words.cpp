/*
 * Looks up stored words and imports new ones from a text. The import reads the stored words of the
 * kind once, then WordWriter splits each line at its commas, drops what is known, and stores the
 * rest in batches. A batch that fails as a whole is tried again word by word, so that one refused
 * word doesn't cost the others. All of it runs inside one outer transaction, the deletion of the
 * old words included.
 */
#include "catalogue/words.h"

#include <unordered_set>

#include "frame/process_log.h"
#include "platform/suite/tables/catalogue.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

std::unordered_set<std::string> stored_words(std::string_view kind) {
  const Result found = run_sql("SELECT PALABRA FROM DKCT WHERE TIPO = ?", {kind});
  std::unordered_set<std::string> words(found.rows.size());
  for (const Values& row : found.rows) words.emplace(clip(row[0].text()));
  return words;
}

bool add_or_log(const Dkct& word) {
  try {
    Dkct::table.add(word);
    return true;
  } catch (const DatabaseError& error) {
    log_line(concat(" Palabra No creada  ", word.palabra, " : ", error.driver_message()));
    return false;
  }
}

// False means that the batch was not committed, and the caller may add its words singly. An empty
// batch succeeds, so flushing with nothing gathered does no harm.
bool add_all_or_none(const std::vector<Dkct>& words) {
  Transaction attempt;
  try {
    if (Dkct::table.add_all(words) < words.size()) return false;
  } catch (const DatabaseError&) {
    return false;
  }
  attempt.commit();
  return true;
}

// Gathers words, to store them many at a time. A trace tells of each word in its turn, so it gathers none.
class WordWriter {
 public:
  WordWriter(const WordImport& options, std::unordered_set<std::string> known)
      : options_(options), known_(std::move(known)) {}

  // Every comma separates: o_buscagr would drop the words behind a stray parenthesis.
  void add_line(std::string_view line) {
    const std::vector<std::string> items = split(line, ",");
    if (options_.trace) {
      log_line(concat(" Int:Line ", line));
      log_line(concat(" FUNCION (", line, ')'));
      log_line(concat(" Records(Glo:qtx) ", items.size()));
    }
    for (int number = 0; const std::string& item : items) add(++number, trim(item));
  }

  void flush() {
    // If one word in a batch of 4096 is refused, the batch fails, each word is tried alone, and
    // the log names the one that was refused.
    if (!add_all_or_none(gathered_)) std::ranges::for_each(gathered_, add_or_log);
    gathered_.clear();
  }

 private:
  static constexpr std::size_t most_gathered = 4096;

  void add(int number, std::string_view item) {
    Dkct word{.palabra = item, .tipo = options_.kind, .explicacion = item};
    // "a,,b" gives three items: the empty second is skipped but still counted, so the trace calls
    // "b" number 3.
    if (word.palabra.empty()) return;
    // Asks with the text that the record holds, not with the item, since the record is what would
    // be stored.
    if (known_.contains(word.palabra.str())) {
      log_line(concat(" Palabra Ya existe  ", word.palabra));
    } else if (!options_.trace) {
      gathered_.push_back(std::move(word));
      if (gathered_.size() == most_gathered) flush();
    } else if (add_or_log(word)) {
      log_line(concat(" qtx# ", number, " Palabra cREADA ", word.palabra));
    }
  }

  // Only a reference: the options must outlive the writer.
  const WordImport& options_;
  std::unordered_set<std::string> known_;
  std::vector<Dkct> gathered_;
};

}  // namespace

WordKind word_kind(std::string_view code) {
  for (const WordKind& kind : {keywords, connectors}) {
    if (same_name(kind.code, code)) return kind;
  }
  return {};
}

bool has_words(std::string_view kind) {
  return !run_sql("SELECT 1 FROM DKCT WHERE TIPO = ? LIMIT 1", {kind}).rows.empty();
}

bool word_exists(std::string_view kind, std::string_view word) {
  const Result alike = run_sql("SELECT PALABRA FROM DKCT WHERE TIPO = ? AND RTRIM(PALABRA) = ?", {kind, clip(word)});
  // The database may match more loosely than the rule that letter case counts, so its rows are
  // compared again here.
  return std::ranges::any_of(alike.rows, [word](const Values& row) { return clip(row[0].text()) == clip(word); });
}

void import_words(LineReader& text, const WordImport& options) {
  // Begun before the deletion, so that the old words come back if the commit fails.
  Replacement replacement;
  if (options.old_words == OldWords::erase) run_sql("DELETE FROM DKCT WHERE TIPO = ?", {options.kind});
  // Read after the deletion, so that erased words don't count as known and can be added again.
  WordWriter writer(options, stored_words(options.kind));
  while (const auto line = text.next()) {
    for (const std::string& part : split(*line, "\r")) {  // a lone CR ends a line too, as old editors wrote them
      if (!blank(part)) writer.add_line(clip(part));
    }
    WindowManager::redisplay();
  }
  // Stores the last batch, which seldom reaches the full size, and must come before the commit.
  writer.flush();
  if (!replacement.commit()) log_line(" Ninguna palabra creada: quedan las de antes");
}

}  // namespace quor
