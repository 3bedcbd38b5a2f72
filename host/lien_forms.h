#pragma once
// Which form prints each lien-waiver type: the four form bytes and release
// paths of the company's "Lien Waivers" format. The printing window only
// reads them; the host sets them here.

#include <string>
#include <vector>

namespace host {

// Applies settings to the signed-on company's format, made with every type
// on form A when it is missing. A setting is a type, "=" and its form:
// CF, CP, UF or UP (conditional final, conditional progress, unconditional
// final, unconditional progress) with A, B, none, or the path of a designed
// release, which must name a layout the form maker may run. Every setting is
// checked before anything is written; on a refused setting or a failed
// write the reason is printed and false answered.
bool setLienWaiverForms(const std::vector<std::string>& settings);

// The four settings in printing order, as "CF=A" lines.
std::vector<std::string> lienWaiverForms();

}  // namespace host
