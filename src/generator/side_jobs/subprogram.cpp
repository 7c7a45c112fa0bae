// A function sub-program is one source file, made from the policy in the PLT record buffer.

#include "frame/generated_file.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/progress.h"
#include "generator/not_generated.h"
#include "generator/settings.h"
#include "generator/side_jobs/subprogram_composer.h"
#include "generator/side_jobs/subprogram_source.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// The asterisk is for the message only; the lookup in the model drops it.
constexpr std::string_view section_name = "*SUBPROGRAMA";

// An empty one when it is missing.
Model read_user_model(std::string_view name) {
  // A name that contains ".MDL", in upper or lower case, is used as the path itself; a shorter
  // name goes through model_file.
  const std::string file = contains_any_case(name, ".MDL") ? std::string(clip(name)) : model_file(name);
  return read_model(file, line_width::user_model).value_or(Model());
}

SourceLines source_of(const Plt& policy) {
  // Serves this one reading; the composer has a dictionary cache of its own.
  DictionaryCache dictionary;
  return subprogram_source(policy.instruccion, Plx::table.rows(Plx::plxllave, {clip(policy.politica)}),
                           read_user_model(policy.usermdl), dictionary);
}

// Two policies may name one program: each keeps its own sub-program.
void put_in_place(const std::string& file_name, const SourceLines& lines, std::string_view policy) {
  if (const auto refusal = refusal_as_file_name(file_name)) {
    return message(concat("No se genera: ", file_name, "|El código no sirve como nombre de archivo: ", *refusal),
                   "Revise", Sign::hand);
  }
  try {
    // The parts are joined as they are, so pthsrcgen has to end in a separator.
    const std::string path = glo.pthsrcgen + file_name;
    // Tested before the write, because afterwards the other policy's sub-program would be gone.
    if (const auto other = other_writer(path, policy, lines))
      return message(concat("No se genera: ", kept_because(file_name, *other)), "Revise", Sign::hand);
    replace_if_changed(path, lines);
    // Comes after the replacement, so a FileError there leaves the record of the writer as it was.
    remember_writer(path, policy);
    if (const auto warning = lost_character_warning(file_name, lines)) message(*warning, "Revise", Sign::exclamation);
  } catch (const FileError& error) {
    message(concat("ERROR", error.describe(), '-', error.code()));
  }
}

}  // namespace

// Prepares the globals that OGENPRJ reads: the model's path, the source folder, the program's name
// and, in qtx, the source lines. All four must be set before that call.
void VASK::GENCLWFCT() {
  const ProgressScope progress;
  // Cleared before the first check, so that an early return doesn't leave the lines of a previous
  // run.
  vord::glo.qtx.clear();
  if (blank(plt.instruccion)) return message("Programa Fuente NO Existe ", "Falta Programa Fuente", Sign::hand);

  if (!ensure_model_name()) return;
  glo.input = model_file(glo.mdlgen);
  glo.pthsrcgen = read_source_folder();
  glo.nom_dll = clip(plt.ejecutable);
  try {
    // The source is built in full before qtx is filled. When NotGenerated is thrown, qtx stays
    // empty and OGENPRJ isn't called.
    const SourceLines source = source_of(plt);
    vord::glo.qtx.assign(source.begin(), source.end());
  } catch (const NotGenerated& reason) {
    return message(reason.what(), "Revise", Sign::hand);
  }
  OGENPRJ();
  // The lines were only on loan to OGENPRJ, which copies them into its composer.
  vord::glo.qtx.clear();
}

// Takes its input from globals and not from parameters, so it relies on its caller to have filled
// them.
void VASK::OGENPRJ() {
  const ProgressScope progress;
  const auto model = read_model(glo.input, line_width::generation_model);
  if (!model) return message("Modelo no existe - ! revise", "", Sign::hand);
  const Model::Section* const section = model->find(section_name.substr(1));
  if (section == nullptr) return message(concat("Error buscando el modelo de ", section_name));

  SubprogramComposer composer({glo.nom_dll, glo.pthsrcgen, {vord::glo.qtx.begin(), vord::glo.qtx.end()}});
  try {
    // compose() finishes before put_in_place starts, so a NotGenerated leaves the old file
    // untouched. A program named ABC gives the file ABC01.Cla.
    put_in_place(glo.nom_dll + "01.Cla", composer.compose(*section), clip(plt.politica));
  } catch (const NotGenerated& reason) {
    message(reason.what(), "Revise", Sign::hand);
  }
}

}  // namespace quor
