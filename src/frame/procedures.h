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

// Policies.

// The generator.

// Policy fields and queries.
namespace VASK {
void WINUPDATE();  // the form of the field in the PLX buffer, by the type of the policy in the PLT buffer
}
namespace Vask {
void FrmEXI();
}
namespace Quor {
void WinPegarCampos();
}

// Infotypes.

// The source inventory.

// Reports.

// Document cataloguing.

}  // namespace quor
