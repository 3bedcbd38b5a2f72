#pragma once
// Books built the way the company's own work builds them, for the tests, the
// benchmarks and the demo company alike: invoices are entered in a batch and
// posted by the invoice posting (POSTINGCONTROL, type 9), so that whatever
// reads the books afterwards reads what posting writes. Balances brought in
// from before the books are declared beside the company's database, where the
// books audit reads them.
//
// A write that fails, or a posting that is refused, throws std::runtime_error
// naming it; the caller's record buffers are left alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/books/openings.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"

namespace books {

// One line of an invoice: a G/L line on `account`, or a job line when `job`
// is given (its cost code must exist on the job).
struct Line {
    std::string amount{};
    std::string account{};
    std::string job{};
    std::string costCode{};  // the entry mask, "0400M"
    int units = 0;
    std::string description{};
    // What the distribution shows for the line (APD:AccountDisplay), as the
    // entry form writes it ("1001 0100M"); blank by default.
    std::string display{};
};

// A hand check that paid an invoice as it was entered.
struct HandCheck {
    std::string number{};
    rt::Date date = 0;
    std::string account{};  // the checking account
};

// An invoice as the clerk enters it; blank payables accounts are the
// company's. Its lines add up to its amount.
struct Invoice {
    uint32_t id = 0;  // kept by the posted invoice; 0 draws the next number
    uint32_t vendor = 0;
    std::string type = "T";
    std::string number{};
    rt::Date date = 0;
    rt::Date due = 0;
    std::string amount{};
    std::string retention = "0";
    std::string job{};
    std::string costCode{};
    std::string description{};
    std::string apAccount{};
    std::string spAccount{};
    std::vector<Line> lines{};
    // Paid in full at entry: the payment row and the lines' shares of it are
    // entered with the invoice and posted with it.
    std::optional<HandCheck> paidBy{};
    // Any other field the clerk fills (discount, hold, ...), set last.
    std::function<void(InvoiceFields&)> more{};
};

// A fiscal period of the company: open unless `status` says otherwise ("C"
// closed, "L" locked).
struct Period {
    uint16_t number = 0;
    std::string label{};
    rt::Date start = 0;
    rt::Date end = 0;
    std::string status = "O";
    std::string description{};
};

// `count` calendar months from `month` of `year` on, numbered from `number`
// in date order, each labelled and described by its month ("JUN26",
// "June 2026").
std::vector<Period> months(int month, int year, int count, uint16_t number = 1);

// Adds the periods the company lacks (by number); a period it has is kept.
void addPeriods(const std::vector<Period>& periods);

// Enters the invoices in batch `batch` and posts the batch as the batch
// browse does: each invoice needs an open fiscal period for its date. A
// batch that was missing is made for them and removed once they are posted.
// Answers the posted invoices' ids, in their order.
std::vector<uint32_t> postInvoices(uint16_t batch, const std::vector<Invoice>& invoices);

// Voids the posted invoices as the invoice voids browse does
// (POSTINGCONTROL, type 14) in the current fiscal period, for `reason`.
void voidInvoices(const std::vector<uint32_t>& ids, const std::string& reason);

// A vendor as the vendor form saves a new one: active, of type "V".
struct Vendor {
    uint32_t id = 0;
    std::string name{};
    uint8_t active = 1;
    std::string type = "V";
    // Any other field, set last.
    std::function<void(APVENDORRecord&)> more{};
};

// Adds the vendor.
void vendor(const Vendor& vendor);

// A job of the job-cost files.
struct Job {
    std::string id{};
    std::string name{};
    // Any other field, set last.
    std::function<void(JCHEADERRecord&)> more{};
};

// Adds the job, or changes the one of that number on file.
void job(const Job& job);

// Adds the cost code (an entry mask such as "0100M": the code and its cost
// type) to the job when it lacks it.
void costCode(const std::string& job, const std::string& mask, const std::string& description);

// Adds `balance` (debits positive) to the account's balance in `period` as
// carried in from before these books: the GLBAL row and its declaration.
void openingBalance(const std::string& account, uint16_t period, const rt::Decimal& balance);

// Declares an opening balance (kOpeningBalancesFile) beside the database at
// `database`, without writing the balance itself.
void declareOpening(const std::string& database, const std::string& account, int period, const std::string& balance);

}  // namespace books
