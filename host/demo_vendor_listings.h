#pragma once
// The vendor listings in the demo: four vendor-list formats (the detail
// listing, the phone listing of job 1001's vendors, 5160 labels of the
// mailing-list vendors, the name listing of a name range) added and printed
// from their browse to "Vendor List.pdf" or "Vendor Labels.pdf" through the
// previewer's PDF button, with the pages each wrote.

#include <string>
#include <vector>

namespace host {

// Answers 0 when every format printed to the PDF under their scripts.
int runVendorListingsDemo(const std::vector<std::string>& commandLine);

}  // namespace host
