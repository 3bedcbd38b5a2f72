#include "vlmap/invoices/vendor_entry.h"

#include "classlib/file_manager.h"
#include "classlib/requests.h"
#include "runtime/store/bind.h"
#include "runtime/store/errors.h"
#include "runtime/store/view.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace vlmap {
namespace {

// The vendor file as the name match reads it, so that the caller's APVENDOR
// buffer keeps its vendor.
thread_local rt::File<APVENDORRecord> VendorMatch(APVENDORDeclaration(), "VENDORMATCH", "VMT");
thread_local cl::FileManager VendorMatchFile(VendorMatch);

}  // namespace

std::optional<uint32_t> EnteredVendorNumber(std::string_view typed) {
    const std::string_view entry = rt::cutChars(typed, 10);
    uint64_t number = 0;
    for (char c : entry) {
        if (c == ' ' || c == '\0') continue;
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + uint64_t(c - '0');
    }
    if (number > UINT32_MAX) return std::nullopt;
    return uint32_t(number);
}

VendorNameMatch MatchVendorName(std::string_view typed, VendorShowFlags shown) {
    VendorNameMatch match;
    const std::string wanted = rt::UPPER(rt::CLIP(typed));
    if (wanted.empty() || VendorMatchFile.Open() != cl::Level::Benign) return match;
    rt::View names(VendorMatch);
    names.order(VendorMatch.key("KEYVENDORNAME"))
        .project({"VMT:VendorName", "VMT:VendorID", "VMT:Active"})
        .start({rt::FilterValue(wanted)});
    int code = names.OPEN();
    if (code == rt::kNoError) code = names.SET();
    while (code == rt::kNoError && RowRead(names.NEXT())) {
        const std::string name = rt::UPPER(VendorMatch.VendorName.str());
        if (name.compare(0, wanted.size(), wanted) != 0) break;
        const bool active = VendorMatch.Active != 0;
        if (active ? !shown.active : !shown.inactive) continue;
        if (match.count++ == 0) {
            match.firstID = VendorMatch.VendorID;
            match.firstName = VendorMatch.VendorName;
        }
    }
    names.CLOSE();
    VendorMatchFile.Close();
    return match;
}

bool ValidateInvoiceVendor(uint32_t vendorID, const std::function<int()>& lookup) {
    APV.CLEAR();
    APV.VendorID = vendorID;
    if (vendorID != 0 && Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0) return true;
    APV.CLEAR();
    APV.VendorID = vendorID;
    REPORTFILTER = "Invoice Entry";
    return lookup() == cl::RequestCompleted;
}

VendorEntry EnterVendorText(std::string_view typed, VendorShowFlags shown, const std::function<int()>& lookup) {
    VendorEntry entry;
    uint32_t vendorID = 0;
    if (std::optional<uint32_t> number = EnteredVendorNumber(typed)) {
        vendorID = *number;
    } else {
        const VendorNameMatch match = MatchVendorName(typed, shown);
        if (match.count > 1) {
            entry.outcome = VendorEntry::Outcome::PickFromList;
            entry.vendorID = match.firstID;
            entry.name = match.firstName;
            return entry;
        }
        vendorID = match.firstID;  // 0 when no name begins with the text: the lookup opens
    }
    if (!ValidateInvoiceVendor(vendorID, lookup)) return entry;
    entry.outcome = VendorEntry::Outcome::Chosen;
    entry.vendorID = APV.VendorID;
    entry.name = APV.VendorName;
    return entry;
}

bool FillVendorNameList(VendorShowFlags shown) { return VendorNameList.Fill(shown); }

bool RefillVendorNameListWhenChanged(VendorShowFlags& shown) {
    const VendorShowFlags now = ReadAPVendors();
    if (now == shown) return false;
    shown = now;
    FillVendorNameList(shown);
    return true;
}

}  // namespace vlmap
