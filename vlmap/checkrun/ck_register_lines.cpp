/*
 * Turns one saved format into the lines of the register. SelectRegisterChecks scans the ledger and
 * keeps the entries that pass the format's filters, OrderRegisterChecks gives them sortable keys,
 * and ReadRegisterLines walks each check's payments and hands finished lines to a callback, the
 * totals last. The three are called in that order, each working on the vector the one before left.
 * The helpers read through the shared buffers LL, APV, APIP, API and GLT, so a helper that reads a
 * vendor or a list row replaces what its buffer held.
 */
#include "vlmap/checkrun/ck_register_lines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "runtime/store/read_group.h"
#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::checkrun {

namespace {

// The printed bands show descriptions with the picture s50, while the export takes the text
// exactly as it is cut here.
constexpr std::size_t kDescriptionWidth = 50;

using UserField = rt::Text<40> APVENDORRecord::*;
// The order is the numbering: condition number n is looked up at index n - 1, so a field moved
// here would be tested against another field's condition.
constexpr UserField kUserFields[] = {
    &APVENDORRecord::UD1,  &APVENDORRecord::UD2,  &APVENDORRecord::UD3,  &APVENDORRecord::UD4,
    &APVENDORRecord::UD5,  &APVENDORRecord::UD6,  &APVENDORRecord::UD7,  &APVENDORRecord::UD8,
    &APVENDORRecord::UD9,  &APVENDORRecord::UD10, &APVENDORRecord::UD11, &APVENDORRecord::UD12,
    &APVENDORRecord::UD13, &APVENDORRecord::UD14, &APVENDORRecord::UD15,
};

// The rows of one list of the format, in key order, each as (number, text).
std::vector<std::pair<uint32_t, std::string>> listRows(uint32_t limitID, const char* list) {
    // The cleared NumericValue starts the scan at the lowest number of the list. The scan ends at
    // the first row of another file, format or list, so it relies on the key keeping one list's
    // rows together.
    std::vector<std::pair<uint32_t, std::string>> rows;
    LL.CLEAR();
    LL.LimitFile = kLimitsFile;
    LL.LimitID = limitID;
    LL.LimitType = list;
    RequireRead(LL.SET(LL.key("KEYNUMERIC"), LL.key("KEYNUMERIC")));
    while (RowRead(LL.NEXT())) {
        if (LL.LimitFile != kLimitsFile || LL.LimitID != limitID || LL.LimitType != list) break;
        rows.emplace_back(LL.NumericValue, LL.StringValue.str());
    }
    return rows;
}

// Asks for the one row directly instead of scanning the list. Any non-zero result of the read
// counts as "not listed". The LL buffer is overwritten, so this must not be called from inside a
// scan of LL.
bool onVendorList(uint32_t limitID, uint32_t vendor) {
    LL.CLEAR();
    LL.LimitFile = kLimitsFile;
    LL.LimitID = limitID;
    LL.LimitType = "VendorID";
    LL.NumericValue = vendor;
    return LL.GET(LL.key("KEYNUMERIC")) == 0;
}

// Reads the vendor into APV; a missing one leaves a blank buffer.
bool readVendor(uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    if (APV.GET(APV.key("KEYVENDORID")) == 0) return true;
    // The id set for the lookup would otherwise stay in the buffer and look like a vendor that was
    // read. UserConditions::admit ignores the result and depends on the blank fields.
    APV.CLEAR();
    return false;
}

// The vendors' user-defined conditions of a format, each answered once per vendor.
class UserConditions {
public:
    // A row numbered outside 1 to 15 has no field to compare and is dropped, which also keeps the
    // index into kUserFields in range. It still sets present_; a format with only such rows
    // therefore admits every vendor, as all_of over an empty list is true.
    explicit UserConditions(uint32_t limitID) {
        for (auto& [field, value] : listRows(limitID, "APVendorUD")) {
            present_ = true;
            if (field >= 1 && field <= 15) conditions_.emplace_back(field, rt::UPPER(rt::CLIP(value)));
        }
    }
    bool present() const { return present_; }
    // A vendor passes only when each condition matches, ignoring case and trailing blanks:
    // condition (3, "WEST") accepts a UD3 of "West". A vendor not on file is compared as blanks.
    // The first question about a vendor reads it into APV; later ones are answered from the map
    // and leave APV alone.
    bool admit(uint32_t vendor) {
        auto known = answers_.find(vendor);
        if (known != answers_.end()) return known->second;
        readVendor(vendor);
        bool all = std::all_of(conditions_.begin(), conditions_.end(), [](const auto& c) {
            return rt::UPPER(rt::CLIP((APV.*kUserFields[c.first - 1]).str())) == c.second;
        });
        answers_.emplace(vendor, all);
        return all;
    }

private:
    bool present_ = false;
    std::vector<std::pair<uint32_t, std::string>> conditions_;
    std::map<uint32_t, bool> answers_;
};

// Text that is not numeric yields the default Decimal. Leading blanks are shifted out and trailing
// ones clipped before parsing.
rt::Decimal numberOf(const std::string& text) {
    rt::Decimal value;
    if (rt::NUMERIC(text)) rt::Decimal::tryFromText(rt::CLIP(rt::LEFT(text, text.size())), value);
    return value;
}

// Numbers compare as numbers when both bounds are numbers; texts otherwise.
bool checkInRange(const GLLIMITSRecord& f, const std::string& check) {
    // The bounds alone choose the comparison. With bounds "99" and "1000", check "105" is inside
    // as a number, while as text "105" sorts before "99" and would be outside. Both ends are
    // included.
    const std::string from = f.CheckFrom.str(), to = f.CheckTo.str();
    if (rt::NUMERIC(from) && rt::NUMERIC(to)) {
        const rt::Decimal n = numberOf(check);
        return numberOf(from) <= n && n <= numberOf(to);
    }
    return from <= check && check <= to;
}

// A vendor of 0 takes the same test as the others, so a range starting at 1 leaves out entries
// without a vendor. Any SelectedRef other than 1 or 2 admits all.
bool vendorAdmitted(const GLLIMITSRecord& f, uint32_t vendor) {
    switch (f.SelectedRef) {
        case 1: return f.RefFrom <= vendor && vendor <= f.RefTo;
        case 2: return onVendorList(f.LimitID, vendor);
        default: return true;
    }
}

// Cuts first and clips second, so a cut that falls just after a blank leaves no trailing blank.
std::string clipTo(const std::string& text, std::size_t width) { return rt::CLIP(rt::cutChars(text, width)); }

std::string vendorDescription(uint32_t vendor, const std::string& name) {
    return clipTo("(" + std::to_string(vendor) + ") " + name, kDescriptionWidth);
}

// Vendor names read once per register: most vendors are paid by many checks.
class VendorNames {
public:
    // The name, or nothing when the vendor is not on file.
    const std::optional<std::string>& of(uint32_t vendor) {
        // The entry is made before the read, so a vendor not on file is remembered as an empty
        // optional and not looked up again. The returned reference stays valid as names are added,
        // because map nodes do not move.
        auto [at, added] = names_.try_emplace(vendor);
        if (added && readVendor(vendor)) at->second = rt::CLIP(APV.VendorName.str());
        return at->second;
    }
    // Vendor 12 named "North" with co-payee 40 named "South" gives "(12) North AND South". The id
    // comes first, so cutting a long text costs the end of the names and not the id. A vendor not
    // on file leaves just "(12)".
    std::string payee(uint32_t vendor, uint16_t coPayee) {
        std::string text = "(" + std::to_string(vendor) + ") " + of(vendor).value_or("");
        if (coPayee != 0) text += " AND " + of(coPayee).value_or("");
        return clipTo(text, kDescriptionWidth);
    }

private:
    std::map<uint32_t, std::optional<std::string>> names_;
};

// Sums of the lines handed out. The check total is added once per check from the ledger amount,
// not built up from payments, and net has no total.
struct Totals {
    rt::Decimal trade, discount, gross, retention, check;
};

// What a line takes of a payment and of its invoice: each is read in part,
// the invoice's other sixty fields and the payment's other ten left unread.
const rt::FieldList& paymentFields() {
    // A field that paymentLine or the payment scan starts to use has to be added here, or the
    // buffer will not hold this row's value for it. CheckNumber is listed because the scan tests
    // it to find its end.
    static const rt::FieldList fields(APIP.declaration(), {"InvoiceID", "CheckNumber", "GLTID", "Posted",
                                                           "PostedJournalNo", "AmountPaid", "Discount",
                                                           "RetentionPaid", "CoPayee"});
    return fields;
}

const rt::FieldList& invoiceFields() {
    static const rt::FieldList fields(API.declaration(),
                                      {"VendorID", "InvoiceNo", "Type", "Retention", "RetentionBillingsApplied"});
    return fields;
}

// A posted payment of the check's entry: its line, or false when it does not
// belong to the entry.
bool paymentLine(const RegisterCheck& check, VendorNames& names, Totals& totals, RegisterLine& line) {
    // Several ledger entries can share a check number, so the payment must also point at this
    // entry's record id.
    if (APIP.Posted != 1 || APIP.GLTID != check.recordID) return false;
    // The test below uses entryAmount, as amount is negated for debits. For an entry of journal
    // 500 and amount 100, a payment of journal 512 is kept if it paid 100 and dropped if it paid
    // 60. A PostedJournalNo of 0 skips the test.
    const APINVPMTRecord payment = APIP.record();
    // A payment of another posting counts only when it paid the entry's amount.
    if (payment.PostedJournalNo > 0 && rt::Decimal(payment.PostedJournalNo) != check.journalNo &&
        payment.AmountPaid.value() != check.entryAmount)
        return false;
    API.CLEAR();
    API.InvoiceID = payment.InvoiceID;
    // Without its invoice the payment still gives a line: the cleared buffer has vendor 0, a blank
    // invoice number and a blank type, which leads to the trade columns below.
    if (API.GET(API.key("KEYINVOICEID"), invoiceFields()) != 0) API.CLEAR();
    line.checkNo = check.checkNo;
    line.date = check.date;
    line.description = names.payee(API.VendorID, payment.CoPayee);
    line.invoiceNo = API.InvoiceNo.str();
    // Types S and R fill gross and retention, the others trade and discount; the unused pair is
    // zero. With 900 paid, no retention paid, and 100 of retention not yet billed, retention is
    // 100, gross 1000 and net 900. For another type, 980 paid with a discount of 20 gives trade
    // 1000.
    if (API.Type == "S" || API.Type == "R") {
        line.trade = line.discount = rt::Decimal();
        line.retention = API.Retention.value() - API.RetentionBillingsApplied.value();
        line.gross = payment.AmountPaid.value() + payment.RetentionPaid.value() + line.retention;
        totals.retention += line.retention;
        totals.gross += line.gross;
    } else {
        line.discount = payment.Discount.value();
        line.trade = payment.AmountPaid.value() + line.discount;
        line.gross = line.retention = rt::Decimal();
        totals.trade += line.trade;
        totals.discount += line.discount;
    }
    line.net = payment.AmountPaid.value() + payment.RetentionPaid.value();
    return true;
}

}  // namespace

std::vector<RegisterCheck> SelectRegisterChecks(const GLLIMITSRecord& f) {
    rt::ReadGroup reads;  // the ledger and each entry's vendor in one read
    std::vector<RegisterCheck> checks;
    std::set<std::pair<uint32_t, std::string>> listed;  // entry first: most pairs differ there
    UserConditions conditions(f.LimitID);
    const bool byPeriod = f.SelectedFP == 1;
    // The chosen key decides where the scan starts and may stop: by period it begins at FPFrom and
    // ends after FPTo, otherwise it runs through the whole account.
    const rt::KeyRef key = GLT.key(byPeriod ? "KEYACCOUNTFP" : "KEYACCOUNTNUMBER");
    GLT.CLEAR();
    GLT.Account = f.AccountFrom;
    if (byPeriod) GLT.FP = f.FPFrom.value();
    RequireRead(GLT.SET(key, key));
    while (RowRead(GLT.NEXT())) {
        if (GLT.Account != f.AccountFrom) break;
        if (byPeriod && GLT.FP.value() > f.FPTo.value()) break;
        if (GLT.Source != "A/P") continue;
        const uint32_t vendor = GLT.VendorID;
        if (!vendorAdmitted(f, vendor)) continue;
        // Entries without a vendor are not held to the user-defined conditions.
        if (vendor != 0 && conditions.present()) {
            // Reading the vendor moves no ledger read: APV is another buffer.
            if (!conditions.admit(vendor)) continue;
        }
        if (f.SelectedDates == 1 && (GLT.TransDate < f.DateFrom || GLT.TransDate > f.DateTo)) continue;
        const std::string checkNo = GLT.CheckNo.str();
        if (f.SelectedChecks == 1 && !checkInRange(f, checkNo)) continue;
        if (checkNo.empty()) continue;
        // Comes after the other filters, so only entries that passed are remembered. Two entries
        // with one check number but different record ids both stay.
        if (!listed.emplace(GLT.RecordID, checkNo).second) continue;
        const rt::Decimal amount = GLT.Amount.value();
        // A credit of 250 is listed as 250 and a debit of 250 as -250, while entryAmount is 250
        // for both because payments are matched against it.
        checks.push_back({.sortKey = checkNo,
                          .checkNo = checkNo,
                          .recordID = GLT.RecordID,
                          .amount = GLT.DebitCredit == "C" ? amount : -amount,
                          .entryAmount = amount,
                          .journalNo = GLT.JournalNo.value(),
                          .date = GLT.TransDate,
                          .vendor = vendor,
                          .description = vendor == 0 ? GLT.Description.str() : std::string()});
    }
    return checks;
}

void OrderRegisterChecks(std::vector<RegisterCheck>& checks) {
    std::size_t longest = 0;
    for (const RegisterCheck& c : checks) longest = std::max(longest, rt::CLIP(c.sortKey).size());
    for (RegisterCheck& c : checks) {
        // The length was measured on clipped keys. An unclipped key could be longer than that, and
        // the unsigned subtraction below would wrap to a huge count. With 1001 as the longest,
        // "99" becomes "0099" and "100" becomes "0100".
        c.sortKey = rt::CLIP(c.sortKey);
        c.sortKey.insert(0, longest - c.sortKey.size(), '0');
    }
    std::stable_sort(checks.begin(), checks.end(),
                     [](const RegisterCheck& a, const RegisterCheck& b) { return a.sortKey < b.sortKey; });
}

void ReadRegisterLines(const std::vector<RegisterCheck>& checks, const std::function<void(const RegisterLine&)>& take) {
    rt::ReadGroup reads;  // each check's payments, invoices and vendor in one read
    Totals totals;
    VendorNames names;
    RegisterLine line;
    for (const RegisterCheck& check : checks) {
        bool first = true;
        APIP.CLEAR();
        APIP.CheckNumber = check.checkNo;
        const rt::KeyRef byCheck = APIP.key("KEYCHECKNUMBER");
        RequireRead(APIP.SET(byCheck, byCheck, paymentFields()));
        // Case is ignored when looking for the end of this check's payments, so "a12" and "A12"
        // count as one number.
        const std::string wanted = rt::UPPER(check.checkNo);
        while (RowRead(APIP.NEXT()) && rt::UPPER(APIP.CheckNumber.str()) == wanted) {
            // The one line object is reused, and paymentLine leaves checkAmount alone; without the
            // reset a further payment would carry the check's amount again. The callback must copy
            // what it wants to keep.
            line = RegisterLine{};
            if (!paymentLine(check, names, totals, line)) continue;
            if (first) {
                line.band = RegisterBand::CheckDetail;
                line.checkAmount = check.amount;
                totals.check += check.amount;
                first = false;
            } else {
                line.band = RegisterBand::VendorDetail;
            }
            take(line);
        }
        // first is still true when there were no payments or paymentLine turned each one down.
        // Three accepted payments give one CheckDetail and two VendorDetail lines, none gives a
        // single NoDetail line.
        if (!first) continue;
        line = RegisterLine{.band = RegisterBand::NoDetail, .checkNo = check.checkNo, .date = check.date};
        if (check.vendor != 0)
            line.description = vendorDescription(check.vendor,
                                                 names.of(check.vendor).value_or("Invalid Vendor ID in GLTrans."));
        else
            line.description = clipTo(check.description, kDescriptionWidth);
        line.checkAmount = check.amount;
        totals.check += check.amount;
        take(line);
    }
    // Sent even when there are no checks, with the totals at their starting value.
    take(RegisterLine{.band = RegisterBand::Totals,
                      .trade = totals.trade,
                      .discount = totals.discount,
                      .gross = totals.gross,
                      .retention = totals.retention,
                      .checkAmount = totals.check});
}

std::string RegisterVendorLine(const GLLIMITSRecord& f) {
    if (f.SelectedRef == 1) return "Vendors from " + std::to_string(f.RefFrom) + " to " + std::to_string(f.RefTo);
    if (f.SelectedRef != 2) return {};
    std::string line = "Vendors:";
    for (const auto& row : listRows(f.LimitID, "VendorID")) {
        // Shows at most seven digits of an id. The loop stops once the line has reached the
        // parameter width, so a long list is not written out in full before it is cut.
        line += " " + std::to_string(row.first).substr(0, 7);
        if (line.size() >= vlmap::kParameterWidth) break;
    }
    return vlmap::CutParameterLine(line);
}

}  // namespace vlmap::checkrun
