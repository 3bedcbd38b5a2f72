#pragma once
// A row of a saved format's list (LIMLIST): the vendors, jobs or user-defined
// field conditions a report format limits itself to.

#include <cstdint>
#include <string>

namespace vlmtest {

struct ListRow {
    std::uint32_t format = 0;  // the format's LimitID
    std::string list{};        // "VendorID", "JobID", "APVendorUD", ...
    std::uint32_t number = 0;  // a vendor, a user-defined field's number
    std::string text{};        // a job, a condition's value
    std::string file = "APLimits";
};

// Adds the row, opening LIMLIST for the call when it is closed (and making
// it when the company has none).
void addListRow(const ListRow& row);

}  // namespace vlmtest
