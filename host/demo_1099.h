#pragma once
// The 1099 year-end in the demo: the company's federal tax id and payroll
// state, 1099-MISC and 1099-INT vendors paid this year by hand check (one
// doing business under another name, one named "Smith;John", one whose
// amount is spread by hand, one under the 1099 minimum) and two instant
// checks of the general journal. The 1099 window recalculates the year,
// the 1099-MISC preview spreads the one vendor's amount, the window tags
// every vendor, prints the forms and writes the electronic-filing file,
// whose record counts and payer totals the demo prints.

#include <string>
#include <vector>

namespace host {

// Answers 0 when every window ran to its script's end and the file was
// written.
int run1099Demo(const std::vector<std::string>& commandLine);

}  // namespace host
