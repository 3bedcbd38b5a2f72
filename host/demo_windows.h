#pragma once
// The demo company as the windows' pictures and their check see it: beyond
// the demo's own rows, what a clerk's company holds in the middle of a
// payables cycle, so that the windows that show it are drawn full.

#include <string>

namespace host {

// The demo company (seedDemoCompany), then: a trade invoice whose two job
// lines show their distribution; a subcontract billed twice, the first bill
// paid by hand check less its retention; a vendor paid for the 1099-MISC
// this year and one paid interest for the 1099-INT; an inventory location
// with two areas; and four invoices selected for payment in full, so checks
// to print on the default checking account. Only what is missing.
void seedWindowsCompany();

// Before each run of `procedure` in the windows' walk: the four invoices
// selected for payment again where a run took their selection away (a
// window's Deselect All pressed), and a lookup run on its own handed what
// its callers hand it: the cost-code lookup job 1001, the area lookup the
// inventory location.
void prepareWindowsRun(const std::string& procedure);

}  // namespace host
