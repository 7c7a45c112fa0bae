// The exported procedures, under their names in the suite. A subsystem reaches another's windows through here.
// A window procedure takes its request from `globalrequest` and leaves its answer in `globalresponse`.
#pragma once

#include <cstdint>
#include <string_view>

namespace quor {

// The dictionary.
namespace vask {
void BrwFRF();
void FrmFRF();
void BrwVRF();
void FrmVRF();
void FrmVRH();
void Genarch();
void GenFun();
void config();
}  // namespace vask
namespace Vask {
void FrmVRK();
}
namespace VASK {
void GENINC();
}
namespace Quor {
// Each picker leaves its choice in the VRF or VRH record buffer.
void SlcVRF();
void SlcinfVRF();
void SlcVRH();     // a field of the file in plt.primario
void SlcInfVRH();  // a field of the file in the VRF buffer
void SlcVRFVRH();  // a file and one of its fields
}  // namespace Quor
// Quor::SlcVRH on the fields of another file.
void select_field_of(std::string_view code);

// Policies.
namespace vask {
void BrwPLT();  // only the type in vord::glo.tipoplt, unless that is blank
void FrmPLT();
void FrmPLTf();
void FrmPLM();
void utiltarios();
void fuente();
void Modelo();
}  // namespace vask
namespace Vask {
void BrwPLM();  // of the policy in glo.politica
}
namespace VAsk {
void WdwDupFCT();
}
namespace VASK {
void OGENCLA();  // section glo.buscar of the model in inputfilename, for the policy in the PLT record buffer
}
namespace Quor {
void AyudaPLT();
// Limited by vord::glo.tipoplt, which they clear. The choice is left in the PLT record buffer.
void SlcPLT();
void BrwPLT_TAG();
}  // namespace Quor
// Quor::SlcPLT on the policies of one type, or of all for a blank one, from a window that may stand on a list of
// another type: vord::glo.tipoplt is left as it was.
void select_policy_of_type(std::string_view type);

// The generator.
namespace VAsk {
void WdwPry();  // proposes the policy in the PLT record buffer
}
namespace VASK {
void GENCLWPLM();  // the program of the policy in the PLT record buffer
void GENCLWFCT();  // its function sub-program
void OGENPRJ();
}  // namespace VASK
namespace Quor {
void GenMdls();
}
// Appends a macro line's expansion to vord::glo.qtx, from the user model of the policy in the PLT record buffer.
void ANALIZARMACRO(std::string_view line, std::string_view policy);

// Policy fields and queries.
namespace VASK {
void WINUPDATE();  // the form of the field in the PLX buffer, by the type of the policy in the PLT buffer
}
namespace Vask {
void FrmFCC();
void FrmEXI();
}  // namespace Vask
namespace vask {
void frmWAC();
}
namespace jux {
void FrmPll();
void FrmPLR();
}  // namespace jux
namespace Quor {
void frmPLXexc();
void WinSlcFun();  // a function for the field in the PLX buffer
void WinPegarCampos();
void winSlcQQUERY();  // see glo.qryorigen and glo.qrytexto
void FrmQQUERY();
void SlcQVRF(std::string_view list);     // one file of a comma list
void winSlcQVRF(std::string_view list);  // a new comma list, left in glo.qrytexto
void FrmQVRF();
void slcReferencia(std::string_view file, std::string_view field);
}  // namespace Quor

// Infotypes.
namespace jux {
void FrmMExi();
}
namespace Quor {
void WinRegInfo();  // defines the infotype of the row in the PLX buffer
void FrmQVRK();
void FrmQVRHI();
}  // namespace Quor

// The source inventory.
namespace vask {
void BrwWRK();
void FrmWRK();
void GenVar();
}  // namespace vask
namespace Quor {
void CreaCVR();  // for the type in glo.tipogen
// For "Procedimientos" and "ProcedimientosDll", work variables from the folder `ruta`, without a window: from the one
// export file `archivo` if `un_archivo`, and in place of their earlier rows if `borrar`. Otherwise, the catalogue.
void GenAPR(std::string_view tipo, std::string_view ruta, std::string_view archivo, std::uint8_t un_archivo,
            std::uint8_t borrar, std::uint8_t debug);
}  // namespace Quor

// Reports.
namespace Vask {
void Rptstruc();
}
namespace Quor {
void RptWRK();  // every work variable, or only the one in the WRK buffer
}

// Document cataloguing.
namespace Zeb {
void WinMnuCatloga();
}
namespace Quor {
// These three work on the kind of word in glo.tipopalabra.
void BrwDKCT();
void FrmDKCT();
void ImpDKCT();
void BrwDKFT();
void FrmDKFT();
void FrmDKTG();
void WinConversion(std::string_view tipo);
}  // namespace Quor

}  // namespace quor
