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
    switch (block_) {
      case Block::none: return search(line);
      case Block::condition: return take_in_if(line);
      case Block::choice: return take_in_case(line);
    }
  }

 private:
  enum class Block : std::uint8_t { none, condition, choice };

  void search(const SourceLine& line) {
    const std::size_t at = busca_varaux(line);
    if (at == nowhere) return;
    const std::size_t keyword = line.find("IF ");
    if (line.blank_before(keyword)) open_if(line, keyword);
    if (line.has("CASE ")) return open_case(line);
    if (block_ == Block::condition) trae_dato(line, busca_operador(line, at));
    leave_if_closed();
  }

  void open_if(const SourceLine& line, std::size_t keyword) {
    trace_(" BUSCAR LOS DATOS POR IF  QVDATO:VARAUX ", receiver_, " QDI:NAME ", file_, " loc:report ", line.written,
           " loc:operador ");
    block_ = Block::condition;
    open_blocks_ = has_full_stop(line.written, keyword) ? 0 : 1;
    if (open_blocks_ == 1) trace_nesting(" SUMA  POR IF NO PUNTO NRO_ENDSif# ", line.written);
  }

  void open_case(const SourceLine& line) {
    trace_(" BUSCAR LOS DATOS POR CASE  QVDATO:VARAUX ", receiver_, " QDI:NAME ", file_, " loc:report ", line.written);
    block_ = Block::choice;
    open_blocks_ = 1;
  }

  void take_in_if(const SourceLine& line) {
    const std::size_t at = busca_varaux(line);
    if (at != nowhere) return trae_dato(line, busca_operador(line, at));
    cuenta_ends(line);
    leave_if_closed();
  }

  // The clauses of an inner structure are not the receiver's. Of a clause's values only the first is taken.
  void take_in_case(const SourceLine& line) {
    const std::size_t clause = line.find("OF");
    if (!line.blank_before(clause) && !line.has(" OROF")) {
      trace_nesting(" EN CASE no OF NRO_ENDS# ", line.written);
      cuenta_ends(line);
      leave_if_closed();
    } else if (open_blocks_ == 1) {
      const std::size_t value = clause + length("OF");
      trae_dato(line, {.from = value, .to = line.find(" OROF", value)});
    }
  }

  void leave_if_closed() {
    if (open_blocks_ < 1) block_ = Block::none;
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
    const Comparison comparison = comparison_of(line, at, at + receiver_.size());
    if (comparison.sign.empty()) {
      log_line(concat(" Operador no encontrado variable ", receiver_, " piprop$ ", line.column(at), " pIvar$ ",
                      length(line.written), " en loc:report ", line.written));
    }
    return comparison;
  }

  void trae_dato(const SourceLine& line, const Comparison& comparison) {
    const ComparedValue value = compared_value(line, comparison);
    const bool added = values_.add(variable_, value.text);
    trace_(" TRAE_DATO grabar# ", added, " QVDATO:VARAUX ", receiver_, " DATO ", value.text, " qwrk:NOMBRE ",
           variable_.nombre, " qwrk:atributo ", variable_.procedimiento, " qwrk:tipo ", values_.kind_.data_type,
           " loc:operador ", comparison.sign, " PFAND# ", line.column(value.next_term), " LOC:DATO2 ", value.unquoted,
           " iNIDATO# ", line.column(comparison.from));
    if (trace_.level == 1) trace_(line.written);
    trace_(" ");
  }

  void cuenta_ends(const SourceLine& line) {
    if (line.has("IF ")) {
      if (!has_full_stop(line.written, line.find("IF "))) open_inner(" SUMA  POR IF NO PUNTO NRO_ENDS# ", line);
    } else if (line.has("CASE ")) {
      open_inner(" SUMA  OTRO CASE NRO_ENDS# ", line);
    } else if (line.has("END") || trim(line.written) == ".") {
      close_inner(quita_comillas(line.written));
    } else {
      trace_nesting(" FINAL   NRO_ENDS# ", line.written);
    }
  }

  void open_inner(std::string_view reason, const SourceLine& line) {
    ++open_blocks_;
    trace_nesting(reason, line.written);
  }

  void close_inner(std::string_view statement) {
    trace_nesting(" VERSI QUITA POR END  NRO_ENDS# ", statement);
    if (same_name(statement, "END")) --open_blocks_;
    trace_nesting(" VERSI QUITA POR .  NRO_ENDS# ", statement);
    if (statement == ".") --open_blocks_;
    trace_nesting(" FINAL   NRO_ENDS# ", statement);
  }

  void trace_nesting(std::string_view step, std::string_view text) const {
    trace_.detail(step, open_blocks_, ' ', text);
  }

  DataValues& values_;
  Trace trace_;
  const Wrk& variable_;
  std::string_view file_;
  std::string receiver_;
  std::string capitals_;
  Block block_ = Block::none;
  int open_blocks_ = 0;  // those that still need an END or a full stop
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

// Only the first line that holds both the variable and the call can name it.
std::string DataValues::receiver_of(const Wrk& variable, std::string_view file,
                                    std::span<const SourceLine> lines) const {
  const std::string name = upper(variable.nombre);
  const auto call = std::ranges::find_if(lines, [&](const SourceLine& line) {
    return line.has(name) && line.has(kind_.function.capitals) && !line.has(kind_.function.declaration);
  });
  if (call == lines.end() || !call->has("=")) return {};
  std::string receiver = quita_comillas(call->written.substr(0, call->find("=")));
  trace_(" encontro QVDATO:VARAUX ", receiver, " QDI:NAME ", file, " loc:report ", call->written);
  return receiver;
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
