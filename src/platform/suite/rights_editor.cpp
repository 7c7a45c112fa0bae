#include <array>

#include "platform/suite/qyv55.h"
#include "platform/suite/tables/rights.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

struct Access {
  const char* text;
  const char* sccnoejec;
  const char* sccver;
};

constexpr std::array<Access, 4> accesses = {{
    {"Permitido", "", ""},
    {"Deshabilitado", "1", "D"},
    {"Oculto", "1", ""},
    {"Deshabilitado al cambiar", "2", "D"},
}};

const Access& access_of(const Qyvctl& right) {
  if (right.sccnoejec == "1") return accesses[same_name(right.sccver, "D") ? 1 : 2];
  return accesses[right.sccnoejec == "2" && !blank(right.sccver) ? 3 : 0];
}

class RightsEditor : public WindowManager {
 public:
  explicit RightsEditor(const std::vector<std::string>& controls) : names_(controls) {}

 private:
  Window layout() override {
    std::vector<Choice> offered;
    for (const Access& access : accesses) offered.emplace_back(access.text);
    return {
        concat("Seguridad de ", procedure_),
        {group(
             "Derechos de un usuario sobre el procedimiento",
             {entry("&Usuario :", {"LOC:USUARIO", user_.usuario}, "@s64").require().on_accept([this] { read_user(); }),
              entry("Pertenece al grupo :", {"LOC:GRUPOUSUARIO", user_.grupo}, "@s4"),
              row({check("&Ejecutar", {"LOC:EJECUTA", grant_.ejecuta}), check("Adicionar", {"LOC:A_ADI", grant_.a_adi}),
                   check("Modificar", {"LOC:A_MOD", grant_.a_mod}), check("Borrar", {"LOC:A_BOR", grant_.a_bor}),
                   check("Solo ver", {"LOC:A_VERONLY", grant_.a_veronly})})
                  .enabled_when([this] { return user_.titular == 0; }),
              label("Creó la base de datos: tiene todos los derechos.").shown_when([this] {
                return user_.titular != 0;
              })}),
         group("Derechos de un grupo sobre los controles",
               {entry("&Grupo :", {"LOC:GRUPO", group_}, "@s4").on_accept([this] { read_group(); }),
                list_.list("?QYVQUEUECTL",
                           {{"Control", &Qyvctl::control, "@s41"},
                            {"Acceso", [](const Qyvctl& right) { return access_of(right).text; }, "@s30"}}),
                drop_list("&Acceso al control :", {"LOC:ACCESO", access_}, offered)
                    .enabled_when([this] { return !list_.empty(); })
                    .on_accept([this] { set_access(); })}),
         row({spacer(), button("Aceptar", "?OK", [this] { save(); }).as(Role::accept).with(Icon::accept),
              cancel_button()})}};
  }

  void opened() override {
    user_.usuario = qyv.usuario;
    read_user();
    group_ = user_.grupo;
    read_group();
  }

  void adjust() override {
    if (const Qyvctl* right = list_.highlighted()) access_ = access_of(*right).text;
  }

  void read_user() {
    if (accepting_all()) return;
    const auto name = user_.usuario;
    user_ = Qyvusr::table.find(Qyvusr::qyvusrllave, {name}).value_or(Qyvusr{name});
    grant_ = Qyvprc::table.find(Qyvprc::qyvprcllave, {name, qyv.aplicacion, procedure_})
                 .value_or(Qyvprc{name, qyv.aplicacion, procedure_});
  }

  void read_group() {
    if (accepting_all()) return;
    rights_.clear();
    for (const std::string& name : names_) {
      const ControlRight right = leerscc(qyv.aplicacion, procedure_, name, group_);
      rights_.push_back({qyv.aplicacion, procedure_, group_, name, right.sccnoejec, right.sccver});
    }
    list_.refresh();
  }

  void set_access() {
    const Access& access =
        *std::ranges::find_if(accesses, [this](const Access& known) { return access_ == known.text; });
    list_.highlighted()->sccnoejec = access.sccnoejec;
    list_.highlighted()->sccver = access.sccver;
    list_.refresh();
  }

  void save() {
    if (!accept_all()) return;
    Transaction transaction;
    Qyvusr::table.try_add(user_);
    run_sql("UPDATE QYVUSR SET GRUPO = ? WHERE USUARIO = ?", {user_.grupo, user_.usuario});
    run_sql("DELETE FROM QYVPRC WHERE USUARIO = ? AND APLICACION = ? AND PROCEDIMIENTO = ?",
            {user_.usuario, qyv.aplicacion, procedure_});
    if (user_.titular == 0) Qyvprc::table.add(grant_);
    run_sql("DELETE FROM QYVCTL WHERE APLICACION = ? AND PROCEDIMIENTO = ? AND GRUPO = ?",
            {qyv.aplicacion, procedure_, group_});
    for (const Qyvctl& right : rights_) {
      if (!right.sccnoejec.empty()) Qyvctl::table.try_add(right);
    }
    transaction.commit();
    close(Response::completed);
  }

  const std::vector<std::string>& names_;
  const Text<25> procedure_ = qyv.proceso.get();
  Qyvusr user_;
  Qyvprc grant_;
  Text<4> group_;
  std::vector<Qyvctl> rights_;
  std::string access_;
  QueueList<Qyvctl> list_{*this, rights_};
};

}  // namespace

void qyv045(const std::vector<std::string>& controls) { RightsEditor(controls).run(); }

}  // namespace quor
