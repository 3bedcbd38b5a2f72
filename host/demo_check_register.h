#pragma once
// The check register in the demo, at the end of the payables cycle: the
// demo's "AP Check Register" format of the checking account lists the checks
// posted so far, and is printed from the register's listing to a PDF.

#include <string>
#include <vector>

namespace host {

// Adds the demo's register format (the checking account, every check).
void seedDemoCheckRegister();

// Answers 0 when the listing ran to its script's end and the PDF was written.
int runCheckRegisterDemo(const std::vector<std::string>& commandLine);

}  // namespace host
