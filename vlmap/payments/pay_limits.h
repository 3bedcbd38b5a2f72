#pragma once
// The saved limits of payment selection: the one APLIMITS record named
// "Payment Selection", shared by every user of the company, whose generic
// report-limit fields payment selection reads with meanings of its own:
//
//   SelectedVendors    vendors: 0 all, 1 range (VendorFrom..VendorTo), 2 list
//   SelectedJobs       jobs: 0 all, 1 range (JobFrom..JobTo as text), 2 list
//   DateFrom, DateTo   invoice dates
//   DueDate            due dates from
//   DiscountDate       due dates to
//   RefFrom, RefTo     discount expiry, as day numbers
//   JobNonJob          "J" job invoices only, "N" overhead only, "B" both
//   InvoiceType        "T" trade only, "S" subcontract only, "B" both
//   Overpayments       1: vendors with an EFT (direct-deposit) account only
//   DuplicateNumber    1: invoices with a discount available only
//   RetentionInAging   1: invoices whose retention is all that is left to pay
//
// A date or day number of 0 is no bound. The vendor and job lists are LIMLIST
// rows of file "APLimits", the record's LimitID and type "VendorID" or "JobID".

#include "suite/data/report_files.h"

struct APINVRecord;

namespace vlmap {

inline constexpr const char* kPaymentSelectionReport = "Payment Selection";

// Reads the "Payment Selection" record into APL (open); false when there is none.
bool ReadPaymentLimits();

// Any limit of the record narrows the list.
bool AnyLimitSet(const APLIMITSRecord& limits);

// The limits of a new record, which admit every open invoice; the record's
// number, name and lists stay.
void ClearPaymentLimits(APLIMITSRecord& limits);

// Whether the limits admit the invoice, given its open amount and retention.
// Reads PRDDEP and LIMLIST (open) for the EFT and list limits.
bool LimitsAdmit(const APLIMITSRecord& limits, const APINVRecord& invoice, const rt::Decimal& openAmount,
                 const rt::Decimal& openRetention);

// The vendor has a direct-deposit (EFT) record; it is left in PRDD.
bool VendorHasEft(uint32_t vendorID);

}  // namespace vlmap
