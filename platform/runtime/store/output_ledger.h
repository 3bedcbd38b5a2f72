#pragma once
// The outputs the company wrote under names its users chose (a report's
// PDF, an export, the e-file), kept in a table of the company's database:
// where the file is (inside the company's folder, its path relative to that
// folder) and what it holds (its size and a digest of its bytes), with what
// kind of output it is and which report wrote it. A later write to the same
// name tells its own report's earlier file from anything else there by it:
// a file changed, replaced or written by anyone else since is no longer the
// output recorded, and a company copied, restored or moved with its folder
// still knows its own.

#include <string>
#include <string_view>

namespace rt {

struct OutputMark {
    std::string kind;    // what the file is, as the user is told: "an earlier PDF of this report"
    std::string report;  // the report (procedure) that writes it
};

// Records that `name` now holds an output of `mark`. Never fails: a record
// that cannot be written (no company, a database in use by this thread's
// own write) only means the next write of the name asks first.
void recordOutput(std::string_view name, const OutputMark& mark) noexcept;

// Is the file `name` an output recorded with `mark`, unchanged since?
bool isEarlierOutput(std::string_view name, const OutputMark& mark) noexcept;

}  // namespace rt
