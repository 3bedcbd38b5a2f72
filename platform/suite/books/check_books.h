#pragma once
// Small payables books for the check postings' tests and benchmarks,
// written straight into the store: the chart, the company record and its
// periods, vendors, posted invoices with their lines, payment rows and their
// line shares; and the check run's transaction as the run opens it, posted
// through POSTINGCONTROL (type 6). A failed write, or a posting that is
// not done, throws std::runtime_error.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace rt {
class FileBase;
}

namespace checkbooks {

inline const rt::Date June20 = rt::DATE(6, 20, 2026);
inline const rt::Date June30 = rt::DATE(6, 30, 2026);

// Accounts: 1000 checking (next check 500, next voucher 10), 1500 card, 2000
// payables, 2100 subcontracts payable, 2200 retention payable, 4900
// discounts, 9999 missing accounts. Periods 6 "JUN" open and 7 "JUL" closed.
void company();
// Carries `balance` (debits positive) into period 6 from before these books:
// added to the account's GLBAL row and declared as its opening balance,
// which the books audit adds to the account's lines.
void openingBalance(const std::string& account, const rt::Decimal& balance);
// A posted invoice written straight into the store brings its open payables
// (approved less retention, payments and discount taken) in as an opening
// credit of its payables account: SPAccount for a subcontract, else
// APAccount. The invoice is in the buffer.
void carryInPayables();
void vendor(uint32_t id, const std::string& name);

struct Invoice {
    uint32_t id = 0;
    uint32_t vendor = 0;
    const char* type = "T";
    const char* approved = "0";
    const char* retention = "0";
    const char* pending = "0";           // PendingPayments
    const char* pendingDiscount = "0";   // DiscountToBePosted
    const char* pendingRetention = "0";  // RetentionToBePosted
};
void invoice(const Invoice& invoice);
void line(uint32_t id, uint32_t invoice, const char* amount, const char* pending);

struct Payment {
    uint32_t id = 0;
    uint32_t invoice = 0;
    const char* check = "";
    const char* account = "1000";
    const char* paid = "0";
    const char* discount = "0";
    const char* retention = "0";
    uint8_t payType = 0;  // APIP:HandCheck
    rt::Date date = 0;
    uint32_t posted = 0;
};
void payment(const Payment& payment);
void share(uint32_t line, uint32_t payment, const char* amount);

// Vendors 12 "Acme Supply" and 14 "Bolt Rentals" and their invoices 1 to 8
// with payments 1 to 8: checks 501 (invoices 1 and 2, a trade invoice with a
// discount and two lines, a subcontract invoice with retention and a line) and 502
// (part of invoice 3), EFT voucher 12 (invoice 8), all dated June 30; hand
// check H77 (invoice 4) and card payments 5 and 6 of June 20, pending; and a
// pending payment 7 that no run hands over.
void paymentBooks();

// The files the check run holds in its transaction, in the run's order.
std::vector<rt::FileBase*> checkRunFiles();
// Starts the run's transaction over its files and marks the payments given
// (by record id) as printed and handed to the posting (2).
void startCheckRun(const std::vector<uint32_t>& printed);
// Closes the files the run opened.
void endCheckRun();

// Marks the signed-on user's NETUSER row with the posting's name.
void markPosting(const std::string& posting);
// The period and date a check run posts in.
struct RunPeriod {
    uint16_t number = 6;
    const char* label = "JUN";
    rt::Date date = June30;
};
// Posts a check run of the payments given (by record id), as the run hands
// them over; the posting must be done.
void postCheckRun(const std::vector<uint32_t>& printed, const RunPeriod& period = {});

}  // namespace checkbooks
