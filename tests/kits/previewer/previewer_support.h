#pragma once
// Helpers of the previewer tests: a report with a few pages, programs that
// stand in for outside ones, and waiting for what a started program writes.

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

// Writes an executable shell script `name` into `folder`.
void writeProgram(const std::string& folder, const std::string& name, const std::string& script);

// PATH set to `path` for the life of the object.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path);
    ~ScopedPath();
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

    const std::string& saved() const { return saved_; }

private:
    std::string saved_;
};

// The contents of `file` once a program started earlier has written it
// (whole: programs write it aside and rename it); fails the test after 30
// seconds and answers "".
std::string waitForFile(const std::string& file);

// Runs python3 with `script` and `args` (sys.argv[1:]) and answers what it
// printed: the script's standard output goes to a file the helper waits for.
std::string runPython(const std::string& script, const std::vector<std::string>& args, const std::string& folder);

}  // namespace previewertest
