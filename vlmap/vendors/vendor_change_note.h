#pragma once
// The vendor change note: one line per field changed since the vendor form
// opened, under a heading that counts them, as a vendor note headed
// "Changes to Vendor".

#include <functional>
#include <string>
#include <string_view>

#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

namespace vlmap {

struct VendorChangeNote {
    int count = 0;     // fields changed; 0 when nothing did
    std::string text;  // heading and lines, at most 1000 characters
};

// `count` changed lines (each ending in CR LF) under the heading that counts
// them, cut to the note's 1000 characters; no text when nothing changed.
VendorChangeNote HeadedChangeNote(int count, std::string_view lines);

// The name a remit-to reference (APV:DefaultRemitTo) stands for.
using RemitToNamer = std::function<std::string(std::string_view defaultRemitTo)>;

// Compares the vendor as it is about to be saved (`now`) with the copy taken
// when the form opened (`before`); `labels` names the user-defined fields.
// Federal IDs are shown masked (MaskedFederalID).
VendorChangeNote BuildVendorChangeNote(const APVENDORRecord& before, const APVENDORRecord& now,
                                       const USERDEFRecord& labels, const RemitToNamer& remitToName);

// A remit-to reference's name: the vendor's ARSHIPTO row it numbers, else
// (blank, or a row that no longer exists) the vendor's own name; cut to 32
// characters. ARSHIPTO must be open.
std::string RemitToName(std::string_view defaultRemitTo, const APVENDORRecord& vendor);

// A federal ID as notes show it: every character but the last four as "*".
std::string MaskedFederalID(std::string_view id);

// Fills the NOTE buffer with the change note of vendor `vendorID`, ready to
// be added (the record number comes from the file's auto-number).
void PrepareVendorChangeNote(uint32_t vendorID, const VendorChangeNote& note);

}  // namespace vlmap
