#pragma once
// The instant check in the demo: from the batch browse, an imported invoice
// of batch 1 is changed into a hand-check invoice and its check is printed
// on the spot on the checking account's laser stock, to a PDF; the posting
// that follows posts it with its payment. Until the check run prints
// instant checks itself, the demo prints the check's row through the laser
// form the way the check run will.

#include <string>
#include <vector>

namespace host {

// Answers 0 when the form ran to its script's end and the check's PDF was
// written.
int runInstantCheckDemo(const std::vector<std::string>& commandLine);

}  // namespace host
