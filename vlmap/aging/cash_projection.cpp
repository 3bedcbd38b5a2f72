#include "vlmap/aging/cash_projection.h"

#include <mutex>
#include <utility>

#include "runtime/store/view.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/cash_report.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

namespace {

std::mutex projectionLock;
std::vector<CashRow> projection;  // guarded by projectionLock

// The date each row stands for.
rt::Date rowDate(int row, rt::Date today) {
    if (row <= 3) return today - 30 * (4 - row);
    if (row == 4) return today;
    if (row <= 34) return today + (row - 4);
    if (row <= 81) return today + 7 * (row - 35) + 37;
    return today + 366;
}

bool admittedByFormat() {
    const std::string label = "APLimits";
    if (APL.SelectedVendors == 1 && (API.VendorID < APL.VendorFrom || API.VendorID > APL.VendorTo)) return false;
    if (APL.SelectedVendors == 2 && !ListHoldsNumber(label, APL.LimitID, "VendorID", API.VendorID)) return false;
    if (APL.SelectedJobs == 1 && (API.JobID < APL.JobFrom || APL.JobTo < API.JobID)) return false;
    if (APL.SelectedJobs == 2 && !ListHoldsText(label, APL.LimitID, "JobID", API.JobID.str())) return false;
    return true;
}

// The float days of each vendor, read once per vendor.
class FloatDays {
public:
    int of(std::uint32_t vendor) {
        if (vendor != vendor_) {
            APV.CLEAR();
            APV.VendorID = vendor;
            days_ = APV.GET(APV.key("KEYVENDORID")) == 0 ? APV.FloatDays : 0;
            vendor_ = vendor;
        }
        return days_;
    }

private:
    std::uint32_t vendor_ = 0;
    int days_ = 0;
};

}  // namespace

int CashRowOf(rt::Date d, rt::Date today) {
    if (d < today - 90) return 1;
    if (d < today - 60) return 2;
    if (d < today - 30) return 3;
    if (d <= today) return 4;  // due today counts as overdue
    if (d < today + 31) return d - today + 4;
    if (d < today + 330) return (d - today - 31) / 7 + 35;
    return 0;
}

std::vector<CashRow> BuildCashProjection(rt::Date today) {
    std::vector<CashRow> rows(kCashRows);
    for (int row = 1; row <= kCashRows; ++row) {
        rows[row - 1].RECORDID = row;
        rows[row - 1].FIELD1 = rowDate(row, today);
    }
    auto place = [&](rt::Date date, rt::Dec<15, 2> CashRow::*column, const rt::Decimal& amount) {
        if (int row = CashRowOf(date, today)) rows[row - 1].*column += amount;
    };
    rt::View invoices(API);
    invoices.project({"API:VendorID", "API:JobID", "API:Posted", "API:PayStatusFlag", "API:ApprovedAmount",
                      "API:Retention", "API:Discount", "API:DueDate", "API:DiscountExpires"});
    FloatDays floatDays;
    if (invoices.OPEN() == 0 && invoices.SET() == 0) {
        while (invoices.NEXT() == 0) {
            if (!admittedByFormat() || API.Posted == 0 || API.PayStatusFlag == "P") continue;
            const rt::Decimal base = API.ApprovedAmount.value() - API.Retention.value();
            place(API.DueDate, &CashRow::FIELD2, base);
            const rt::Date discountDate = API.DiscountExpires < today ? API.DueDate : API.DiscountExpires;
            place(discountDate, &CashRow::FIELD4, base - API.Discount.value());
            place(API.DueDate + floatDays.of(API.VendorID), &CashRow::FIELD6, base);
        }
        invoices.CLOSE();
    }
    rt::Decimal due, discounted, floated;
    for (CashRow& row : rows) {
        row.FIELD3 = due = due + row.FIELD2.value();
        row.FIELD5 = discounted = discounted + row.FIELD4.value();
        row.FIELD7 = floated = floated + row.FIELD6.value();
    }
    return rows;
}

std::vector<CashRow> CashProjectionQueue() {
    std::lock_guard<std::mutex> hold(projectionLock);
    return projection;
}

void ProjectCash() {
    std::vector<CashRow> built;
    {
        ProcedureFiles files{Access.APINV, Access.APVENDOR, Access.LIMLIST};
        if (!files.Open()) return;
        built = BuildCashProjection(rt::TODAY());
    }
    {
        std::lock_guard<std::mutex> hold(projectionLock);
        projection = std::move(built);
    }
    ::PrintCashReq();
}

}  // namespace vlmap
