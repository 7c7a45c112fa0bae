/*
 * Turns one source file into a model file on disk and ties a policy row to it. Control runs in a
 * fixed order: read the source, derive the model in memory, test it, look up the policy, test that
 * policy and the target file, write the model, and only then add or change the policy. The tests
 * log their own reasons and answer false, so a refusal ends the work before anything is written.
 * The log, the status text and the line counter are the only ways in which the outcome reaches the
 * caller.
 */
#include "generator/side_jobs/model_rebuilding.h"

#include "frame/generated_file.h"
#include "frame/policy_types.h"
#include "frame/process_log.h"
#include "frame/sql_errors.h"
#include "generator/instruction_text.h"
#include "generator/side_jobs/source_to_model.h"
#include "platform/suite/host_values.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

constexpr std::size_t logged_name_width = 25;
constexpr SqlBox lookup_box{.pattern = "{error} {driver}", .copies_statement = true};  // the statement for a programmer

// The backslash is added every time, so folders are given without a final one: ".\dll" and "a.clw"
// give ".\dll\a.clw".
std::string in_folder(std::string_view folder, std::string_view name) { return concat(clip(folder), '\\', name); }

// The lookup and the creation of a policy both cut the name here, so a long name is found again
// under the code it was stored with.
std::string_view policy_code(std::string_view name) { return clip(left(name, decltype(Plt::politica)::width)); }

std::string reason(const DatabaseError& error) { return concat(error.what(), ' ', error.driver_message()); }

// The redisplay is asked for here because the caller is in the middle of its work when the number
// changes.
void show_line_number(std::size_t number) {
  vord::glo.treg = static_cast<std::int32_t>(number);
  WindowManager::redisplay();
}

// A file that can't be opened gives no lines. That leads to a model without a name, so is_usable
// logs a second line and the rebuilding ends there.
std::vector<std::string> read_source(const std::string& path) {
  std::vector<std::string> lines;
  auto reader = LineReader::open(path);
  if (!reader) log_line(concat("Arcivo no Existe ", path, " Revise"));
  while (const auto line = reader ? reader->next() : std::nullopt) {
    lines.emplace_back(*line);
    show_line_number(lines.size());
  }
  return lines;
}

// Logs why, when it isn't.
bool is_usable(const RebuiltModel& model, std::string_view path) {
  // The name is tested first because the later messages and the file name are built from it.
  if (model.name.empty()) {
    log_line(concat("No existen Procedure en ", file_name_of(path), " Path ", path));
  } else if (const auto refusal = refusal_as_file_name(model.name)) {
    log_line(concat("El procedimiento ", model.name, " no sirve como nombre de archivo, en ", path, ": ", *refusal));
  } else if (!model.complete) {
    // Writing such a model would drop every source line after the opening marker, so the old model
    // is kept.
    log_line(concat("Falta !%FinCaseModule% en ", path, ": su modelo no se cambia"));
  } else {
    return true;
  }
  return false;
}

// The row holds what was left of the path after assignment, so a difference from the full path
// shows that it was cut.
void log_if_cut(const Plt& policy, std::string_view user_model) {
  if (policy.usermdl != user_model) log_line(concat("La ruta ", user_model, " no cabe en el Plt ", policy.politica));
}

// The code may be cut but instruccion keeps the full name. If the code held 8 characters,
// LIQUIDACION would be stored as LIQUIDAC with the instruction %LIQUIDACION%, by which belongs_to
// knows it again.
void add_policy(const std::string& name, std::string_view user_model) {
  log_line("Plt nO EXISTE " + padded(name, logged_name_width));
  const Plt policy{.politica = policy_code(name),
                   .descripcion = name + " Formato Automatico Creado",
                   .usermdl = user_model,
                   .t32 = 1,
                   .tipo = policy_type::politica,
                   .instruccion = concat('%', name, '%')};
  // The model is on disk by now, so a failure here is logged and the model stays without its
  // policy.
  try {
    Plt::table.add(policy);
  } catch (const DatabaseError& error) {
    return log_line(concat("No se pudo crear el Plt ", name, ": ", reason(error)));
  }
  log_line("Plt Creado" + padded(name, logged_name_width));
  log_if_cut(policy, user_model);
}

void point_policy_at(const Plt& policy, std::string_view user_model) {
  // A policy that names the model already is left alone, without an update or a log line.
  if (same_name(policy.usermdl, user_model)) return;
  // The update takes the row as it was and as it shall be, so the change is made on a copy.
  Plt changed = policy;
  changed.usermdl = user_model;
  try {
    Plt::table.update(policy, changed);
  } catch (const DatabaseError& error) {
    return log_line(concat("No se pudo actualizar el Plt ", policy.politica, ": ", reason(error)));
  }
  log_line(concat("Plt Actualizado ", policy.politica, " Ruta ", user_model));
  log_if_cut(changed, user_model);
}

// Long names may share the code that they are cut to.
bool belongs_to(const Plt& policy, const std::string& name) {
  const auto calls_it = [&](std::string_view line) { return macro_name(line) == name; };
  // The code alone is not enough for a name that was cut, so a policy also belongs to the
  // procedure when one of its instruction lines calls the full name.
  return same_name(policy.politica, name) || std::ranges::any_of(instruction_lines(policy.instruccion), calls_it);
}

// False when the policy of the model's code is another procedure's.
bool is_free_for(const std::optional<Plt>& policy, const std::string& name) {
  if (!policy || belongs_to(*policy, name)) return true;
  log_line(concat("No se pudo crear el Plt ", name, ": ", policy->politica, " es de otro procedimiento"));
  return false;
}

// Once the model is written, so that no row names a model that isn't there.
void ensure_policy(const std::optional<Plt>& policy, const std::string& name, const RebuildOptions& options) {
  // The policy gets the folder `ruta` and no extension, such as ".\qyvdat\ABC", while the file
  // itself is written to `pathmdl` as ABC.MDL. The two folders may differ.
  const std::string user_model = in_folder(options.ruta, name);
  // A new policy gets the path whatever rutaplt says; the option matters only for policies that
  // exist.
  if (!policy) return add_policy(name, user_model);
  if (options.rutaplt) point_policy_at(*policy, user_model);
}

// A model that the user made, or that another source's rebuilding wrote, is kept, as its policies use it.
bool may_write_model(const std::string& path, const RebuiltModel& model, const std::string& source) {
  const auto other = other_writer(path, source, model.lines);
  if (other) log_line(concat("No se reconstruye el modelo de ", source, ": ", kept_because(path, *other)));
  return !other;
}

void write_model(const std::string& path, const std::vector<std::string>& lines, const std::string& source) {
  show_line_number(lines.size());
  // Has to be asked before the replacement, after which the file exists in either case.
  const bool is_new = !file_exists(path);
  replace_with_backup(path, lines, "SAV");
  // Comes after the replacement, so a write that throws doesn't record this source as the writer.
  remember_writer(path, source);
  if (const auto warning = lost_character_warning(path, lines)) log_line(*warning);
  if (is_new) log_line("Modelo Nuevo " + path);
}

}  // namespace

void rebuild_model(std::string_view source_name, const RebuildOptions& options, Text<255>& status) {
  const std::string source = in_folder(options.pathdll, source_name);
  try {
    status = "LEYENDO " + source;
    const RebuiltModel model = model_of_source(read_source(source));
    if (!is_usable(model, source)) return;
    // Looked up before the model is written, so that a code taken by another procedure stops the
    // work while the old model is untouched.
    const auto policy = Plt::table.find(Plt::pltllave, {policy_code(model.name)});
    const std::string path = in_folder(options.pathmdl, model.name + ".MDL");
    if (!is_free_for(policy, model.name) || !may_write_model(path, model, source)) return;

    status = "Creando " + path;
    write_model(path, model.lines, source);
    ensure_policy(policy, model.name, options);
  } catch (const FileError& error) {
    // The error ends this source only; the caller can go on with the next one.
    log_line(concat("No se pudo reconstruir el modelo de ", source, ". ", error.describe()));
  } catch (const DatabaseError& error) {
    // add_policy and point_policy_at log their own database errors, so those that arrive here come
    // from other steps, such as the policy lookup.
    stop_at(error, lookup_box);
  }
}

}  // namespace quor
