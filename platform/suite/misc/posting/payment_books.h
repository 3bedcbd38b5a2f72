#pragma once
// The payment files the check postings write, and the company's accounts they
// book to, through buffers of their own so that the caller's buffers stay as
// they are.

#include <string>

#include "runtime/store/file.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"

namespace suite::books {

extern thread_local rt::File<APINVPMTRecord> Payments;
extern thread_local rt::File<APDETPMTRecord> Shares;
extern thread_local rt::File<APINVRecord> Invoices;
extern thread_local rt::File<APDETAILRecord> Lines;

// Opens the four files for the posting (creating any that is missing) and
// closes them again at the end. Throws PostingError when one cannot be opened.
class OpenBooks {
public:
    OpenBooks();
    ~OpenBooks();
    OpenBooks(const OpenBooks&) = delete;
    OpenBooks& operator=(const OpenBooks&) = delete;
};

// The company's retention payable and discount accounts.
struct PaymentAccounts {
    std::string retention;
    std::string discount;
};
PaymentAccounts paymentAccounts();

// The payables account a payment row debits: its invoice's subcontracts
// payable for a subcontract invoice, else accounts payable; the invoice's own
// account where the row has none.
std::string payablesAccount(const APINVPMTRecord& row, const APINVRecord& invoice);

// "check 501 of vendor 12", for refusals and ledger entries.
std::string checkName(const std::string& number, uint32_t vendor);

}  // namespace suite::books
