/*
 * Gives callers outside the library the address of a procedure by its name. quor_export searches
 * the table, and the entry found yields a wrapper made for that procedure's own parameters. When
 * called, the wrapper checks the user's right where the entry names a window, converts the texts
 * and runs the procedure. A standard exception ends in a report and a cancelled response, and
 * doesn't cross into the caller.
 */
#include "frame/exports.h"

#include "frame/lifecycle.h"
#include "frame/procedures.h"
#include "frame/sql_errors.h"
#include "platform/suite/qyv55.h"
#include "platform/system/disk.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/request.h"

namespace quor {
namespace {

// How a parameter crosses the library's edge.
template <class T>
using Passed = std::conditional_t<std::same_as<T, std::string_view>, const char*, T>;

// A null text counts as an empty one, since a string_view can't be made from a null pointer. This
// overload is chosen for texts, and the template below passes any other value on unchanged.
std::string_view received(const char* text) { return text != nullptr ? text : ""; }
auto received(auto value) { return value; }

// Must be called from within a catch block: the bare throw raises the current exception again to
// find its type, and without one it would end the program. The general handler has to stay last or
// it would take the errors meant for the others.
void report_current_error() {
  try {
    throw;
  } catch (const DatabaseError& error) {
    stop_at(error);
  } catch (const FileError& error) {
    active_error_manager().report(error.describe());
  } catch (const std::exception& error) {
    stop(error.what());
  }
}

// A procedure without a window asks for the right of the window whose work it does, as that window would.
constexpr char editing_policies[] = "vask:BrwPLT";
// These are named arrays because edge() takes them as template arguments, which a string literal
// can't be.
constexpr char generating[] = "VAsk:WdwPry";
constexpr char configuring[] = "vask:config";
constexpr char importing_patterns[] = "vask:Modelo";

// Only EndProgram gets past this.
template <auto procedure, const char* window, class... Parameters>
void guarded(Passed<Parameters>... arguments) {
  try {
    // Without a window the check isn't even compiled in, and the right is left to the procedure.
    if constexpr (window != nullptr) {
      if (!o_verifi(qyv.usuario, qyv.aplicacion, window)) {
        // The procedure doesn't run, and the caller sees the same response as if the user had
        // cancelled.
        globalresponse = Response::cancelled;
        return;
      }
    }
    procedure(received(arguments)...);
  } catch (const std::exception&) {
    // Set before the report, so that it holds even if reporting doesn't return here.
    globalresponse = Response::cancelled;
    report_current_error();
  }
}

template <auto procedure, const char* window = nullptr>
void* edge() {
  // The lambda is called at once with the procedure, just to deduce its parameter types. For
  // slcReferencia, which takes two string views, the result is the address of a wrapper that takes
  // two `const char*`. The cast drops the signature, so the caller has to call it with exactly
  // those types. An overloaded procedure couldn't be deduced.
  return []<class... Parameters>(void (*)(Parameters...)) {
    return reinterpret_cast<void*>(&guarded<procedure, window, Parameters...>);
  }(procedure);
}

struct Export {
  std::string_view name;
  // A function that gives the address, not the address itself: the cast to `void*` in edge() isn't
  // allowed in a constant expression, and the table is constexpr.
  void* (*address)();
};

// Names are matched without regard to case and the first match wins, so two entries must differ in
// more than case. A procedure that opens no window of its own needs the second argument of edge(),
// or no right is asked for here.
constexpr Export exports[] = {
    {"QUOR:INIT", edge<QUOR::INIT>},
    {"QUOR:KILL", edge<QUOR::KILL>},

    // The dictionary.
    {"vask:BrwFRF", edge<vask::BrwFRF>},
    {"vask:FrmFRF", edge<vask::FrmFRF>},
    {"vask:BrwVRF", edge<vask::BrwVRF>},
    {"vask:FrmVRF", edge<vask::FrmVRF>},
    {"Vask:FrmVRK", edge<Vask::FrmVRK>},
    {"vask:FrmVRH", edge<vask::FrmVRH>},
    {"vask:Genarch", edge<vask::Genarch>},
    {"vask:GenFun", edge<vask::GenFun>},
    {"vask:config", edge<vask::config>},
    {"VASK:GENINC", edge<VASK::GENINC, configuring>},
    {"Quor:SlcVRF", edge<Quor::SlcVRF>},
    {"Quor:SlcinfVRF", edge<Quor::SlcinfVRF>},
    {"Quor:SlcVRH", edge<Quor::SlcVRH>},
    {"Quor:SlcInfVRH", edge<Quor::SlcInfVRH>},
    {"Quor:SlcVRFVRH", edge<Quor::SlcVRFVRH>},

    // Policies.
    {"vask:BrwPLT", edge<vask::BrwPLT>},
    {"vask:FrmPLT", edge<vask::FrmPLT>},
    {"vask:FrmPLTf", edge<vask::FrmPLTf>},
    {"Vask:BrwPLM", edge<Vask::BrwPLM>},
    {"vask:FrmPLM", edge<vask::FrmPLM>},
    {"vask:utiltarios", edge<vask::utiltarios>},
    {"vask:fuente", edge<vask::fuente>},
    {"vask:Modelo", edge<vask::Modelo>},
    {"VASK:OGENCLA", edge<VASK::OGENCLA, importing_patterns>},
    {"VAsk:WdwDupFCT", edge<VAsk::WdwDupFCT>},
    {"Quor:AyudaPLT", edge<Quor::AyudaPLT>},
    {"Quor:SlcPLT", edge<Quor::SlcPLT>},
    {"Quor:BrwPLT_TAG", edge<Quor::BrwPLT_TAG>},

    // The generator.
    {"VAsk:WdwPry", edge<VAsk::WdwPry>},
    {"VASK:GENCLWPLM", edge<VASK::GENCLWPLM, generating>},
    {"VASK:GENCLWFCT", edge<VASK::GENCLWFCT, generating>},
    {"VASK:OGENPRJ", edge<VASK::OGENPRJ, generating>},
    {"Quor:GenMdls", edge<Quor::GenMdls>},
    {"ANALIZARMACRO", edge<ANALIZARMACRO, generating>},

    // Policy fields and queries.
    {"VASK:WINUPDATE", edge<VASK::WINUPDATE, editing_policies>},
    {"Vask:FrmEXI", edge<Vask::FrmEXI>},
    {"Vask:FrmFCC", edge<Vask::FrmFCC>},
    {"Quor:frmPLXexc", edge<Quor::frmPLXexc>},
    {"jux:FrmPll", edge<jux::FrmPll>},
    {"vask:frmWAC", edge<vask::frmWAC>},
    {"jux:FrmPLR", edge<jux::FrmPLR>},
    {"Quor:WinSlcFun", edge<Quor::WinSlcFun>},
    {"Quor:winSlcQQUERY", edge<Quor::winSlcQQUERY>},
    {"Quor:FrmQQUERY", edge<Quor::FrmQQUERY>},
    {"Quor:SlcQVRF", edge<Quor::SlcQVRF>},
    {"Quor:winSlcQVRF", edge<Quor::winSlcQVRF>},
    {"Quor:FrmQVRF", edge<Quor::FrmQVRF>},
    {"Quor:slcReferencia", edge<Quor::slcReferencia>},
    {"Quor:WinPegarCampos", edge<Quor::WinPegarCampos>},

    // Infotypes.
    {"jux:FrmMExi", edge<jux::FrmMExi>},
    {"Quor:WinRegInfo", edge<Quor::WinRegInfo>},
    {"Quor:FrmQVRK", edge<Quor::FrmQVRK>},
    {"Quor:FrmQVRHI", edge<Quor::FrmQVRHI>},

    // The source inventory.
    {"vask:BrwWRK", edge<vask::BrwWRK>},
    {"vask:FrmWRK", edge<vask::FrmWRK>},
    {"vask:GenVar", edge<vask::GenVar>},
    {"Quor:CreaCVR", edge<Quor::CreaCVR>},
    {"Quor:GenAPR", edge<Quor::GenAPR>},

    // Reports.
    {"Vask:Rptstruc", edge<Vask::Rptstruc>},
    {"Quor:RptWRK", edge<Quor::RptWRK>},

    // Document cataloguing.
    {"Zeb:WinMnuCatloga", edge<Zeb::WinMnuCatloga>},
    {"Quor:BrwDKCT", edge<Quor::BrwDKCT>},
    {"Quor:FrmDKCT", edge<Quor::FrmDKCT>},
    {"Quor:ImpDKCT", edge<Quor::ImpDKCT>},
    {"Quor:BrwDKFT", edge<Quor::BrwDKFT>},
    {"Quor:FrmDKFT", edge<Quor::FrmDKFT>},
    {"Quor:FrmDKTG", edge<Quor::FrmDKTG>},
    {"Quor:WinConversion", edge<Quor::WinConversion>},
};

}  // namespace
}  // namespace quor

void* quor_export(const char* name) {
  // A null name becomes an empty one, which matches no entry and so gives null.
  const std::string_view symbol = quor::received(name);
  for (const auto& [known, address] : quor::exports) {
    // For "QUOR:KILL@F" the "@" is at 9, which leaves "QUOR:KILL". Without an "@" the search gives
    // npos and substr keeps the whole name.
    if (quor::same_name(known, symbol.substr(0, symbol.find('@')))) return address();
  }
  return nullptr;
}
