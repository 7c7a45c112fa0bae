/*
 * Gives the infotype windows their common work: keeping the current infotype read, picking one of
 * its fields, and refusing entries with unsuitable text. The mapping and the two row records are
 * shared by the windows and outlive each of them. Pickers take their starting point from the VRF
 * and VRH buffers and leave the choice in VRH.
 */
#include "fields/infotypes/infotype_window.h"

#include "frame/procedures.h"
#include "platform/ui/dialogs.h"

namespace quor::infotypes {

Mapping mapping;
KeyRow qvrk;
FieldRow qvrhi;

void InfotypeWindow::take_infotype(std::string_view code) {
  // Callers may repeat this freely: the infotype is read again only when the code changes.
  if (code == code_) return;
  code_ = code;
  infotype_ = read_or_stop([this] { return read_infotype(code_); });
}

void InfotypeWindow::open_field_picker() const {
  vrf = infotype_.file;
  vrh.archivo = vrf.archivo;
  Quor::SlcInfVRH();
}

bool InfotypeWindow::pick_field(Text<20>& name) const {
  // The present name goes in as the starting point; it is replaced only if the pick is completed.
  vrh.nombre_c = name;
  const bool picked = run_with(Request::select, [this] { open_field_picker(); });
  if (picked) name = vrh.nombre_c;
  return picked;
}

// `name` is held by reference, so it must outlive the lookup. `admits` can let through a name that
// the infotype lacks.
Lookup InfotypeWindow::field_lookup(std::string button, const Text<20>& name, Handler then, Predicate admits) const {
  return {
      std::move(button), &Vrh::nombre_c,
      [this, &name, admits = std::move(admits)] { return infotype_.field(name) != nullptr || (admits && admits()); },
      [this] { open_field_picker(); }, std::move(then)};
}

bool InfotypeWindow::is_free_of(std::string_view delimiters, const ControlName& entry) {
  const std::string value = control(entry).variable.get().text();
  std::vector<std::string> found;  // each once, as they come
  for (const char letter : value) {
    const std::string quoted = concat('"', letter, '"');
    if (contains(delimiters, std::string_view(&letter, 1)) && std::ranges::count(found, quoted) == 0) {
      found.push_back(quoted);
    }
  }
  if (found.empty()) return true;
  // The last one is split off for the wording: "a,b;c," against the delimiters ",;" reports "," ni
  // ";", with the repeated comma named once.
  const std::string last = found.back();
  found.pop_back();
  const std::string all = found.empty() ? last : concat(join(found, ", "), " ni ", last);
  message(concat("El valor no puede contener ", all), "Revise", Sign::exclamation);
  return_to(entry);
  return false;
}

bool InfotypeWindow::names_its_row_whole(const ControlName& entry) {
  const std::string refusal = refusal_of_row_name(control(entry).variable.get().text(), plx.cns);
  if (refusal.empty()) return true;
  message(refusal, "Revise", Sign::exclamation);
  return_to(entry);
  return false;
}

Control InfotypeWindow::refusing(std::string_view delimiters, Control entry) {
  // The name is copied into the handler, because the entry itself is handed on.
  entry.handler = [this, delimiters, name = "?" + entry.variable.name()] { is_free_of(delimiters, name); };
  return entry;
}

}  // namespace quor::infotypes
