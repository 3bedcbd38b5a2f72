/*
 * Holds the thread-local buffers that check postings use for payments, shares, invoices and lines,
 * and works out which accounts they book to. The four files open and close together with an
 * OpenBooks object, while the system record is opened apart, just for the call that reads it.
 */
#include "suite/misc/posting/payment_books.h"

#include "suite/data/system_files.h"
#include "suite/misc/journal.h"
#include "suite/standin/buffer.h"

namespace suite::books {

thread_local rt::File<APINVPMTRecord> Payments(APINVPMTDeclaration(), "POSTINGAPINVPMT", "PBIP");
thread_local rt::File<APDETPMTRecord> Shares(APDETPMTDeclaration(), "POSTINGAPDETPMT", "PBDP");
thread_local rt::File<APINVRecord> Invoices(APINVDeclaration(), "POSTINGAPINV", "PBI");
thread_local rt::File<APDETAILRecord> Lines(APDETAILDeclaration(), "POSTINGAPDETAIL", "PBD");

namespace {

thread_local rt::File<SYSTEMSRecord> System(SYSTEMSDeclaration(), "POSTINGSYSTEMS", "PBSYS");

std::vector<rt::FileBase*> bookFiles() { return {&Payments, &Shares, &Invoices, &Lines}; }

}  // namespace

OpenBooks::OpenBooks() { openPostingFiles(bookFiles()); }

OpenBooks::~OpenBooks() { closePostingFiles(bookFiles()); }

PaymentAccounts paymentAccounts() {
    UseFile use(System);
    System.SET();
    // A file that does not open and a file without a record end in the same refusal.
    if (!use.ok() || System.NEXT() != 0) throw PostingError("the company's system record is missing");
    return {System.RetentionPayableAccount.str(), System.DiscountAccount.str()};
}

// Only the account matching the invoice's type is looked at: a subcontract row with a blank
// SPAccount takes the invoice's SPAccount, even if the row has an APAccount. The answer is blank
// when both are.
std::string payablesAccount(const APINVPMTRecord& row, const APINVRecord& invoice) {
    bool subcontract = invoice.Type == "S";
    const std::string& own = subcontract ? row.SPAccount.str() : row.APAccount.str();
    if (!own.empty()) return own;
    return subcontract ? invoice.SPAccount.str() : invoice.APAccount.str();
}

std::string checkName(const std::string& number, uint32_t vendor) {
    return "check " + (number.empty() ? std::string("without a number") : number) + " of vendor " +
           std::to_string(vendor);
}

}  // namespace suite::books
