#include "vlmap/invoices/ret_release.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/read_group.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/invoices/contract_sums.h"
#include "vlmap/invoices/invoice_rates.h"
#include "vlmap/invoices/invoice_terms.h"

namespace vlmap {
namespace {

struct ReleaseLine {
    uint32_t detailID = 0;
    rt::Date date = 0;
    rt::Decimal remaining;
};

void fileError(const char* phrase) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + phrase); }

// The invoice's lines in key order with the date and outstanding retention
// of each one's earlier invoice.
std::vector<ReleaseLine> releaseLines() {
    rt::ReadGroup reads;  // the lines and their earlier invoices in one read
    std::vector<std::pair<uint32_t, uint32_t>> ids;  // line, earlier invoice
    ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
        ids.emplace_back(APDB.DetailID, APDB.RecInvID);
        return true;
    });
    std::vector<ReleaseLine> lines;
    lines.reserve(ids.size());
    for (const auto& [detail, earlier] : ids) {
        const ReleaseRowView view = ReadReleasedInvoice(earlier);
        lines.push_back({detail, view.date, view.remaining});
    }
    return lines;
}

// Sets one line's released amount and writes it.
void writeRelease(uint32_t detailID, const rt::Decimal& amount) {
    APDB.CLEAR();
    APDB.DetailID = detailID;
    if (APDB.GET(APDB.key("KEYDETAILID")) != 0) {
        fileError(" Saving APDetB");
        return;
    }
    APDB.AmtRec = amount;
    if (APDB.PUT() != 0) fileError(" Saving APDetB");
}

ProcedureFiles releaseFiles() { return {Access.APDETB, Access.APINV}; }

// The invoices of the contract of the invoice in APIB, in APINV's
// KEYJOBCOSTCODE order, read with their posting mark and retention only.
template <class Each>
void readContractInvoices(Each each) {
    rt::View view(API);
    view.order(API.key("KEYJOBCOSTCODE"))
        .range("API:JobID", rt::FilterValue(APIB.JobID.str()))
        .range("API:CostCode", rt::FilterValue(APIB.CostCode.str()))
        .project({"API:InvoiceID", "API:Posted", "API:Retention", "API:RetentionBillingsApplied"});
    RequireRead(view.OPEN());
    RequireRead(view.SET());
    while (RowRead(view.NEXT())) each();
    view.CLOSE();
}

}  // namespace

rt::Decimal OutstandingRetention() { return API.Retention.value() - API.RetentionBillingsApplied.value(); }

ReleaseRowView ReadReleasedInvoice(uint32_t recInvID) {
    // A line shows these few of the many fields of an invoice.
    static const rt::FieldList shown(APINVDeclaration(), {"InvoiceNo", "InvoiceDate", "ApprovedAmount", "Retention",
                                                          "RetentionBillingsApplied"});
    API.CLEAR();
    API.InvoiceID = recInvID;
    if (API.GET(API.key("KEYINVOICEID"), shown) != 0) return {};
    return ReleasedInvoiceInBuffer(recInvID);
}

ReleaseRowView ReleasedInvoiceInBuffer(uint32_t recInvID) {
    ReleaseRowView view;
    if (recInvID == 0 || API.InvoiceID != recInvID) return view;
    view.found = true;
    view.number = rt::cutChars(API.InvoiceNo.str(), 15);
    view.date = API.InvoiceDate;
    view.gross = API.ApprovedAmount.value();
    view.remaining = OutstandingRetention();
    return view;
}

std::optional<OverRelease> FirstOverRelease() {
    rt::ReadGroup reads;  // the lines and their earlier invoices in one read
    std::vector<std::pair<uint32_t, rt::Decimal>> released;  // earlier invoice, amount
    ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
        released.emplace_back(APDB.RecInvID, APDB.AmtRec.value());
        return true;
    });
    for (const auto& [earlier, amount] : released) {
        const ReleaseRowView view = ReadReleasedInvoice(earlier);
        if (amount > view.remaining) return OverRelease{view.number.str(), amount, view.remaining};
    }
    return std::nullopt;
}

void RebuildReleaseLines(RetentionFigures& figures) {
    ProcedureFiles files = releaseFiles();
    if (!files.Open()) return;
    figures.totalRec = 0;
    // The old lines go and the new ones come as one write: another user never
    // sees the invoice half rebuilt, and the lines cost one sync.
    const bool own = rt::LOGOUT(5, {APDB});
    std::optional<rt::WriteGroup> group;
    if (own) group.emplace();
    APDB.CLEAR();
    APDB.InvoiceID = APIB.InvoiceID;
    if (APDB.DELETE(APDB.key("KEYINVOICEID")) != 0) fileError(" Deleting APDetB");
    struct Held {
        uint32_t id;
        rt::Decimal outstanding;
    };
    std::vector<Held> held;
    readContractInvoices([&] {
        if (API.Posted == 1 && !OutstandingRetention().isZero()) held.push_back({API.InvoiceID, OutstandingRetention()});
    });
    rt::Decimal total;
    for (const Held& h : held) {
        // Numbered as it is added: nothing is drawn that a failed insert
        // would have to give back.
        APDB.CLEAR();
        APDB.InvoiceID = APIB.InvoiceID;
        APDB.RecInvID = h.id;
        APDB.AmtRec = h.outstanding;
        if (Access.APDETB.TryInsert() != 0) {
            rt::MESSAGE("Error Inserting APDetB");
            continue;
        }
        total += h.outstanding;
    }
    if (own && rt::COMMIT() != 0) {  // the lines and the transaction's end in one write
        fileError(" Saving APDetB");
        rt::ROLLBACK();
    }
    figures.totalRec = total;
    figures.totalRetentionRemaining = total;
}

void ApplyReleaseAmount(RetentionFigures& figures) {
    ProcedureFiles files = releaseFiles();
    if (!files.Open()) return;
    if (figures.thisInvoiceAmount.value() > figures.retainedAmount.value()) {
        rt::BEEP();
        rt::MESSAGE("You cannot select more retention for reconciliation than has been actually retained.",
                    "Retention Payment Amount Too High", rt::Icon::Exclamation);
        figures.thisInvoiceAmount = figures.retainedAmount;
        CalcRetentionTotals(figures);
        return;
    }
    const std::vector<ReleaseLine> lines = releaseLines();
    if (figures.thisInvoiceAmount.value() == figures.retainedAmount.value()) {
        for (const ReleaseLine& line : lines) writeRelease(line.detailID, line.remaining);
    } else if (lines.size() == 1) {
        writeRelease(lines.front().detailID, figures.thisInvoiceAmount);
    } else if (lines.size() > 1) {
        switch (rt::MESSAGE("Please select the method for apportioning this retention payment to the invoices with "
                            "outstanding retention.",
                            "Select Method for Apportioning Payment", rt::Icon::Information,
                            "&Percentage|&Oldest First")) {
        case 1: ApportionByPercent(figures); break;
        case 2: ApportionOldestFirst(figures); break;
        default: break;
        }
    }
    RecalcTotalReconciled(figures);
    CalcRetentionTotals(figures);
}

void ApportionByPercent(RetentionFigures& figures) {
    ProcedureFiles files = releaseFiles();
    if (!files.Open()) return;
    const std::vector<ReleaseLine> lines = releaseLines();
    rt::Decimal outstanding;
    for (const ReleaseLine& line : lines) outstanding += line.remaining;
    if (outstanding.isZero()) return;  // nothing to be in proportion to
    const rt::Decimal factor = figures.thisInvoiceAmount.value() / outstanding;
    rt::Decimal rest = figures.thisInvoiceAmount.value();
    std::vector<rt::Decimal> shares;
    for (const ReleaseLine& line : lines) {
        shares.push_back(std::min((line.remaining * factor).rounded(2), line.remaining));
        rest -= shares.back();
    }
    // What rounding leaves (a few cents either way) goes to the lines with
    // room for it, last first: no line releases more than its invoice holds.
    for (std::size_t n = lines.size(); n-- > 0 && !rest.isZero();) {
        const rt::Decimal take = rest.sign() < 0 ? std::max(rest, rt::Decimal() - shares[n])
                                                   : std::min(rest, lines[n].remaining - shares[n]);
        shares[n] += take;
        rest -= take;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) writeRelease(lines[n].detailID, shares[n]);
    RecalcTotalReconciled(figures);
}

void ApportionOldestFirst(RetentionFigures& figures) {
    ProcedureFiles files = releaseFiles();
    if (!files.Open()) return;
    std::vector<ReleaseLine> queue = releaseLines();
    // Invoices of one date keep the order of their lines.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const ReleaseLine& a, const ReleaseLine& b) { return a.date < b.date; });
    rt::Decimal rest = figures.thisInvoiceAmount.value();
    for (const ReleaseLine& entry : queue) {
        const rt::Decimal share = rest >= entry.remaining ? entry.remaining : rest;
        rest -= share;
        writeRelease(entry.detailID, share);
    }
    RecalcTotalReconciled(figures);
}

bool CalcRetentionTotals(RetentionFigures& figures) {
    figures.grossAmount = figures.thisInvoiceAmount;
    figures.backcharges = APIB.WCSurchargeAmount.value() + APIB.BackCharged.value();
    APIB.ApprovedAmount = figures.thisInvoiceAmount.value() - figures.backcharges.value();
    figures.netAmount = figures.grossAmount.value() - figures.backcharges.value();
    return CalcInvoiceDiscount(APIB, figures.discountRate);
}

void CalcRetainedToDate(RetentionFigures& figures) {
    ProcedureFiles files{Access.APINV};
    if (!files.Open()) return;
    figures.retainedAmount = RetentionOutstanding(APIB.JobID, APIB.CostCode);
    CalcRetentionTotals(figures);
}

void LoadContractFigures(RetentionFigures& figures) {
    ContractFigures& c = figures.contract;
    c.originalBudget = JCC.OriginalBudget;
    c.originalUnitBudget = JCC.OriginalUnitBudget;
    c.changeOrders = JCC.ChangeOrders;
    c.changeOrderUnits = JCC.ChangeOrderUnits;
    c.currentBudget = JCC.CurrentBudget;
    c.currentUnitBudget = JCC.CurrentUnitBudget;
    c.unitsToDate = JCC.UnitsToDate;
    c.originalContract = JCC.CurrentBudget.value() - JCC.ChangeOrders.value();
    c.originalQuantity = JCC.CurrentUnitBudget.value() - JCC.ChangeOrderUnits.value();
    rt::Decimal prior = JCC.CostToDate.value() - JCC.PriorBillingDeduction.value();
    // The other subcontract invoices still in a batch, added up through the
    // alias so the form's own buffer (and the unsaved invoice) stay untouched.
    ProcedureFiles files{Access.APIBALIAS};
    if (files.Open()) prior += OtherUnpostedBillings(APIB.JobID, APIB.CostCode, APIB.InvoiceID);
    c.priorBillingAmount = prior;
    c.priorBillingPercent = PercentOf(prior, c.currentBudget);
}

void RecalcTotalReconciled(RetentionFigures& figures) {
    ProcedureFiles files = releaseFiles();
    if (!files.Open()) return;
    rt::ReadGroup reads;  // the lines and their earlier invoices in one read
    const uint32_t current = APDB.DetailID;
    rt::Decimal reconciled, outstanding;
    std::vector<uint32_t> earlier;
    ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
        reconciled += APDB.AmtRec.value();
        earlier.push_back(APDB.RecInvID);
        return true;
    });
    for (uint32_t id : earlier) outstanding += ReadReleasedInvoice(id).remaining;
    figures.totalRec = reconciled;
    figures.totalRetentionRemaining = outstanding;
    APDB.CLEAR();
    APDB.DetailID = current;
    if (current != 0 && APDB.GET(APDB.key("KEYDETAILID")) != 0) APDB.CLEAR();
}

}  // namespace vlmap
