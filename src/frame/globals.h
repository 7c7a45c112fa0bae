// The values that the module's procedures hand to each other: once per process, and guarded by no lock.
// Those that the whole suite shares are in vord::glo.
#pragma once

#include "platform/suite/host_values.h"

namespace quor {

struct Globals {
  // The dictionary.
  std::string pthfilinc;  // folder of the include files; each user reads it afresh from "PthFilInc"

  // Policies and the generator.
  std::string mdlgen;  // the generation model; the policy lists read it, the generator uses it
  bool multitask{};    // the user may cancel the generator; from the project window to the progress window
  Text<8> pltini;      // first policy of the project run, or the one to duplicate
  Text<8> pltfnl;      // last policy of the project run, or the duplicate's code
  Text<8> politica;    // from the policy browse to the module windows: whose modules they edit
  Text<30> nombplt;    // and its description
  std::string buscar;  // the model's section; from vask:Modelo to VASK:OGENCLA

  // From VASK:GENCLWFCT to VASK:OGENPRJ, with the source lines in vord::glo.qtx.
  std::string input;      // the generation model's file
  std::string pthsrcgen;  // the folder of the generated sources
  std::string nom_dll;    // the program

  // Policy fields and queries.
  Text<8> qryorigen;     // "PLT" or "PLX"; from a form to the query builder
  Text<255> qrytexto;    // to the query builder, the files to offer; back from it, the query
  Text<255> funcionsel;  // from the function picker to a document field's form

  // Infotypes. The rows being edited are in fields/infotypes/infotype_window.h.
  Text<265> plxtpreg;  // the record type being defined; from the definition window to the rule editor

  // The source inventory.
  Text<20> tipogen;      // a type of work variable; from its generator to the source scan
  std::string mdls;      // a folder and a mask; the source scan's entry, which outlives the window
  Text<255> dscproceso;  // an inventory's steps write it, and the window above them shows it

  // Document cataloguing.
  Text<1> tipopalabra;  // "P" keywords, "C" connectors; from the catalogue menu to the word windows
};
extern Globals glo;

// A dictionary field and its term in a query; between the query builder and the term form.
struct Qquery {
  Text<8> archivo;
  Text<30> campo;
  Text<30> descripcion;
  Text<12> tipo;  // "Join", "Variable", "Dato", "Sumar" or "Contar"; empty for no term
  Text<8> archivojoin;
  Text<6> comparacion;
  Text<40> parametro;    // the value compared, or the joined field
  std::uint8_t cns = 0;  // priority; 0 leaves the term out
  Text<20> valorsi;
  Text<20> valorno;
};
extern Qquery qquery;

// A file of a comma list; between the file priorities and their form, and from the file picker to the term form.
struct Qvrf {
  Text<8> archivo;
  Text<29> descripcion;
  std::uint8_t cns = 0;  // priority; 0 leaves the file out
};
extern Qvrf qvrf;

// From the reference-value picker to its caller.
struct Qtev {
  Text<255> codigo;  // whole, as stored, for the caller to take or refuse
  Text<60> descripcion;
};
extern Qtev qtev;

// The file that an import window proposes: the last one named, or the one that its caller sets.
extern std::string inputfilename;

}  // namespace quor
