// The documents of the policy in the record buffer: its help, and its user model.

#include "frame/procedures.h"
#include "frame/shell.h"
#include "frame/window_procedure.h"
#include "platform/database/spanish_order.h"
#include "platform/suite/qyv55.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/files.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

// Marks the row of the user model. documents_of writes it and PolicyHelp::open compares with it,
// so the two must share this constant.
constexpr std::string_view model_type = "Modelo";

// One row of the list. documento has no fixed width, since it holds either a policy code or the
// path of a model.
struct Qcpt {
  Text<12> tipo;
  std::string documento;
  Text<12> politica;
  Text<40> descripcion;
};

// Gives one row for the policy and a second only if it has a user model, so the list is never
// empty. Sorted by type in Spanish order: "Documento" would stand before "Modelo" and "Politica"
// after it.
std::vector<Qcpt> documents_of(const Plt& policy) {
  std::vector<Qcpt> documents;
  const auto add = [&](std::string_view type, std::string_view name) {
    documents.push_back({type, std::string(clip(name)), policy.politica, policy.descripcion});
  };
  add(policy.tipo, policy.politica);
  if (!blank(policy.usermdl)) add(model_type, policy.usermdl);
  std::ranges::sort(documents,
                    [](const Qcpt& a, const Qcpt& b) { return spanish::compare(clip(a.tipo), clip(b.tipo)) < 0; });
  return documents;
}

class PolicyHelp : public WindowProcedure {
 public:
  PolicyHelp() : WindowProcedure("Quor:AyudaPLT") { list_.offer("?Button3", "enter"); }

 private:
  Window layout() override {
    return {"Ayudas de Politicas",
            {tab("Por Politica", {list_
                                      .list("?QCPT", {{"Tipo", &Qcpt::tipo, "@s12"},
                                                      {"Documento de Ayuda", &Qcpt::documento, "@s40"},
                                                      {"Politica", &Qcpt::politica, "@s12"},
                                                      {"Descripcion", &Qcpt::descripcion, "@s40"}})
                                      .lines(7)}),
             row({button("Ver Ayuda", "?Button3", [this] { open(*list_.highlighted()); }).with(Icon::help), spacer(),
                  close_button("?Cancel")})}};
  }

  // The key of a help text has "_" for each colon, so "A:1" is asked for as "A_1". A policy
  // without a code opens nothing.
  void open(const Qcpt& document) {
    if (same_name(document.tipo, model_type)) return open_model(document.documento);
    const std::string key = replace_all(document.documento, ":", "_");
    if (!key.empty()) o_traertf(key, qyv.aplicacion, "Quor", key);
  }

  // As a copy, since the desktop has a program for texts and none for models.
  void open_model(const std::string& name) {
    // The name is stored without its extension, which is put back here. If the file cannot be read
    // the user is told, and an earlier copy stays as it is.
    const auto bytes = read_file(name + ".mdl");
    if (!bytes) return message(concat("Modelo ", name, ".mdl"), "No existe", Sign::hand);
    // emplace discards the copy made for the previous model. The new one is held by the window
    // rather than by this method, so it is still there when the started program comes to read it.
    o_ejecuta(copy_.emplace(name, ".txt", *bytes).path());
  }

  // Taken from plt once, as the window is built. It must stand before list_, which is built on a
  // reference to it.
  std::vector<Qcpt> documents_ = documents_of(plt);
  QueueList<Qcpt> list_{*this, documents_};
  std::optional<PassingFile> copy_;
};

}  // namespace

void Quor::AyudaPLT() { PolicyHelp().call(); }

}  // namespace quor
