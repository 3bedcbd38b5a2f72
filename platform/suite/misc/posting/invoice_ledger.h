#pragma once
// The ledger lines of an invoice, computed from the invoice and its lines
// alone: the invoice batch posting books them, the invoice void books them
// reversed. docs/posting.md lists the lines.

#include <string>
#include <string_view>
#include <vector>

#include "suite/data/invoice_files.h"
#include "suite/data/shared_layouts.h"
#include "suite/misc/journal.h"

namespace suite {

// The company's accounts that invoices book to besides their own.
struct CompanyAccounts {
    std::string payables;             // SYS:APAccount
    std::string subcontractsPayable;  // SYS:SPAccount
    std::string retentionPayable;
    std::string discount;
    std::string jobCost[6];  // costs on open jobs by cost-type letter L, M, S, E, G, B
};

// The accounts of the company's system record (blank when it has none).
CompanyAccounts companyAccounts();

// The cost-on-open-jobs account of a cost code that ends in its cost-type
// letter; blank for a letter of no cost type.
std::string jobCostAccount(const CompanyAccounts& accounts, const std::string& costCode);

// The invoice's payables account: its subcontracts-payable account for a
// subcontract invoice, else its accounts-payable account; the company's
// when it is blank.
std::string payablesAccount(const InvoiceFields& invoice, const std::string& apAccount, const std::string& spAccount,
                            const CompanyAccounts& accounts);
// The same for an invoice of type `type` ("S" a subcontract).
std::string payablesAccount(std::string_view type, const std::string& apAccount, const std::string& spAccount,
                            const CompanyAccounts& accounts);

// A cost an invoice books to a job's cost code (JCCOST): each "Job" line's
// total and quantity. A subcontract invoice without lines books its gross
// (approved amount, backcharge and surcharge) and quantity to the job and
// cost code of its header.
struct JobCost {
    std::string job;
    std::string costCode;
    rt::Decimal amount;
    rt::Decimal units;
};
std::vector<JobCost> invoiceJobCosts(const InvoiceFields& invoice, const std::vector<InvoiceLineFields>& lines);

// Debits each line's TotalAmount to its account (a job line to the cost on
// open jobs of its cost type; a retention invoice's line also debits
// retention payable with the retention it releases), or a subcontract
// invoice's gross without lines to the cost on open jobs of its header's
// cost code, and credits payables
// with the approved amount less retention, retention payable with the
// retention, and the backcharge and surcharge accounts with theirs. Dated
// the invoice date, for its vendor.
std::vector<LedgerLine> invoiceLedgerLines(const InvoiceFields& invoice, const std::string& payables,
                                           const std::vector<InvoiceLineFields>& lines,
                                           const CompanyAccounts& accounts);

// The ledger lines of a payment made with the invoice's entry: the cash
// credit on its checking or card account first (AmountPaid + RetentionPaid,
// with its check number and paid date), then payables debited with the
// amount and discount, retention payable with the retention, and the
// discount credited to the discounts account.
std::vector<LedgerLine> prepaymentLedgerLines(const InvoiceFields& invoice, const std::string& payables,
                                              const InvoicePaymentFields& payment, const CompanyAccounts& accounts);

// The lines with debit and credit swapped.
std::vector<LedgerLine> reversed(std::vector<LedgerLine> lines);

}  // namespace suite
