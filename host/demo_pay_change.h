#pragma once
// A partial payment in the demo: the payment options of a posted trade
// invoice with two lines are opened, its pending payment changed to 200.00
// and spread over the lines, and the invoice saved. The invoice's pending
// amount, its pending rows and their line shares are printed.

#include <string>
#include <vector>

namespace host {

// Answers 0 when the script was played to its end, or when no posted trade
// invoice with two open lines is there to pay (nothing to show).
int runPayChangeDemo(const std::vector<std::string>& commandLine);

}  // namespace host
