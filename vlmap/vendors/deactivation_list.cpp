#include "vlmap/vendors/deactivation_list.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "runtime/picture.h"
#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

std::vector<DeactivationRow> BuildDeactivationList(rt::Date cutoff) {
    static const rt::Picture shortDate = rt::Picture::parse("@d1b");
    struct Activity {
        bool recent = false;
        rt::Date last = 0;
    };
    std::unordered_map<uint32_t, Activity> activity;
    {  // every invoice once, in the order the file holds them
        rt::View invoices(API);
        invoices.project({"API:VendorID", "API:InvoiceDate", "API:PaidDate"});
        RequireRead(invoices.OPEN());
        RequireRead(invoices.SET());
        while (RowRead(invoices.NEXT())) {
            Activity& a = activity[API.VendorID];
            a.recent = a.recent || API.InvoiceDate > cutoff || API.PaidDate > cutoff;
            a.last = std::max({a.last, API.InvoiceDate, API.PaidDate});
        }
        invoices.CLOSE();
    }
    std::vector<DeactivationRow> rows;
    rt::View vendors(APV);
    vendors.project({"APV:VendorID", "APV:VendorName", "APV:Active"});
    RequireRead(vendors.OPEN());
    RequireRead(vendors.SET());
    while (RowRead(vendors.NEXT())) {
        if (APV.Active == 0) continue;
        const auto found = activity.find(APV.VendorID);
        const Activity a = found == activity.end() ? Activity{} : found->second;
        if (a.recent) continue;
        DeactivationRow& row = rows.emplace_back();
        row.vendorID = APV.VendorID;
        row.vendorName = APV.VendorName;
        row.lastActivity = a.last;
        std::string shown = a.last == 0 ? std::string("No Activity") : rt::format(a.last, shortDate);
        row.shownActivity = shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
    }
    vendors.CLOSE();
    std::stable_sort(rows.begin(), rows.end(), [](const DeactivationRow& a, const DeactivationRow& b) {
        return a.vendorName.str() < b.vendorName.str();
    });
    return rows;
}

}  // namespace vlmap
