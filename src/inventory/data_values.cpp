#include "inventory/data_values.h"

#include "inventory/comparison.h"

namespace quor {

// Follows through a module the receiver: the program's variable to which a call's value is assigned.
class DataValues::Follower {
 public:
  Follower(DataValues& values, const Wrk& variable, std::string_view file, std::string receiver)
      : values_(values),
        trace_(values.trace_),
        variable_(variable),
        file_(file),
        receiver_(std::move(receiver)),
        capitals_(upper(receiver_)) {}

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

  void open_if(const SourceLine& line) {
    trace_(" BUSCAR LOS DATOS POR IF  QVDATO:VARAUX ", receiver_, " QDI:NAME ", file_, " loc:report ", line.written,
           " loc:operador ");
    open(Block::condition, " SUMA  POR IF NO PUNTO NRO_ENDSif# ", line);
  }

  void open_case(const SourceLine& line) {
    trace_(" BUSCAR LOS DATOS POR CASE  QVDATO:VARAUX ", receiver_, " QDI:NAME ", file_, " loc:report ", line.written);
    open_.push_back(Block::choice);
  }

  // The receiver counts where a blank, a ")" or the line's end follows it, and not as the name of its control.
  std::size_t busca_varaux(const SourceLine& line) const {
    const std::size_t at = line.find(capitals_);
    if (at == nowhere || line.has("?" + capitals_)) return nowhere;
    const std::string_view next = left(line.capitals.substr(at + capitals_.size()), 1);
    const std::size_t taken = length(capitals_) + (next == ")" ? 0 : 1);
    const std::string_view word = clip(left(line.capitals.substr(at), taken));
    const std::size_t after = line.column(at) + length(capitals_);
    trace_.detail(" COMPARA QVDATO:VARAUX ", receiver_, " LOC:VARAUX ", word, " piprop$ ", line.column(at),
                  " LpFIvar$ ", after + 1, " LONGVAR$ ", taken);
    trace_.detail(" loc:report[Lposvar$] ", next, " Lposvar$ ", after);
    trace_.detail(line.written);
    return word == capitals_ ? at : nowhere;
  }

  Comparison busca_operador(const SourceLine& line, std::size_t at) const {
    const Comparison comparison = comparison_of(line, at);
    if (comparison.sign.empty()) {
      log_line(concat(" Operador no encontrado variable ", receiver_, " piprop$ ", line.column(at), " pIvar$ ",
                      length(line.written), " en loc:report ", line.written));
    }
    return comparison;
  }

  void trae_dato(const SourceLine& line, const Comparison& comparison) {
    const std::string value = compared_value(line, comparison);
    const bool added = values_.add(variable_, value);
    trace_(" TRAE_DATO grabar# ", added, " QVDATO:VARAUX ", receiver_, " DATO ", value, " qwrk:NOMBRE ",
           variable_.nombre, " qwrk:atributo ", variable_.procedimiento, " qwrk:tipo ", values_.kind_.data_type,
           " loc:operador ", comparison.sign, " PFAND# ", line.column(line.find(" AND", comparison.from)),
           " LOC:DATO2 ", quita_comillas(comparison.operand_in(line)), " iNIDATO# ", line.column(comparison.from));
    if (trace_.level == 1) trace_(line.written);
    trace_(" ");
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

  void trace_nesting(std::string_view step, std::string_view text) const {
    trace_.detail(step, open_.size(), ' ', text);
  }

  DataValues& values_;
  Trace trace_;
  const Wrk& variable_;
  std::string_view file_;
  std::string receiver_;
  std::string capitals_;
  std::vector<Block> open_;  // those that still need an END or a full stop
};

void DataValues::follow(const ModuleVariables& module, std::vector<SourceLine> lines) {
  for (SourceLine& line : lines) line = line.before(line.find("!"));
  for (const Wrk& variable : module.variables) {
    if (contains_any_case(variable.nombre, "Debug")) continue;
    std::string receiver = receiver_of(variable, module.file, lines);
    if (receiver.empty()) continue;
    Follower follower(*this, variable, module.file, std::move(receiver));
    for (const SourceLine& line : lines) follower.take(line);
  }
}

// Only the first call for the variable can name it.
std::string DataValues::receiver_of(const Wrk& variable, std::string_view file,
                                    std::span<const SourceLine> lines) const {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at].has(kind_.function.capitals)) continue;
    const Statement statement = whole_statement(lines.subspan(at));
    const SourceLine call = statement.line();
    if (!same_name(kind_.function.variable_in(call), variable.nombre)) continue;
    if (!call.has("=")) return {};
    std::string receiver = quita_comillas(call.written.substr(0, call.find("=")));
    trace_(" encontro QVDATO:VARAUX ", receiver, " QDI:NAME ", file, " loc:report ", call.written);
    return receiver;
  }
  return {};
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
