#include "inventory/data_values.h"

#include <array>
#include <deque>
#include <functional>
#include <unordered_map>

#include "inventory/comparison.h"

namespace quor {

namespace {

// Finds in one pass over a text every one of many words that it holds anywhere, so that a module is read once for all
// of its variables.
class WordFinder {
 public:
  explicit WordFinder(const std::vector<std::string>& words) {
    add_node();
    for (std::size_t number = 0; number < words.size(); ++number) {
      std::size_t node = 0;
      for (const char byte : words[number]) {
        const std::size_t next = step(node, byte);
        node = next != 0 ? next : grow(node, byte);
      }
      word_[node] = static_cast<std::ptrdiff_t>(number);
    }
    link_suffixes();
  }

  // Each word that `text` holds, once for each place where it ends.
  void find_in(std::string_view text, const std::function<void(std::size_t)>& found) const {
    std::size_t node = 0;
    for (const char byte : text) {
      while (node != 0 && step(node, byte) == 0) node = fail_[node];
      node = step(node, byte);
      for (std::size_t ending = word_[node] >= 0 ? node : shorter_[node]; ending != 0; ending = shorter_[ending]) {
        found(static_cast<std::size_t>(word_[ending]));
      }
    }
  }

 private:
  static std::uint64_t edge(std::size_t node, char byte) { return node << 8U | static_cast<unsigned char>(byte); }
  std::size_t step(std::size_t node, char byte) const {
    if (node == 0) return from_root_[static_cast<unsigned char>(byte)];  // where most bytes of a line are read
    const auto found = edges_.find(edge(node, byte));
    return found == edges_.end() ? 0 : found->second;
  }
  std::size_t add_node() {
    fail_.push_back(0);
    shorter_.push_back(0);
    word_.push_back(-1);
    children_.emplace_back();
    return word_.size() - 1;
  }
  std::size_t grow(std::size_t node, char byte) {
    const std::size_t child = add_node();
    edges_.emplace(edge(node, byte), child);
    if (node == 0) from_root_[static_cast<unsigned char>(byte)] = child;
    children_[node].emplace_back(byte, child);
    return child;
  }
  // Breadth first, so that every shorter suffix is linked before the longer ones that lead to it.
  void link_suffixes() {
    std::deque<std::size_t> waiting{0};
    while (!waiting.empty()) {
      const std::size_t node = waiting.front();
      waiting.pop_front();
      for (const auto& [byte, child] : children_[node]) {
        std::size_t suffix = fail_[node];
        while (suffix != 0 && step(suffix, byte) == 0) suffix = fail_[suffix];
        const std::size_t next = node == 0 ? 0 : step(suffix, byte);
        fail_[child] = next;
        shorter_[child] = word_[next] >= 0 ? next : shorter_[next];
        waiting.push_back(child);
      }
    }
    children_.clear();
  }

  std::unordered_map<std::uint64_t, std::size_t> edges_;
  std::array<std::size_t, 256> from_root_{};
  std::vector<std::size_t> fail_;     // the node of the longest suffix that is also a beginning
  std::vector<std::size_t> shorter_;  // the node of the longest suffix that is a word, 0 for none
  std::vector<std::ptrdiff_t> word_;  // the word that ends at the node, or -1
  std::vector<std::vector<std::pair<char, std::size_t>>> children_;
};

}  // namespace

// What following a receiver through a module tells, in order: lines for the log, and the values compared with it,
// which every variable that the receiver holds gets.
struct DataValues::Told {
  std::string text;                  // for the log, or the trace's account of a value's comparison
  std::optional<std::string> value;  // of a comparison
  std::string line;                  // where the value was found, for the trace
};

// Follows through a module the receiver: the program's variable to which a call's value is assigned.
class DataValues::Follower {
 public:
  Follower(Trace trace, std::string_view file, std::string receiver)
      : trace_(trace), file_(file), receiver_(std::move(receiver)), capitals_(upper(receiver_)) {}

  const std::string& receiver() const { return receiver_; }
  const std::string& capitals() const { return capitals_; }
  const std::vector<Told>& told() const { return told_; }
  // Whether a structure on the receiver is still open, so that the next line counts whatever it holds.
  bool inside() const { return !open_.empty(); }

  void take(const SourceLine& line) {
    const std::size_t at = busca_varaux(line);
    if (at == nowhere && open_.empty()) return;
    if (const auto clause = clause_of(line)) {
      // The clauses of an inner structure are not the receiver's.
      if (!open_.empty() && open_.back() == Block::choice) trae_dato(line, *clause);
    } else if (at == nowhere) {
      cuenta_ends(line);
    } else if (has_keyword(line, "IF")) {
      open_if(line);
      trae_dato(line, busca_operador(line, at));
    } else if (has_keyword(line, "CASE")) {
      open_case(line);
    } else if (!open_.empty()) {
      if (std::ranges::count(open_, Block::condition) > 0) trae_dato(line, busca_operador(line, at));
      cuenta_ends(line);
    }
  }

 private:
  // An IF or a CASE on the receiver, or any other structure inside one.
  enum class Block : std::uint8_t { condition, choice, other };

  void trace(const auto&... pieces) {
    if (trace_.level != 0) told_.push_back({concat(pieces...)});
  }
  void detail(const auto&... pieces) {
    if (trace_.level == 2) told_.push_back({concat(pieces...)});
  }

  void open_if(const SourceLine& line) {
    trace(" BUSCAR LOS DATOS POR IF  QVDATO:VARAUX ", receiver_, " QDI:NAME ", file_, " loc:report ", line.written,
          " loc:operador ");
    open(Block::condition, " SUMA  POR IF NO PUNTO NRO_ENDSif# ", line);
  }

  void open_case(const SourceLine& line) {
    trace(" BUSCAR LOS DATOS POR CASE  QVDATO:VARAUX ", receiver_, " QDI:NAME ", file_, " loc:report ", line.written);
    open_.push_back(Block::choice);
  }

  // The receiver counts where a blank, a ")" or the line's end follows it, and not as the name of its control.
  std::size_t busca_varaux(const SourceLine& line) {
    const std::size_t at = line.find(capitals_);
    if (at == nowhere || line.has("?" + capitals_)) return nowhere;
    const std::string_view next = left(line.capitals.substr(at + capitals_.size()), 1);
    const std::size_t taken = length(capitals_) + (next == ")" ? 0 : 1);
    const std::string_view word = clip(left(line.capitals.substr(at), taken));
    const std::size_t after = line.column(at) + length(capitals_);
    detail(" COMPARA QVDATO:VARAUX ", receiver_, " LOC:VARAUX ", word, " piprop$ ", line.column(at), " LpFIvar$ ",
           after + 1, " LONGVAR$ ", taken);
    detail(" loc:report[Lposvar$] ", next, " Lposvar$ ", after);
    detail(line.written);
    return word == capitals_ ? at : nowhere;
  }

  Comparison busca_operador(const SourceLine& line, std::size_t at) {
    const Comparison comparison = comparison_of(line, at);
    if (comparison.sign.empty()) {
      told_.push_back({concat(" Operador no encontrado variable ", receiver_, " piprop$ ", line.column(at), " pIvar$ ",
                              length(line.written), " en loc:report ", line.written)});
    }
    return comparison;
  }

  void trae_dato(const SourceLine& line, const Comparison& comparison) {
    Told found{.value = compared_value(line, comparison)};
    if (trace_.level != 0) {
      found.text = concat(" loc:operador ", comparison.sign, " PFAND# ",
                          line.column(line.find(" AND", comparison.from)), " LOC:DATO2 ",
                          quita_comillas(comparison.operand_in(line)), " iNIDATO# ", line.column(comparison.from));
    }
    if (trace_.level == 1) found.line = line.written;
    told_.push_back(std::move(found));
  }

  void cuenta_ends(const SourceLine& line) {
    static constexpr std::string_view other_structures[] = {"CASE", "LOOP", "EXECUTE", "BEGIN"};
    if (open_.back() == Block::choice) trace_nesting(" EN CASE no OF NRO_ENDS# ", line.written);
    if (has_keyword(line, "IF")) {
      open(Block::other, " SUMA  POR IF NO PUNTO NRO_ENDS# ", line);
    } else if (std::ranges::any_of(other_structures, [&](auto keyword) { return has_keyword(line, keyword); })) {
      open(Block::other, " SUMA  OTRO CASE NRO_ENDS# ", line);
    } else if (closes_block(line) || has_keyword(line, "UNTIL") || has_keyword(line, "WHILE")) {
      close(quita_comillas(line.written));
    } else {
      trace_nesting(" FINAL   NRO_ENDS# ", line.written);
    }
  }

  // Unless the same line closes it.
  void open(Block block, std::string_view reason, const SourceLine& line) {
    if (closes_block(line)) return;
    open_.push_back(block);
    trace_nesting(reason, line.written);
  }

  void close(std::string_view statement) {
    trace_nesting(" VERSI QUITA POR END  NRO_ENDS# ", statement);
    if (!statement.ends_with('.')) open_.pop_back();
    trace_nesting(" VERSI QUITA POR .  NRO_ENDS# ", statement);
    if (statement.ends_with('.')) open_.pop_back();
    trace_nesting(" FINAL   NRO_ENDS# ", statement);
  }

  void trace_nesting(std::string_view step, std::string_view text) { detail(step, open_.size(), ' ', text); }

  Trace trace_;
  std::string_view file_;
  std::string receiver_;
  std::string capitals_;
  std::vector<Block> open_;  // those that still need an END or a full stop
  std::vector<Told> told_;
};

// Only the first call for a variable can name its receiver, which is empty where that call assigns to nothing.
std::map<std::string, DataValues::Call> DataValues::first_calls(std::span<const SourceLine> lines) const {
  std::map<std::string, Call> calls;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at].has(kind_.function.capitals)) continue;
    const Statement statement = whole_statement(lines.subspan(at));
    const SourceLine call = statement.line();
    const auto [first, added] = calls.try_emplace(upper(trim(kind_.function.variable_in(call))));
    if (!added || !call.has("=")) continue;
    first->second = {quita_comillas(call.written.substr(0, call.find("="))), statement.written};
  }
  return calls;
}

// Each receiver once, through the lines that hold it and those inside its structures; then each variable takes what its
// receiver told, in the variables' order.
void DataValues::follow(const ModuleVariables& module, std::vector<SourceLine> lines) {
  for (SourceLine& line : lines) line = line.before(line.find("!"));
  const std::map<std::string, Call> calls = first_calls(lines);
  std::map<std::string, Follower> followers;
  std::vector<std::pair<const Wrk*, const Call*>> followed;
  for (const Wrk& variable : module.variables) {
    if (contains_any_case(variable.nombre, "Debug")) continue;
    const auto call = calls.find(upper(trim(variable.nombre)));
    if (call == calls.end() || call->second.receiver.empty()) continue;
    followers.try_emplace(call->second.receiver, trace_, module.file, call->second.receiver);
    followed.emplace_back(&variable, &call->second);
  }
  follow_through(lines, followers);
  for (const auto& [variable, call] : followed) {
    trace_(" encontro QVDATO:VARAUX ", call->receiver, " QDI:NAME ", module.file, " loc:report ", call->statement);
    tell(*variable, followers.at(call->receiver));
  }
}

void DataValues::follow_through(std::span<const SourceLine> lines, std::map<std::string, Follower>& followers) {
  std::vector<Follower*> by_word;
  std::map<std::string, std::size_t> words;
  for (auto& [receiver, follower] : followers) {
    by_word.push_back(&follower);
    words.try_emplace(follower.capitals(), words.size());
  }
  std::vector<std::string> patterns(words.size());
  for (const auto& [word, number] : words) patterns[number] = word;
  std::vector<std::vector<Follower*>> holding(words.size());
  for (Follower* follower : by_word) holding[words.at(follower->capitals())].push_back(follower);
  const WordFinder finder(patterns);

  std::vector<std::size_t> last_seen(words.size(), nowhere);
  std::vector<Follower*> inside;
  std::vector<Follower*> due;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    due = std::exchange(inside, {});
    finder.find_in(lines[at].capitals, [&](std::size_t word) {
      if (std::exchange(last_seen[word], at) == at) return;
      for (Follower* follower : holding[word]) {
        if (!follower->inside()) due.push_back(follower);
      }
    });
    for (Follower* follower : due) {
      follower->take(lines[at]);
      if (follower->inside()) inside.push_back(follower);
    }
  }
}

void DataValues::tell(const Wrk& variable, const Follower& follower) {
  for (const Told& told : follower.told()) {
    if (!told.value) {
      log_line(told.text);
      continue;
    }
    const bool added = add(variable, *told.value);
    trace_(" TRAE_DATO grabar# ", added, " QVDATO:VARAUX ", follower.receiver(), " DATO ", *told.value, " qwrk:NOMBRE ",
           variable.nombre, " qwrk:atributo ", variable.procedimiento, " qwrk:tipo ", kind_.data_type, told.text);
    if (trace_.level == 1) trace_(told.line);
    trace_(" ");
  }
}

bool DataValues::add(const Wrk& variable, std::string_view value) {
  Wrk row = variable;
  row.descripcion = value;
  row.tipo = kind_.data_type;
  auto item = std::tuple(upper(row.nombre), upper(row.atributo), row.descripcion.str());
  return rows_.try_emplace(std::move(item), std::move(row)).second;
}

std::vector<Wrk> DataValues::take_rows() {
  std::vector<Wrk> all;
  all.reserve(rows_.size());
  for (auto& [item, row] : std::exchange(rows_, {})) all.push_back(std::move(row));
  return all;
}

}  // namespace quor
