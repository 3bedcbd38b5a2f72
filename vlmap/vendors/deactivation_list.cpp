#include "vlmap/vendors/deactivation_list.h"

#include <algorithm>
#include <string>

#include "runtime/picture.h"
#include "suite/data/invoice_files.h"
#include "suite/data/local_view_manager.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"

namespace vlmap {

namespace {

using cl::Level;

// A view read to its end in key order, with only the fields named.
class KeyScan : public suite::data::LocalViewManager {
public:
    KeyScan(cl::RelationManager& file, rt::KeyRef key, std::vector<std::string> fields) {
        Init(file);
        AddSortOrder(key);
        Project(std::move(fields));
        Reset();
        more_ = Next() == Level::Benign;
    }
    ~KeyScan() override { Kill(); }
    bool more() const { return more_; }
    void next() { more_ = Next() == Level::Benign; }

private:
    bool more_ = false;
};

}  // namespace

std::vector<DeactivationRow> BuildDeactivationList(rt::Date cutoff) {
    static const rt::Picture shortDate = rt::Picture::parse("@d1b");
    std::vector<DeactivationRow> rows;
    KeyScan vendors(Relate.APVENDOR, APV.key("KEYVENDORID"), {"APV:VendorID", "APV:VendorName", "APV:Active"});
    KeyScan invoices(Relate.APINV, API.key("KEYVENDORID"), {"API:VendorID", "API:InvoiceDate", "API:PaidDate"});
    for (; vendors.more(); vendors.next()) {
        const uint32_t vendor = APV.VendorID;
        while (invoices.more() && API.VendorID < vendor) invoices.next();
        if (APV.Active == 0) continue;
        bool recent = false;
        rt::Date last = 0;
        for (; invoices.more() && API.VendorID == vendor; invoices.next()) {
            recent = recent || API.InvoiceDate > cutoff || API.PaidDate > cutoff;
            last = std::max({last, API.InvoiceDate, API.PaidDate});
        }
        if (recent) continue;
        DeactivationRow& row = rows.emplace_back();
        row.vendorID = vendor;
        row.vendorName = APV.VendorName;
        row.lastActivity = last;
        std::string shown = last == 0 ? std::string("No Activity") : rt::format(last, shortDate);
        row.shownActivity = shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const DeactivationRow& a, const DeactivationRow& b) {
        return a.vendorName.str() < b.vendorName.str();
    });
    return rows;
}

}  // namespace vlmap
