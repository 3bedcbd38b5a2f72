#pragma once
// A vendor range typed into a new format of the aging or open-as-of form,
// in the order the clerk typed it, and the range the saved format holds.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "suite/books/books.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"

namespace agingtest {

// One entry typed: "?APL:VendorFrom" or "?APL:VendorTo", and the number.
using TypedEntry = std::pair<const char*, const char*>;

// Vendors 1007, 1014 and 1021 on file.
inline void addRangeVendors() {
    for (std::uint32_t id : {1007u, 1014u, 1021u}) books::vendor({.id = id, .name = "Vendor " + std::to_string(id)});
}

// Inserts a format from the browse `browse` (its form titled `form`),
// choosing a vendor range and typing `entries` in order, then OK; answers
// "from-to" as the last format saved holds them.
template <class Browse>
std::string savedRange(rt::ScriptedUser& user, const char* browse, const char* form,
                       const std::vector<TypedEntry>& entries, Browse run) {
    user.window(browse).press("?Insert:2").window(form).type("?APL:ReportTitle", "Range").choose(
        "?APL:SelectedVendors", "Range");
    for (const TypedEntry& e : entries) user.type(e.first, e.second);
    user.press("?OK").window(browse).press("?Close");
    run();
    vlmtest::OpenedFiles files{&APL};
    APL.SET(APL.key("KEYLIMITID"));
    if (APL.PREVIOUS() != 0) return "no format saved";
    return std::to_string(APL.VendorFrom) + "-" + std::to_string(APL.VendorTo);
}

// The cases: a range typed From first, then From changed; To typed first.
inline void expectTypedRangesStay(const std::function<std::string(const std::vector<TypedEntry>&)>& saved) {
    EXPECT_EQ(saved({{"?APL:VendorFrom", "1007"}, {"?APL:VendorTo", "1021"}, {"?APL:VendorFrom", "1014"}}),
              "1014-1021");
    EXPECT_EQ(saved({{"?APL:VendorTo", "1021"}, {"?APL:VendorFrom", "1007"}}), "1007-1021");
}

}  // namespace agingtest
