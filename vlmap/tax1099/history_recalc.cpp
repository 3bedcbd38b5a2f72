#include "vlmap/tax1099/history_recalc.h"

#include <map>
#include <set>
#include <utility>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::tax1099 {

namespace {

constexpr double kLockWaitSeconds = 5;

using VendorYear = std::pair<std::uint32_t, int>;
using Sums = std::map<VendorYear, rt::Decimal>;

void tell(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

// Checks written in the general journal as instant checks.
void addInstantChecks(Sums& sums) {
    rt::View checks(GLT);
    checks.filter("GLT:CheckNo <> '' AND GLT:Source = 'G/J' AND SUB(GLT:Description, 1, 16) = 'Instant Check to'")
        .project({"GLT:VendorID", "GLT:TransDate", "GLT:DebitCredit", "GLT:Amount"});
    RequireRead(checks.OPEN());
    RequireRead(checks.SET());
    while (RowRead(checks.NEXT())) {
        rt::Decimal& sum = sums[{GLT.VendorID, rt::YEAR(GLT.TransDate)}];
        sum = GLT.DebitCredit == "C" ? sum + GLT.Amount.value() : sum - GLT.Amount.value();
    }
    checks.CLOSE();
}

// Posted payments of invoices that had payments, by the invoice's vendor.
void addPayments(Sums& sums, const std::set<std::uint32_t>& vendors) {
    rt::View paid(APIP);
    paid.join(API, {{"API:InvoiceID", "APIP:InvoiceID"}}, rt::View::Join::Inner)
        .filter("APIP:Posted = 1 AND API:Payments <> 0")
        .project({"API:VendorID", "APIP:PaidDate", "APIP:AmountPaid", "APIP:RetentionPaid"});
    RequireRead(paid.OPEN());
    RequireRead(paid.SET());
    while (RowRead(paid.NEXT())) {
        if (!vendors.contains(API.VendorID)) continue;
        sums[{API.VendorID, rt::YEAR(APIP.PaidDate)}] += APIP.AmountPaid.value() + APIP.RetentionPaid.value();
    }
    paid.CLOSE();
}

// Every vendor's paid figures zeroed (a vendor already at zero is left
// as it is); the vendors on file.
std::set<std::uint32_t> zeroPaidFigures(const std::function<void(int)>& progress) {
    std::set<std::uint32_t> vendors;
    const std::int64_t count = APV.RECORDS();
    std::int64_t read = 0;
    RequireRead(APV.SET());
    while (RowRead(APV.NEXT())) {
        vendors.insert(APV.VendorID);
        if (progress && count > 0) progress(static_cast<int>(++read * 100 / count));
        if (APV.PaidThisYear.value().isZero() && APV.PaidLastYear.value().isZero()) continue;
        APV.PaidThisYear = rt::Decimal();
        APV.PaidLastYear = rt::Decimal();
        if (APV.PUT() != 0) tell(" Saving APVendor");
    }
    return vendors;
}

void writeHistory(const Sums& sums) {
    for (const auto& [key, amount] : sums) {
        APH.CLEAR();
        APH.VendorID = key.first;
        APH.Year = static_cast<std::uint16_t>(key.second);
        APH.Amount = amount;
        if (APH.ADD() != 0) tell(" Inserting APHist");
    }
}

}  // namespace

bool RecalculateHistory(const std::function<void(int)>& progress) {
    const bool transaction = rt::LOGOUT(kLockWaitSeconds, {APH});
    try {
        rt::WriteGroup group;
        // The books are read whole before the old history goes.
        Sums sums;
        const std::set<std::uint32_t> vendors = zeroPaidFigures(progress);
        addInstantChecks(sums);
        addPayments(sums, vendors);
        if (APH.EMPTY() != 0) tell(" Deleting APHist");
        writeHistory(sums);
        group.commit();
    } catch (const ReadFailure& failure) {
        // Figures made of part of the books are never written: the group
        // went without its writes, and the old history stays.
        if (transaction) rt::ROLLBACK();
        ShowReadFailure(failure);
        return false;
    }
    if (transaction) rt::COMMIT();
    return true;
}

}  // namespace vlmap::tax1099
