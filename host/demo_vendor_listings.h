#pragma once
// The vendor listings in the demo: two vendor-list formats (the name
// listing of a name range, the phone listing of job 1001's vendors) added
// and printed from their browse to "Vendor List.pdf" through the
// previewer's PDF button, with the pages each wrote.

#include <string>
#include <vector>

namespace host {

// Answers 0 when both formats printed to the PDF under their scripts.
int runVendorListingsDemo(const std::vector<std::string>& commandLine);

}  // namespace host
