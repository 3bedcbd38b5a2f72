#pragma once
// The installation's choices of check layout, in the user's settings file
// Velmora.ini (section "Brintell Velmora") of the settings folder:
//   Alternative 9099 Layout=1   the 9099 check and void faces print their date
//                               and amount at the alternative height
//   Custom Check Layout=QX      the format "Custom" prints PrintAPCkCustomQX
//                               (17 and 9 stub lines) instead of
//                               PrintAPCkCustom (15 and 7)
// A missing key, or any other value, keeps the standard layout.

namespace vlmap::checkforms {

bool alternative9099Layout();
bool customCheckLayoutQX();

}  // namespace vlmap::checkforms
