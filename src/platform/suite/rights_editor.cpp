/*
 * Edits in one window a user's group, his grant on a procedure, and a group's restrictions on the
 * controls of the window's procedure. The rows on screen are copies: adjust puts them back into
 * the drafts and then fetches the rows that the boxes name, so edits gather while the user moves
 * about. save writes all the drafts in one transaction. If another user changed a row meanwhile,
 * his changes are taken in and the window stays open for another "Aceptar", which asks before
 * contested values are replaced.
 */
#include <array>
#include <set>

#include "platform/suite/drafts.h"
#include "platform/suite/qyv55.h"
#include "platform/suite/tables/rights.h"
#include "platform/ui/managers.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

struct Access {
  const char* text;
  const char* sccnoejec;
  const char* sccver;
};

// access_of picks these by position and set_access finds them by text, so a new order needs a
// change in access_of, and no two texts may be equal.
constexpr std::array<Access, 4> accesses = {{
    {"Permitido", "", ""},
    {"Deshabilitado", "1", "D"},
    {"Oculto", "1", ""},
    {"Deshabilitado al cambiar", "2", "D"},
}};

// Turns a stored pair back into a choice. "1" with "D" is "Deshabilitado" and "1" with a blank is
// "Oculto"; "2" with a blank sccver is shown as "Permitido", like a pair of blanks.
const Access& access_of(const Qyvctl& right) {
  if (right.sccnoejec == "1") return accesses[same_name(right.sccver, "D") ? 1 : 2];
  return accesses[right.sccnoejec == "2" && !blank(right.sccver) ? 3 : 0];
}

std::string name_of(const Qyvusr& user) { return user.usuario.str(); }
// The line break keeps the two parts apart: without it "AB" with "C" and "A" with "BC" would give
// one name. The application is left out because every row here is fetched for qyv.aplicacion.
std::string name_of(const Qyvprc& grant) { return concat(grant.usuario, '\n', upper(grant.procedimiento)); }
std::string name_of(const Qyvctl& right) { return upper(concat(right.grupo, '\n', right.control)); }

// "Usuario", "Procedimiento" and "Grupo" only choose the rows in view, and the boxes show what those hold.
// "Aceptar" writes all that were edited; "Por grabar" names them, each procedure apart.
class RightsEditor : public WindowManager {
 public:
  explicit RightsEditor(const std::vector<std::string>& controls) : names_(controls) {}

 private:
  Window layout() override {
    const Variable unsaved = Variable::computed([this] { return edited_names(); });
    return {concat("Seguridad de ", window_procedure_),
            {user_rights(), control_rights(), display("Por grabar :", unsaved, {}),
             row({spacer(),
                  button("Aceptar", "?OK", [this] { save(); }).as(Role::accept).with(Icon::accept).enabled_when([this] {
                    return !only_views_;
                  }),
                  cancel_button()})}};
  }

  Control user_rights() {
    const auto names_a_user = [this] { return !only_views_ && !blank(user_name_); };
    return group(
        "Derechos de un usuario sobre un procedimiento",
        {entry("&Usuario :", {"LOC:USUARIO", user_name_}, "@s64")
             .require()
             .status("Su cuenta, con sus mayúsculas y minúsculas"),
         entry("Pertenece al grupo :", {"LOC:GRUPOUSUARIO", user_.grupo}, "@s4").enabled_when(names_a_user),
         entry("&Procedimiento :", {"LOC:PROCEDIMIENTO", procedure_}, "@s25")
             .require()
             .status("El nombre que aparece en «No tiene derecho a ejecutar»"),
         row({check("&Ejecutar", {"LOC:EJECUTA", grant_.ejecuta}), check("Adicionar", {"LOC:A_ADI", grant_.a_adi}),
              check("Modificar", {"LOC:A_MOD", grant_.a_mod}), check("Borrar", {"LOC:A_BOR", grant_.a_bor}),
              check("Solo ver", {"LOC:A_VERONLY", grant_.a_veronly})})
             .enabled_when([=, this] { return names_a_user() && !blank(procedure_) && user_.titular == 0; }),
         label("Creó la base de datos: tiene todos los derechos.").shown_when([this] { return user_.titular != 0; })});
  }

  // Works on window_procedure_, not on procedure_: another name typed in the user's part does not
  // change whose controls are listed.
  Control control_rights() {
    std::vector<Choice> offered;
    for (const Access& access : accesses) offered.emplace_back(access.text);
    return group(
        concat("Derechos de un grupo sobre los controles de ", window_procedure_),
        {entry("&Grupo :", {"LOC:GRUPO", group_}, "@s4"),
         list_.list("?QYVQUEUECTL", {{"Control", &Qyvctl::control, "@s41"},
                                     {"Acceso", [](const Qyvctl& right) { return access_of(right).text; }, "@s30"}}),
         drop_list("&Acceso al control :", {"LOC:ACCESO", access_}, offered)
             .enabled_when([this] { return !only_views_ && !list_.empty(); })
             .on_accept([this] { set_access(); })});
  }

  // The copies must be kept before show_chosen_rows overwrites them, or the last edits would be
  // lost. Each copy carries its own key, so it goes back to its own row even when the box already
  // names another. Restrictions are missing here because set_access keeps them at once.
  void adjust() override {
    users_.keep(user_);
    grants_.keep(grant_);
    show_chosen_rows();
  }

  void show_chosen_rows() {
    user_ = users_.get({user_name_});
    grant_ = grants_.get({user_name_, qyv.aplicacion, trim(procedure_)});
    std::vector<Qyvctl> rights;
    for (const std::string& name : names_)
      rights.push_back(restrictions_.get({qyv.aplicacion, window_procedure_, group_, name}));
    rights_ = std::move(rights);
    list_.refresh();
    // With no row highlighted access_ keeps its old text; the drop list is disabled while the list
    // is empty.
    if (const Qyvctl* right = list_.highlighted()) access_ = access_of(*right).text;
  }

  void set_access() {
    // While all controls are being accepted, the text in the box is no new choice. Keeping it
    // could rewrite a stored "2" with a blank sccver, shown as "Permitido", as two blanks.
    if (accepting_all()) return;
    // The search relies on the drop list offering exactly the texts of accesses.
    const Access& access =
        *std::ranges::find_if(accesses, [this](const Access& known) { return access_ == known.text; });
    Qyvctl right = *list_.highlighted();
    right.sccnoejec = access.sccnoejec;
    right.sccver = access.sccver;
    restrictions_.keep(right);
  }

  // The set sorts the names and drops repeats: three controls edited for group "VEN" give one
  // "grupo VEN", while grants of one user on two procedures give two entries.
  std::string edited_names() const {
    std::set<std::string> names;
    for (const Qyvusr& user : users_.edited()) names.emplace(user.usuario);
    for (const Qyvprc& grant : grants_.edited()) names.insert(concat(grant.usuario, ' ', trim(grant.procedimiento)));
    for (const Qyvctl& right : restrictions_.edited()) names.insert(concat("grupo ", right.grupo));
    return join({names.begin(), names.end()}, ", ");
  }

  void save() {
    if (!accept_all() || !replaces_knowingly()) return;
    try {
      // One transaction spans the three tables: an error in any write skips both the commit and
      // the close, and the drafts stay in the window.
      Transaction transaction;
      users_.write();
      grants_.write();
      restrictions_.write();
      transaction.commit();
      close(Response::completed);
    } catch (const DatabaseError& error) {
      if (error.code() != DatabaseError::row_changed) return file_errors().report(refusal(Request::change, error));
      // Must come before the report, whose wording depends on whether the merge left contested
      // rows.
      take_in_others_changes();
      file_errors().report(refusal_of_merge(!users_.contested().empty() || !grants_.contested().empty() ||
                                            !restrictions_.contested().empty()));
    }
  }

  // Where another user saved meanwhile values of his own, the user is asked before his take their place.
  bool replaces_knowingly() {
    // Gathered from all three drafts so that the user answers once, for all rows or for none.
    std::vector<std::string> rows = users_.contested();
    std::ranges::copy(grants_.contested(), std::back_inserter(rows));
    std::ranges::copy(restrictions_.contested(), std::back_inserter(rows));
    if (rows.empty()) return true;
    if (!confirms_overruling(rows)) return false;
    users_.overrule();
    grants_.overrule();
    restrictions_.overrule();
    return true;
  }

  void take_in_others_changes() {
    users_.take_in_others_changes();
    grants_.take_in_others_changes();
    // Copied before the merge, which could mix two choices. Take a row stored as "2", "D", set
    // here to "1", "D" and elsewhere to "1", "": merged column by column it becomes "1", "", so
    // "Deshabilitado" would turn into "Oculto".
    const std::vector<Qyvctl> chosen = restrictions_.edited();
    restrictions_.take_in_others_changes();
    for (const Qyvctl& right : chosen) restrictions_.keep(right);  // whole: its two columns are one choice
    // user_ and grant_ still hold values from before the merge; without this the next adjust would
    // keep them over what was just taken in.
    show_chosen_rows();
  }

  // A reference, so the caller's vector must outlive the window.
  const std::vector<std::string>& names_;
  const Text<25> window_procedure_ = qyv.proceso.get();
  const bool only_views_ = qyv.rights.get().only_view();
  Drafts<Qyvusr> users_{name_of};
  Drafts<Qyvprc> grants_{name_of};
  Drafts<Qyvctl> restrictions_{name_of};

  Text<64> user_name_ = qyv.usuario;
  // Starts from window_procedure_, which therefore has to be declared earlier, as rights_ is
  // before list_.
  Text<25> procedure_ = window_procedure_;
  Text<4> group_ = qyv.grupo;
  Qyvusr user_;
  Qyvprc grant_;
  std::vector<Qyvctl> rights_;
  std::string access_;
  QueueList<Qyvctl> list_{*this, rights_};
};

}  // namespace

void qyv045(const std::vector<std::string>& controls) { RightsEditor(controls).run(); }

}  // namespace quor
