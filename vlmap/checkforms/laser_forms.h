#pragma once
// The laser check forms: one letter sheet per check-print row, two stubs and
// a face in the order of the account's stock family, the print height's lead
// of blank lines above it. PrintAPLaser prints the codes 9039, 9039L,
// Magnetic-C, 9085, 9209, Magnetic, 9099 and Magnetic-B (the magnetic codes
// with their bank block, captions and MICR line); PrintAPLaserBlank the codes
// 9039(b), 9085(b) and 9099(b) on blank stock.

namespace vlmap {

void PrintAPLaser();
void PrintAPLaserBlank();

}  // namespace vlmap
