/*
 * Builds the list of policies and local procedures that make up one program, and derives its file
 * names from it. read_program numbers the policies, and these numbers become the module names.
 * While the modules are composed, add_local_procedure adds entries that carry the number of the
 * policy declaring them. sort_by_module then groups the entries by that number.
 */
#include "generator/program.h"

#include "generator/not_generated.h"

namespace quor {
namespace {

constexpr std::size_t code_width = 5;
constexpr std::size_t prototype_width = 250;

void queue_sub_modules(std::vector<ProgramProcedure>& qtm, const std::vector<Plm>& modules) {
  for (const Plm& module : modules) {
    if (!names_sub_module(module)) continue;
    // The number is the place in the queue: with the main policy as 1, two sub-modules get 2 and
    // 3, and a sub-module of the first gets 4.
    qtm.push_back({.proceso = upper(clip(module.proceso)), .indice = static_cast<int>(qtm.size()) + 1});
  }
}

}  // namespace

void PolicyProgram::add_local_procedure(std::string_view prototype, const ProgramProcedure& declared_in) {
  ProgramProcedure local = declared_in;
  local.proceso = clip(left(prototype, prototype_width));
  local.keyprc = upper(local.proceso);
  const auto is_known = [&](const ProgramProcedure& other) { return other.keyprc == local.keyprc; };
  const auto is_later = [&](const ProgramProcedure& other) { return other.keyprc > local.keyprc; };
  // Policies have an empty keyprc, so they stay ahead of the local procedures, which are kept in
  // order of their upper-case prototype.
  if (std::ranges::none_of(qtm, is_known)) qtm.insert(std::ranges::find_if(qtm, is_later), local);
}

void PolicyProgram::sort_by_module() {
  // Within one module the empty keyprc puts the policy first.
  std::ranges::sort(qtm, {}, [](const ProgramProcedure& each) { return std::tie(each.indice, each.keyprc); });
}

std::vector<std::string> PolicyProgram::file_names() const {
  std::vector<std::string> names = {code, functions_name()};
  for (const ProgramProcedure& procedure : qtm) names.push_back(module_name(procedure.indice));
  return names;
}

std::string program_code(std::string_view policy) { return std::string(clip(left(policy, code_width))); }

PolicyProgram read_program(const Plt& policy) {
  const std::string code(clip(policy.politica));
  PolicyProgram program{.code = program_code(code),
                        .sends_mail = contains_any_case(policy.descripcion, "%Outlook"),
                        .qtm = {{.proceso = code, .indice = 1}}};
  const std::vector<Plm> own_modules = modules_of(code);
  queue_sub_modules(program.qtm, own_modules);
  // A copy, because queueing adds to qtm and would invalidate iterators into it. It also stops the
  // search at the second level.
  const std::vector<ProgramProcedure> first_level(program.qtm.begin() + 1, program.qtm.end());
  for (const ProgramProcedure& sub_module : first_level) queue_sub_modules(program.qtm, modules_of(sub_module.proceso));
  program.policy_count = program.qtm.size();
  // A code of five characters or fewer names its program too.
  program.libraries = same_name(program.code, code) ? own_modules : modules_of(program.code);
  std::erase_if(program.libraries, names_sub_module);
  return program;
}

std::vector<Plm> modules_of(std::string_view policy) {
  return read_or_give_up([&] { return Plm::table.rows(Plm::plmllave, {clip(policy)}); }, sql_box::error_code);
}

}  // namespace quor
