#pragma once
// The release lines of a retention payment invoice and its running figures.
//
// A retention payment invoice (type "R") pays the retention held on earlier
// posted invoices of one job and cost code. Each of its APDETB rows is a
// release line: APDB:RecInvID names the earlier invoice, APDB:AmtRec the part
// of that invoice's outstanding retention (Retention less
// RetentionBillingsApplied) this payment releases.
//
// Every routine works on the invoice in the APIB buffer with APDETB, APINV and
// APINVBALIAS open, and on the form's figures. File failures are shown with
// the runtime's error text and the routine goes on with the next row.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace vlmap {

// The amounts of a cost code's contract shown on the "Retention Payment" tab.
struct ContractFigures {
    rt::Dec<15, 2> originalBudget, originalUnitBudget;
    rt::Dec<15, 2> originalContract, originalQuantity;  // current less change orders
    rt::Dec<15, 2> changeOrders, changeOrderUnits;
    rt::Dec<15, 2> currentBudget, currentUnitBudget;
    rt::Dec<15, 2> priorBillingAmount, unitsToDate;
    rt::Decimal priorBillingPercent;  // invoice_rates.h
};

struct RetentionFigures {
    rt::Dec<15, 2> thisInvoiceAmount;        // "Retention to be Paid"
    rt::Dec<15, 2> retainedAmount;           // "Retained to Date"
    rt::Decimal retainedPercent;             // shown beside it, never figured
    rt::Dec<15, 2> totalRec;                 // "Total Reconciled:"
    rt::Dec<15, 2> totalRetentionRemaining;  // outstanding of the lines' invoices
    rt::Dec<15, 2> grossAmount, backcharges, netAmount;
    rt::Decimal discountRate;  // percent, invoice_rates.h
    ContractFigures contract;
};

// One earlier invoice as a release line shows it. An invoice that cannot be
// read leaves the looked-up columns blank and counts 0.
struct ReleaseRowView {
    bool found = false;
    rt::Text<15> number;
    rt::Date date = 0;
    rt::Decimal gross;
    rt::Decimal remaining;
};
ReleaseRowView ReadReleasedInvoice(uint32_t recInvID);
// The same of the API buffer, when it holds invoice `recInvID` (a row of a
// view joining the earlier invoices); not found when it holds none.
ReleaseRowView ReleasedInvoiceInBuffer(uint32_t recInvID);

// The outstanding retention of the API buffer.
rt::Decimal OutstandingRetention();

// Replaces the invoice's lines by one full release of every posted invoice of
// its job and cost code with retention outstanding.
void RebuildReleaseLines(RetentionFigures& figures);

// "Retention to be Paid" accepted: cut back to what was retained, a full
// release, one line taking the amount, or the user's choice of method.
void ApplyReleaseAmount(RetentionFigures& figures);

// A line releasing more than its invoice's outstanding retention.
struct OverRelease {
    std::string invoice;  // its earlier invoice's number
    rt::Decimal released, outstanding;
};
// The first such line of the invoice in APIB; none when every line fits.
std::optional<OverRelease> FirstOverRelease();

// The amount spread in proportion to the outstanding amounts; what rounding
// leaves goes to lines with room for it, so that no line releases more than
// its invoice holds. A zero total outstanding changes nothing.
void ApportionByPercent(RetentionFigures& figures);

// The amount given to the oldest invoices first.
void ApportionOldestFirst(RetentionFigures& figures);

// Gross, backcharges, net, the approved amount and the discount. Answers
// whether the discount line of the totals shows.
bool CalcRetentionTotals(RetentionFigures& figures);

// "Retained to Date" of the job and cost code, posted or not; then the totals.
void CalcRetainedToDate(RetentionFigures& figures);

// The contract of the JCC buffer, with the prior billings of the other
// unposted subcontract invoices of the job and cost code in any batch.
void LoadContractFigures(RetentionFigures& figures);

// "Total Reconciled:" and the outstanding total, read from the lines.
void RecalcTotalReconciled(RetentionFigures& figures);

}  // namespace vlmap
