#pragma once
// The lines of the check register of one saved format (a GLLIMITS record of
// "AP Check Register"): the checks the ledger records on the format's
// checking account under the payables source, in check-number order, each
// with the posted payments it made, and the totals. The printed report and
// its export both come from these lines.
//
// Reads GLTRANS, APINVPMT, APINV, APVENDOR and LIMLIST through this thread's
// buffers; the caller opens them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

struct GLLIMITSRecord;

namespace vlmap::checkrun {

inline constexpr const char* kCheckRegisterReport = "AP Check Register";
// The tag of the formats' list rows (LIMLIST) and favourites (MEMLIMIT).
inline constexpr const char* kLimitsFile = "GLLimits";

// One ledger entry of a check, with what the register shows of it.
struct RegisterCheck {
    std::string sortKey;  // the check number, left-padded with "0" once ordered
    std::string checkNo;  // the check number as the entry holds it
    uint32_t recordID = 0;
    rt::Decimal amount;   // a credit as it stands, a debit (a reversal) negative
    rt::Decimal entryAmount;  // the entry's amount as it stands
    rt::Decimal journalNo;
    rt::Date date = 0;
    uint32_t vendor = 0;
    std::string description;  // the entry's, for a check without a vendor
};

enum class RegisterBand {
    CheckDetail,   // the check's first payment, with the check amount
    VendorDetail,  // a further payment of the same check
    NoDetail,      // a check without payments
    Totals,
};

struct RegisterLine {
    RegisterBand band = RegisterBand::CheckDetail;
    std::string checkNo{};
    rt::Date date = 0;
    std::string description{};  // "(vendor) name", " AND " the co-payee's name
    std::string invoiceNo{};
    rt::Decimal trade{}, discount{}, gross{}, retention{}, net{};
    rt::Decimal checkAmount{};  // on the totals line: the checks' total
};

// The entries the format selects, in ledger key order, without duplicates.
std::vector<RegisterCheck> SelectRegisterChecks(const GLLIMITSRecord& format);

// Pads the sort keys to one length ("99" before "100") and sorts by them;
// entries with the same number keep their order.
void OrderRegisterChecks(std::vector<RegisterCheck>& checks);

// The lines of the ordered checks, the totals line last.
void ReadRegisterLines(const std::vector<RegisterCheck>& checks, const std::function<void(const RegisterLine&)>& take);

// The format's vendor line for the report parameters: "Vendors from 1 to 9"
// for a range, "Vendors: 3 7 12" for a list (cut near 100 characters with
// "..."); empty for all vendors.
std::string RegisterVendorLine(const GLLIMITSRecord& format);

}  // namespace vlmap::checkrun
