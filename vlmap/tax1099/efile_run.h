#pragma once
// The electronic-filing run: the file for the tagged vendors written in the
// data folder, copied to the folder and name the user chose, and the work
// file removed. Nothing is written when the content is refused, and a
// failure to create, write or copy stops the run with its cause: the
// chosen file is either the whole new file or left as it was.

#include <functional>
#include <string>
#include <vector>

#include "vlmap/tax1099/efile_payees.h"

namespace vlmap::tax1099 {

struct FilingTarget {
    std::string folder, fileName;
};

struct FilingOutcome {
    bool written = false;
    std::string target;                 // the copy's full name
    std::vector<std::string> problems;  // refusals, or the failure that stopped the run
    long long payees = 0;
    std::vector<PayerGroup> groups;     // what the file holds
};

// SYSTEMS, APVENDOR and APHIST are open. `step` as GatherFiling's.
FilingOutcome WriteFilingFile(int year, const FilingContact& contact, const FilingTarget& target,
                              const std::function<void()>& step = {});

}  // namespace vlmap::tax1099
