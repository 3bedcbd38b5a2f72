#pragma once
// The form-maker check in the demo: a second checking account prints on the
// format "FormMaker" through a layout shipped in the company's Forms folder
// (a check face with the payee, amount and date, the MICR line, and a stub),
// and the checks pass prints through PrintAPCheckFM without preview, leaving
// its PDF in the spool folder.

#include <string>
#include <vector>

namespace host {

// The checking account 1010 with its bank on format "FormMaker" and the
// layout Forms\Check.vlmform; only into a company without them.
void seedDemoFormMaker();

// Prints the checks pass on that account; answers 0 when the report printed.
int runFormMakerDemo(const std::vector<std::string>& commandLine);

}  // namespace host
