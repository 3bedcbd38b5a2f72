#pragma once
// The posted invoice analysis in the demo: three vendors pay on float days,
// a format asks for the cash projection (co-payee report, insurance,
// shading, landscape) and another user keeps a locked format. The browse
// prints the first through the previewer's PDF button.

#include <string>
#include <vector>

namespace host {

// Sets the float days and adds the demo's two aging formats.
void seedDemoCashProjection();

// Answers 0 when the browse ran to its script's end and the PDF was
// written; prints the projection's last running totals.
int runCashProjectionDemo(const std::vector<std::string>& commandLine);

}  // namespace host
