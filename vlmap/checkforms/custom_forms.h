#pragma once
// The custom check forms of the format "Custom": the face on top, the stub
// below, one page per check-print row. Velmora.ini's "Custom Check Layout"
// chooses between them (form_settings.h).

namespace vlmap {

void PrintAPCkCustom();
void PrintAPCkCustomQX();

}  // namespace vlmap
