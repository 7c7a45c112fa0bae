#include "platform/database/postgresql_link.h"

#include <libpq-fe.h>

#include <array>

#include "platform/database/postgresql_driver.h"

namespace quor {
namespace {

using Reply = std::unique_ptr<PGresult, decltype([](PGresult* reply) { PQclear(reply); })>;

constexpr std::string_view unique_violation = "23505";

// The server's states that a user can do something about, worded for him; the rest is a programmer's to read.
struct StateText {
  std::string_view state;
  std::string_view text;
};
constexpr StateText state_texts[] = {
    {unique_violation, told::duplicate},
    {"55P03", told::busy},  // lock_timeout
    {"57014", told::busy},  // a statement cancelled while it waited
    {"40P01", told::busy},  // deadlock
    {"53100", told::disk_full},
    {"53200", told::out_of_memory},  // out of shared memory too, as when its table of locks is full
    {"57P01", told::lost},           // the server shuts down
    {"57P02", told::lost},
    {"57P03", told::busy},  // the server is starting
    {"28P01", told::not_admitted},
    {"28000", told::not_admitted},
    {"3D000", told::no_such_database},
};

// Why the server let nobody in, from libpq's words, and what the user can do about it.
struct Refusal {
  std::string_view words;
  std::string (*told)(std::string_view role);
};
constexpr Refusal sign_in_refusals[] = {
    {"Peer authentication failed",
     [](std::string_view role) {
       return concat("el servidor deja entrar al usuario ", role, " solo desde la cuenta ", role,
                     " de este equipo: entre con esa cuenta, o indique en la URL el usuario de la suya");
     }},
    {"pg_hba.conf",
     [](std::string_view role) {
       return concat("el servidor no deja entrar al usuario ", role,
                     " por esta vía, según su archivo pg_hba.conf: pida a quien lo administra que le dé entrada");
     }},
    {"no password supplied",
     [](std::string_view role) {
       return concat("el servidor pide la clave del usuario ", role,
                     ", y no se le dio: póngala en ~/.pgpass o en la variable PGPASSWORD");
     }},
    {"password authentication failed", [](std::string_view) { return std::string(told::not_admitted); }},
    {"role \"", [](std::string_view) { return std::string(told::not_admitted); }},
    {"database \"", [](std::string_view) { return std::string(told::no_such_database); }},
};

// A first statement that only the database's owner may run, with the state and the words that the server gives.
constexpr std::string_view insufficient_privilege = "42501";
constexpr std::string_view owners_work = "permission denied to create extension";
constexpr std::string_view only_the_owner_readies =
    "la base de datos está vacía, y solo su dueño puede prepararla: ábrala la primera vez con el usuario dueño de "
    "ella, y después con cualquier otro";

// The server's own numbers for its types.
enum TypeId : std::uint16_t {
  boolean = 16,
  int8 = 20,
  int2 = 21,
  int4 = 23,
  float4 = 700,
  float8 = 701,
  numeric = 1700
};

// There may be one for each of several hosts.
bool are_ports(std::string_view list) {
  return std::ranges::all_of(split(list, ","), [](const std::string& port) {
    return port.empty() || (port == concat(to_integer(port)) && std::in_range<std::uint16_t>(to_integer(port)));
  });
}

// libpq quotes a URL that it can't read. It also takes a password with a bare "@" or "/", or with no "@" after it,
// for a host, a port or a database, whose names it quotes too.
bool is_well_formed(const std::string& url) {
  const std::string_view rest = std::string_view(url).substr(url.find("://") + 3);
  if (contains(rest, "@") && rest.find_first_of("@/?") != rest.rfind('@')) return false;
  PQconninfoOption* const options = PQconninfoParse(url.c_str(), nullptr);
  bool sound = options != nullptr;
  for (const PQconninfoOption* option = options; sound && option->keyword != nullptr; ++option) {
    sound = option->val == nullptr || std::string_view(option->keyword) != "port" || are_ports(option->val);
  }
  PQconninfoFree(options);
  return sound;
}

std::string first_line(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

bool send(PGconn* handle, const ServerLink::Request& request) {
  std::vector<std::string> texts(request.parameters.size());
  std::ranges::transform(request.parameters, texts.begin(), &Value::text);
  std::vector<const char*> values(texts.size());
  std::ranges::transform(texts, values.begin(), &std::string::c_str);
  const int count = static_cast<int>(values.size());

  // No parameter is given a type: each takes that of the column it meets, and with it the column's way to compare.
  switch (request.kind) {
    case ServerLink::Request::prepare:
      return PQsendPrepare(handle, request.name.c_str(), request.text.c_str(), 0, nullptr) == 1;
    case ServerLink::Request::run_prepared:
      return PQsendQueryPrepared(handle, request.name.c_str(), count, values.data(), nullptr, nullptr, 0) == 1;
    case ServerLink::Request::run: break;
  }
  return PQsendQueryParams(handle, request.text.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0) == 1;
}

// A reply for each request. False when the talk broke off, and then there may be fewer.
bool converse(PGconn* handle, std::span<const ServerLink::Request> requests, std::vector<Reply>& replies) {
  const auto sent = [handle](const ServerLink::Request& request) { return send(handle, request); };
  if (PQenterPipelineMode(handle) != 1 || !std::ranges::all_of(requests, sent) || PQpipelineSync(handle) != 1) {
    return false;
  }
  while (replies.size() < requests.size()) {
    replies.emplace_back(PQgetResult(handle));
    if (!replies.back() || Reply(PQgetResult(handle))) return false;  // a null ends each reply
  }
  return PQresultStatus(Reply(PQgetResult(handle)).get()) == PGRES_PIPELINE_SYNC && PQexitPipelineMode(handle) == 1;
}

Value cell(const PGresult* reply, int row, int column) {
  if (PQgetisnull(reply, row, column) == 1) return {};
  const std::string_view text = PQgetvalue(reply, row, column);
  switch (PQftype(reply, column)) {
    case boolean: return text == "t";
    case int2:
    case int4:
    case int8: return to_integer(text);
    case float4:
    case float8: return to_real(text);
    case numeric: return contains(text, ".") ? Value(to_real(text)) : Value(to_integer(text));
    default: return text;
  }
}

Result result_of(const Reply& owned) {
  PGresult* const reply = owned.get();
  Result result;
  for (int column = 0; column < PQnfields(reply); ++column) result.names.push_back(upper(PQfname(reply, column)));
  result.rows.resize(PQntuples(reply), Values(result.names.size()));
  for (int row = 0; Values & values : result.rows) {
    for (int column = 0; Value & value : values) value = cell(reply, row, column++);
    ++row;
  }
  if (!std::string_view(PQcmdStatus(reply)).starts_with("SELECT")) result.changed = to_integer(PQcmdTuples(reply));
  return result;
}

void throw_if_refused(const PGresult* reply, std::string_view statement) {
  if (PQresultStatus(reply) == PGRES_EMPTY_QUERY) {
    throw DatabaseError(DatabaseError::refused, "se esperaba una sola sentencia", statement);
  }
  const char* const state = PQresultErrorField(reply, PG_DIAG_SQLSTATE);
  if (state == nullptr) return;
  const std::string message = first_line(PQresultErrorField(reply, PG_DIAG_MESSAGE_PRIMARY));
  if (state == insufficient_privilege && message.starts_with(owners_work)) {
    throw DatabaseError(DatabaseError::refused, std::string(only_the_owner_readies), statement);
  }
  const auto known = std::ranges::find(state_texts, std::string_view(state), &StateText::state);
  throw DatabaseError(state == unique_violation ? DatabaseError::duplicate_key : DatabaseError::refused,
                      known != std::end(state_texts) ? std::string(known->text) : message, statement);
}

}  // namespace

bool names_password(const std::string& url) {
  PQconninfoOption* const options = PQconninfoParse(url.c_str(), nullptr);
  bool found = false;
  for (const PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr; ++option) {
    found = found || (option->val != nullptr && std::string_view(option->keyword) == "password");
  }
  PQconninfoFree(options);
  return found;
}

void ServerLink::Close::operator()(pg_conn* handle) const { PQfinish(handle); }

ServerLink::ServerLink(const std::string& url) {
  if (!is_well_formed(url)) {
    throw DatabaseError(DatabaseError::refused,
                        "la URL está mal escrita: es postgresql://usuario:clave@servidor:puerto/base "
                        "(en una clave, @ / ? & % van como %40 %2F %3F %26 %25)");
  }
  // The URL overrides what comes before it, and not what comes after.
  const std::array<const char*, 5> keys{"connect_timeout", "application_name", "dbname", "client_encoding"};
  const std::array<const char*, 5> values{"10", "quor", url.c_str(), "UTF8"};
  handle_.reset(PQconnectdbParams(keys.data(), values.data(), 1));
  if (PQstatus(handle_.get()) != CONNECTION_OK) {
    const std::string why = PQerrorMessage(handle_.get());
    const auto known =
        std::ranges::find_if(sign_in_refusals, [&](const Refusal& refusal) { return contains(why, refusal.words); });
    const char* const role = PQuser(handle_.get());
    if (known != std::end(sign_in_refusals)) {
      throw DatabaseError(DatabaseError::refused, known->told(role != nullptr ? role : ""));
    }
    const char* const host = PQhost(handle_.get());
    throw DatabaseError(DatabaseError::refused,
                        concat(told::unreachable, host != nullptr ? concat(" en ", host) : "", told::try_when_up));
  }
  PQsetNoticeProcessor(handle_.get(), [](void*, const char*) {}, nullptr);
  role_ = PQuser(handle_.get());
}

std::vector<Result> ServerLink::exchange(std::span<const Request> requests, std::string_view statement) {
  std::vector<Reply> replies;
  if (lost() || !converse(handle_.get(), requests, replies)) {
    handle_.reset();
    throw DatabaseError(DatabaseError::refused, std::string(told::lost), statement);
  }
  in_transaction_ = PQtransactionStatus(handle_.get()) != PQTRANS_IDLE;

  for (const Reply& reply : replies) throw_if_refused(reply.get(), statement);
  std::vector<Result> results(replies.size());
  std::ranges::transform(replies, results.begin(), result_of);
  return results;
}

}  // namespace quor
