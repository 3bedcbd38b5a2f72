#include "vlmap/liens/earlier_payments.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr int kDays = 360;
constexpr int kDateColumn = 4;
constexpr const char* kPlain[kEarlierPaymentColumns] = {"ID", "Name", "Check #", "Date", "Amount", "Job ID",
                                                         "Job Name"};

// The column's own order of two rows: <0, 0 or >0.
int compare(const EarlierPayment& a, const EarlierPayment& b, int column) {
    const auto three = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (column) {
        case 1: return three(a.LPQVENDORID, b.LPQVENDORID);
        case 2: return three(a.LPQVENDORNAME.str(), b.LPQVENDORNAME.str());
        case 3: return three(a.LPQCHECKNO.str(), b.LPQCHECKNO.str());
        case 4: return three(a.LPQDATE, b.LPQDATE);
        case 5: return three(a.LPQAMOUNT.value(), b.LPQAMOUNT.value());
        case 6: return three(a.LPQJOBID.str(), b.LPQJOBID.str());
        default: return three(a.LPQJOBNAME.str(), b.LPQJOBNAME.str());
    }
}

// Columns that fall back on the date, newest first, among equal values.
bool datedColumn(int column) { return column == 1 || column == 2 || column == 6 || column == 7; }

// The name of `job`, blank when it is missing; each job is read once per load.
const std::string& jobName(std::map<std::string, std::string>& names, const std::string& job) {
    auto [at, added] = names.try_emplace(job);
    if (added) {
        JCH.CLEAR();
        JCH.JobID = job;
        if (Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0) at->second = JCH.JobName.str();
    }
    return at->second;
}

}  // namespace

EarlierPayments::EarlierPayments() : previous_(rt::TODAY() + kDays) { resetHeaders(); }

void EarlierPayments::resetHeaders() {
    for (int column = 1; column <= kEarlierPaymentColumns; ++column)
        headers_[std::size_t(column - 1)] = kPlain[column - 1];
    headers_[kDateColumn - 1] += "[-]";
}

void EarlierPayments::Load(rt::Date cutoff) {
    rt::SETCURSOR("wait");
    if (cutoff > previous_) {
        std::erase_if(rows_, [&](const EarlierPayment& row) { return row.LPQDATE < cutoff; });
        if (chosen > int(rows_.size())) chosen = rows_.empty() ? 0 : 1;
    } else if (cutoff < previous_) {
        read(cutoff, previous_);
        std::stable_sort(rows_.begin(), rows_.end(), [](const EarlierPayment& a, const EarlierPayment& b) {
            return a.LPQDATE != b.LPQDATE ? a.LPQDATE > b.LPQDATE : a.LPQCHECKNO.str() < b.LPQCHECKNO.str();
        });
        chosen = rows_.empty() ? 0 : 1;
    }
    previous_ = cutoff;
    rt::SETCURSOR();
}

// The payments with a job paid on or after `from` and before `to`, but for
// the voided ones: a waiver is for money that was paid, so neither a
// reversing row nor the payment it reverses is offered. A reversing row
// keeps the paid date of the payment it reverses: both are read in one span.
void EarlierPayments::read(rt::Date from, rt::Date to) {
    rt::View view(APIP);
    view.order(APIP.key("KEYPAIDDATE"))
        .range("APIP:PaidDate", rt::FilterValue(rt::Decimal(from)), rt::FilterValue(rt::Decimal(to - 1)))
        .filter("UPPER(CLIP(APIP:JobID)) <> ''")
        .join(API, API.key("KEYINVOICEID"), {"APIP:InvoiceID"})
        .join(APV, APV.key("KEYVENDORID"), {"API:VendorID"});
    RequireRead(view.OPEN());
    RequireRead(view.SET());
    std::map<std::string, std::string> jobNames;
    std::set<uint32_t> reversed;
    std::vector<std::pair<uint32_t, EarlierPayment>> paid;  // with the payment's record id
    while (RowRead(view.NEXT())) {
        if (APIP.Reverses != 0) {
            reversed.insert(APIP.Reverses);
            continue;
        }
        const std::string check = APIP.CheckNumber.str();
        // A waiver of this vendor on the check hides all of its payments.
        if (rt::CLIP(check) != "Card" && FindLienRow(check, API.VendorID) != 0) continue;
        EarlierPayment row;
        row.LPQVENDORID = API.VendorID;
        row.LPQVENDORNAME = APV.VendorName;
        row.LPQCHECKNO = check;
        row.LPQDATE = APIP.PaidDate;
        row.LPQAMOUNT = APIP.AmountPaid;
        row.LPQJOBID = APIP.JobID;
        row.LPQCOSTCODE = API.CostCode;
        row.LPQCUTOFFDATE = API.InvoiceDate;
        const uint32_t coPayee = APIP.CoPayee;
        const std::string job = APIP.JobID.str();
        row.LPQJOBNAME = jobName(jobNames, job);
        row.LPQCOPAYEE = LienCoPayeeName(coPayee);
        paid.emplace_back(APIP.RecordID, row);
    }
    view.CLOSE();
    for (auto& [payment, row] : paid) {
        if (reversed.count(payment)) continue;
        row.LPQRECORDID = ++serial_;
        rows_.push_back(row);
    }
}

void EarlierPayments::HeaderClick(int column, bool shift) {
    if (column < 1 || column > kEarlierPaymentColumns) return;
    const uint32_t before = chosen > 0 ? rows_[std::size_t(chosen - 1)].LPQRECORDID : 0;
    if (shift) {
        resetHeaders();
        sortBy(kDateColumn, false);
    } else {
        const bool ascending = headers_[std::size_t(column - 1)].find("[+]") == std::string::npos;
        for (int c = 1; c <= kEarlierPaymentColumns; ++c) headers_[std::size_t(c - 1)] = kPlain[c - 1];
        headers_[std::size_t(column - 1)] += ascending ? "[+]" : "[-]";
        sortBy(column, ascending);
    }
    chosen = rows_.empty() ? 0 : 1;
    for (std::size_t k = 0; before != 0 && k < rows_.size(); ++k)
        if (rows_[k].LPQRECORDID == before) chosen = int(k + 1);
}

void EarlierPayments::sortBy(int column, bool ascending) {
    std::stable_sort(rows_.begin(), rows_.end(), [&](const EarlierPayment& a, const EarlierPayment& b) {
        const int order = compare(a, b, column);
        if (order != 0) return ascending ? order < 0 : order > 0;
        return datedColumn(column) && a.LPQDATE > b.LPQDATE;
    });
}

}  // namespace vlmap
