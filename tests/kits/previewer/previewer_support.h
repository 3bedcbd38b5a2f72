#pragma once
// Helpers of the previewer tests: a report with a few pages, and running
// python3 as an outside reader of what the previewer wrote.

#include <memory>
#include <string>
#include <vector>

#include "runtime/report/report.h"

namespace previewertest {

// A report whose page queue holds one page per text, each page showing its text.
struct PagedReport {
    std::string text;
    std::unique_ptr<rt::Report> report;
};
std::unique_ptr<PagedReport> pagedReport(const std::vector<std::string>& pageTexts, std::string title = "Road Test");

// Runs python3 with `script` and `args` (sys.argv[1:]) and answers what it
// printed: the script's standard output goes to a file the helper waits for.
std::string runPython(const std::string& script, const std::vector<std::string>& args, const std::string& folder);

}  // namespace previewertest
