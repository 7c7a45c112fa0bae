/*
 * Loads generation models and user models and keeps the last one of each kind, so asking again for
 * the same file costs no read. A new model replaces the kept one only once it has been read to its
 * end, so a cancel thrown by progress.poll() leaves the shelf as it was. The replacement is made
 * in place: a pointer given out earlier then shows the new model.
 */
#include "generator/model_shelf.h"

#include "frame/process_log.h"
#include "platform/system/text.h"
#include "platform/ui/dialogs.h"

namespace quor {

const Model* ModelShelf::generation_model(std::string_view name, std::string_view program,
                                          GeneratorProgress& progress) {
  const std::string file = progress.input = model_file(name);
  if (generation_.file == file) return &generation_.model;

  auto model = read_model(file, line_width::generation_model, [&](std::string_view line, const Model::Section*) {
    progress.pcttext = concat("Leyendo  Modelo ", line);
    progress.poll();
  });
  if (!model || !model->has_body()) {
    log_for(program, " Modelo no existe - ! revise " + file);
    return nullptr;
  }
  for (const std::size_t number : model->cut_lines()) log_cut_line(program, file, number, line_width::generation_model);
  generation_ = {file, std::move(*model)};
  return &generation_.model;
}

const Model& ModelShelf::user_model(std::string_view name, std::string_view program, GeneratorProgress& progress) {
  const std::string file = progress.input = model_file(name);
  if (user_.file == file) return user_.model;

  progress.userstring = "Cargando Modelo de Usuario";
  auto model = read_model(file, line_width::user_model, [&](std::string_view line, const Model::Section* opened) {
    progress.pcttext = opened != nullptr ? "Grabando " + opened->name : concat("Cargando  Modelo de usuario", line);
    progress.poll();
  });
  // Headers alone are enough here, whereas a generation model also needs other lines.
  if (!model || model->empty()) {
    stop(
        concat("Error : ", model ? "Archivo vacío" : "Archivo no encontrado", ", Cargando el Modelo de Usuario", file));
    // This clears the file name too, so the next request for the model reads the file again.
    user_ = Kept();
    return user_.model;
  }
  for (const std::size_t number : model->cut_lines()) log_cut_line(program, file, number, line_width::user_model);
  user_ = {file, std::move(*model)};
  return user_.model;
}

// Nothing is put between program and text, so each text brings its own leading space: "PRIMA" and
// " La línea" give " PARA PRIMA La línea".
void log_for(std::string_view program, std::string_view text) { log_line(concat(" PARA ", clip(program), text)); }

void log_cut_line(std::string_view program, std::string_view source, std::size_t number, std::size_t width) {
  log_for(program, concat(" La línea ", number, " de ", source, " se cortó a ", width, " caracteres"));
}

}  // namespace quor
