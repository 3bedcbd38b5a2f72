#include "vlmap/tax1099/efile_run.h"

#include <optional>

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/store/errors.h"
#include "runtime/store/flatfile.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap::tax1099 {

namespace {

// A plain file name: no folder part, not "." or "..".
bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// The records written to the work file; false with the failure told.
bool writeWorkFile(const std::string& work, const std::vector<std::string>& records, FilingOutcome& out) {
    rt::FlatFile file(kFilingRecordLength);
    if (file.CREATE(work) != 0) {
        out.problems.push_back(rt::CLIP(rt::ERROR()) + " Creating File");
        return false;
    }
    if (file.OPEN(work) != 0) {
        out.problems.push_back(rt::CLIP(rt::ERROR()) + " Opening File");
        return false;
    }
    for (const std::string& record : records)
        if (file.ADD(record) != 0) {
            out.problems.push_back(rt::CLIP(rt::ERROR()) + " Writing File");
            file.CLOSE();
            return false;
        }
    if (file.CLOSE() != 0) {
        out.problems.push_back(rt::CLIP(rt::ERROR()) + " Writing File");
        return false;
    }
    return true;
}

}  // namespace

FilingOutcome WriteFilingFile(int year, const FilingContact& contact, const FilingTarget& target,
                              const std::function<void()>& step) {
    FilingOutcome out;
    const std::string fileName = rt::CLIP(target.fileName);
    if (!plainFileName(fileName)) {
        out.problems.push_back("The Filename must be a plain file name, without a folder: '" + fileName + "'");
        return out;
    }
    FilingContent content = GatherFiling(year, contact, step);
    if (!content.refusals.empty()) {
        out.problems = std::move(content.refusals);
        return out;
    }
    const std::vector<std::string> records = FilingRecords(content.transmitter, content.groups);
    // The work file holds taxpayer numbers: the user's own, and gone after
    // the copy. It is the locked file a NewFile writes beside a name and
    // never put in place, so a run killed before its removal leaves a file
    // the next filing, or the next sign-on, removes.
    std::optional<rt::NewFile> work;
    try {
        work.emplace(rt::joinPath(rt::CLIP(DATAPATH().str()), "transmit.txt"), 0600, true);
    } catch (const rt::FileError& e) {
        out.problems.push_back(std::string(e.what()) + " Creating File");
        return out;
    }
    if (writeWorkFile(work->path(), records, out)) {
        out.target = rt::joinPath(rt::CLIP(target.folder), fileName);
        try {
            rt::copyFile(work->path(), out.target);
            out.written = true;
        } catch (const rt::FileError& e) {
            out.problems.push_back(std::string(e.what()) + " Copying File");
        }
    }
    work.reset();  // removed, never renamed into place
    for (const PayerGroup& g : content.groups) out.payees += static_cast<long long>(g.payees.size());
    out.groups = std::move(content.groups);
    return out;
}

}  // namespace vlmap::tax1099
