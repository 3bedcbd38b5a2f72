#include "vlmap/frame/formats/report_globals.h"

namespace vlmap {

thread_local std::uint8_t VENDORUDLIMITS = 0;
thread_local std::uint8_t JOBUDLIMITS = 0;
thread_local std::int32_t ManagerLimitEmployee = 0;
thread_local int BARCOUNTER = 0;

}  // namespace vlmap
