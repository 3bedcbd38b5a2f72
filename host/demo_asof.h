#pragma once
// The open-as-of listing in the demo: an invoice with lines on two jobs
// joins the books, two "Open As Of" formats cut off at the period before
// the check run's are added, the landscape aged listing prints from the
// formats' browse to "As-Of Aging Report.pdf" with its export, and the
// user-designed aging report runs on the shipped layout "Aging by
// vendor.vlmform" to the spool folder.

#include <string>
#include <vector>

namespace host {

// Answers 0 when both reports printed under their scripts.
int runAsOfDemo(const std::vector<std::string>& commandLine);

}  // namespace host
