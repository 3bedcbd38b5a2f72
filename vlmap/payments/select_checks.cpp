// The checks before a selection: the vendor's payment notes, its insurance
// (asked about for one invoice, collected for Select All), a disputed
// amount, a hold, an invoice without amounts, and a check run's marks.

#include "vlmap/payments/select_checks.h"

#include <string>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/select_transaction.h"

namespace vlmap {

// The picture pads the value to its width. LEFT moves those blanks to the end, where CLIP can
// remove them, so 12.5 under "@n12.2" becomes "12.50" and fits into a sentence.
std::string Shown(const rt::Decimal& value, const char* picture) {
    return rt::CLIP(rt::LEFT(rt::FORMAT(value, picture), 64));
}

std::string ShownDate(rt::Date date) { return rt::CLIP(rt::LEFT(rt::FORMAT(date, "@d1"), 16)); }

namespace {

// One of the vendor's four policies.
struct Policy {
    const char* expiredTitle;
    const char* noticeTitle;
    const char* question;  // "The ... Insurance for "
    const char* batch;     // Select All's line: "... Insurance for "
    const char* noticeEnd;
    // These pointers name the vendor's fields for the policy, so one loop can serve all four. They
    // are applied to the APV buffer, which must hold the right vendor by then.
    uint8_t APVENDORRecord::*onFile;
    int32_t APVENDORRecord::*expires;
};

// The order counts: it is the order in which the user is asked, and in Select All the first
// expired policy found is the one that gets reported.
constexpr Policy kPolicies[] = {
    {"Workers Comp Expired", "Workers Comp Expiration Notice", "The Workers Compensation Insurance for ",
     "Workers Comp Insurance for ", ".|", &APVENDORRecord::WCompFile, &APVENDORRecord::WCompExpire},
    {"General Liability Expired", "General Liability Expiration Notice", "The General Liability Insurance for ",
     "General Liability Insurance for ", ".", &APVENDORRecord::LiabFile, &APVENDORRecord::LiabExpire},
    {"Excess Liability Expired", "Excess Liability Expiration Notice", "The Excess Liability Insurance for ",
     "Excess Liability Insurance for ", ".|", &APVENDORRecord::ExLiabFile, &APVENDORRecord::ExLiabExpire},
    {"Auto Insurance Expired", "Auto Insurance Expiration Notice", "The Auto Insurance for ", "Auto Insurance for ",
     ".|", &APVENDORRecord::AutoFile, &APVENDORRecord::AutoExpire},
};

constexpr const char* kSelectAnyway = "Are you certain you wish to select this invoice for payment?";

enum class Cover { Fine, Expiring, Expired };

// Expired only when the vendor asks to be warned, expiring (today to 29
// days ahead) only when it asks for notice in advance.
Cover coverOf(rt::Date expires) {
    const rt::Date today = rt::TODAY();
    // The day of expiry itself still counts as covered. If today is day 100, an expiry on day 99
    // is expired, 100 to 129 is expiring and 130 is fine. Callers drop a date of 0 beforehand,
    // because a blank date would otherwise look long expired.
    if (APV.WarnInvoice != 0 && expires < today) return Cover::Expired;
    if (APV.WarnAdvance != 0 && expires >= today && expires <= today + 29) return Cover::Expiring;
    return Cover::Fine;
}

std::string vendorName() { return rt::CLIP(APV.VendorName.str()); }

// Asks whether to select despite an expired cover; false: the user said no.
bool askExpired(const std::string& title, const std::string& what, rt::Date expires) {
    rt::SETCURSOR();
    // "No" is the first button, so only answer 2 means that the user agreed.
    const bool yes = rt::MESSAGE(what + vendorName() + " expired on " + ShownDate(expires) + ".|" + kSelectAnyway,
                                 title, rt::Icon::Exclamation, "&No|&Yes") == 2;
    rt::SETCURSOR("wait");
    return yes;
}

void noticeExpiring(const std::string& title, const std::string& what, rt::Date expires, const char* end) {
    rt::SETCURSOR();
    rt::MESSAGE(what + vendorName() + " will expire on " + ShownDate(expires) + end, title, rt::Icon::Information);
    rt::SETCURSOR("wait");
}

// Walks the vendor's certificates on file with an expiry date until `each`
// answers false.
template <class Each>
void eachCertificate(Each each) {
    EXP.CLEAR();
    // Only the vendor is set in the key, so reading starts at that vendor's first row, and the
    // first condition below ends the walk when another vendor's row turns up.
    EXP.VendorID = APV.VendorID;
    // A row that is not a certificate or has no expiry date answers true, which means go on to the
    // next row; `each` is not called for it.
    ReadRowsWhile(EXP, EXP.key("KEYVENDORID"), [] { return EXP.VendorID == APV.VendorID; },
                  [&] { return EXP.Certificate == 0 || EXP.ExpireDate == 0 || each(); });
}

// Goes through the four policies first and then the certificates. An expired cover needs the
// user's consent and one refusal ends the check, while a cover about to expire is only announced
// and never blocks the selection.
bool insuranceAllows() {
    for (const Policy& p : kPolicies) {
        const rt::Date expires = APV.*p.expires;
        if (APV.*p.onFile == 0 || expires == 0) continue;
        const Cover cover = coverOf(expires);
        if (cover == Cover::Expired && !askExpired(p.expiredTitle, p.question, expires)) return false;
        if (cover == Cover::Expiring) noticeExpiring(p.noticeTitle, p.question, expires, p.noticeEnd);
    }
    // The walk itself returns nothing, so the result is carried out in this variable. It also
    // serves as the signal to continue: a "No" stops the walk and becomes the answer.
    bool allowed = true;
    eachCertificate([&] {
        const std::string document = rt::CLIP(EXP.Document.str());
        const Cover cover = coverOf(EXP.ExpireDate);
        if (cover == Cover::Expired)
            allowed = askExpired(document + " Expired", "The " + document + " for ", EXP.ExpireDate);
        if (cover == Cover::Expiring)
            noticeExpiring(document + " Expiration Notice", "The " + document + " for ", EXP.ExpireDate, ".|");
        return allowed;
    });
    return allowed;
}

bool disputeAllows() {
    if (rt::Decimal(API.NotApproved).isZero()) return true;
    rt::SETCURSOR();
    const bool yes = rt::MESSAGE("This invoice has a disputed amount of " + Shown(API.NotApproved, "@n12.2") + ".|" +
                                     "Are you certain you wish to select the invoice|for payment in full?",
                                 "Select Despite Disputed Amount?", rt::Icon::Question, "&No|&Yes") == 2;
    rt::SETCURSOR("wait");
    return yes;
}

// Unlike expired insurance or a disputed amount, a hold cannot be overruled here: the user gets a
// notice with the reason, if one is recorded, and the answer is false.
bool holdAllows() {
    if (API.HoldPayment != 1) return true;
    rt::SETCURSOR();
    rt::BEEP();
    const std::string reason = rt::CLIP(API.HoldReason.str());
    rt::MESSAGE(reason.empty() ? "This invoice is currently held and cannot be selected for|payment.  In order to "
                                 "release the hold on this invoice,|click the 'Partial Payments / Other Options' "
                                 "button."
                               : "This invoice is currently held for the following reason:||" + reason +
                                     "||The invoice cannot be selected for payment at this time.|In order to release "
                                     "the hold on this invoice, click the|'Partial Payments / Other Options' button.",
                "Invoice Held!", rt::Icon::Exclamation);
    rt::SETCURSOR("wait");
    return false;
}

// Tests the fields one by one instead of adding them up, so a discount of 50.00 and a payment of
// -50.00 still count as amounts.
bool hasAmounts() {
    for (const rt::Dec<15, 2>* amount :
         {&API.DiscountTaken, &API.Discount, &API.Retention, &API.ApprovedAmount, &API.RetentionBillingsApplied,
          &API.RetentionToBePosted, &API.DiscountToBePosted, &API.PreTaxAmount, &API.Payments, &API.PendingPayments})
        if (!amount->value().isZero()) return true;
    return false;
}

// An invoice without amounts may be marked paid, which takes its row out of
// the list; either way it is not selected.
void offerToMarkPaid(PaySelectState& state) {
    rt::SETCURSOR();
    const int answer = rt::MESSAGE("This invoice has no amounts, and does not |currently affect the A/P Aging.||Would "
                                   "you like to mark this invoice as paid, |thus removing it from Payment Selection "
                                   "and |Aging lists?",
                                   "Mark Invoice Paid?", rt::Icon::Question, "&Yes|&No");
    rt::SETCURSOR("wait");
    if (answer != 1) return;
    API.PayStatusFlag = "P";
    // Uses the plain PUT and not PutInvoice, so the invoice in API should have been read whole
    // before it comes here.
    if (API.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInv");
    // CurrentRow counts from 1 and the vector from 0, so row 3 is element 2. CurrentRow must name
    // an existing row, and afterwards the same number refers to the row that followed.
    state.list.rows.erase(state.list.rows.begin() + (state.CurrentRow - 1));
    // When the removed row leaves the highlight past the end, it moves to the new last row, or to
    // 0 when the list is now empty.
    if (state.list.highlighted > state.list.count()) state.list.highlighted = state.list.count();
}

}  // namespace

void ShowVendorNote(const PaySelectRow& row) {
    NOTE.CLEAR();
    NOTE.VendorID = row.SQVENDORID;
    ReadRowsWhile(NOTE, NOTE.key("KEYVENDORID"), [&] { return NOTE.VendorID == row.SQVENDORID; }, [&] {
        // Notes with any other RemindType are passed over; answering true keeps the walk going to
        // the vendor's next note.
        if (NOTE.RemindType != 2 && NOTE.RemindType != 3) return true;
        // A blank at or after every 50th character breaks the line.
        std::string text = rt::CLIP(NOTE.Note.str());
        // Counts characters from 1 and looks for the first blank from position 50 on. With a blank
        // at 53, the break goes there and the next search starts at 103. The blank is replaced in
        // place, so the length stays the same, and a stretch without blanks is left unbroken.
        for (std::size_t at = 50; at <= text.size();) {
            if (text[at - 1] == ' ') {
                text[at - 1] = '|';
                at += 50;
            } else {
                ++at;
            }
        }
        QuestionPause pause;
        rt::MESSAGE("Vendor (" + std::to_string(row.SQVENDORID) + ") " + rt::CLIP(row.SQVENDORNAME.str()) + "|" +
                        rt::CLIP(NOTE.Heading.str()) + "|" + text,
                    "Important Vendor Note", "~bell.ico");
        return true;
    });
}

// Expects the invoice in API and its vendor in APV. The checks run in this order and the first
// refusal ends them, so the user is not asked anything further about an invoice that is already
// turned down.
bool PassSingleInvoiceChecks(PaySelectState& state) {
    if (!insuranceAllows() || !disputeAllows() || !holdAllows()) return false;
    if (!hasAmounts()) {
        offerToMarkPaid(state);
        return false;
    }
    return true;
}

bool PassBatchInsuranceCheck(PaySelectState& state) {
    // The first line noted for a vendor stands. A vendor with several invoices, or with two covers
    // about to expire, therefore appears once in that queue, with the cover that was found first.
    auto note = [&](std::vector<InsuranceLine>& queue, const std::string& text) {
        for (const InsuranceLine& line : queue)
            if (line.vendorID == APV.VendorID) return;
        queue.push_back({text, APV.VendorID});
    };
    for (const Policy& p : kPolicies) {
        const rt::Date expires = APV.*p.expires;
        if (APV.*p.onFile == 0 || expires == 0) continue;
        const Cover cover = coverOf(expires);
        const std::string what = p.batch + vendorName();
        if (cover == Cover::Expired) {
            note(state.ExpiredInsuranceQueue, what + " expired " + ShownDate(expires));
            // Leaves at once, so later policies and the certificates are not looked at. Lines
            // noted earlier remain: with Workers Comp expiring and Auto expired, the vendor
            // appears in both queues.
            return false;
        }
        if (cover == Cover::Expiring) note(state.ExpiringInsuranceQueue, what + " will expire " + ShownDate(expires));
    }
    // Unlike the policies, an expired certificate does not end the walk. The result is remembered
    // here while the remaining certificates are still examined for covers about to expire.
    bool leaveOut = false;
    eachCertificate([&] {
        const std::string what = rt::CLIP(EXP.Document.str()) + " for " + vendorName();
        const Cover cover = coverOf(EXP.ExpireDate);
        if (cover == Cover::Expired) {
            note(state.ExpiredInsuranceQueue, what + " expired " + ShownDate(EXP.ExpireDate));
            leaveOut = true;
        }
        if (cover == Cover::Expiring)
            note(state.ExpiringInsuranceQueue, what + " will expire " + ShownDate(EXP.ExpireDate));
        return true;
    });
    return !leaveOut;
}

// Reads the id from API, so the invoice must be loaded first. `quiet` affects only the message,
// never the answer; commands over many invoices pass true and leave the reporting to the caller.
bool HeldByCheckRun(bool quiet) {
    if (!MarkedByCheckRun(API.InvoiceID)) return false;
    if (!quiet)
        rt::MESSAGE("Invoice " + rt::CLIP(API.InvoiceNo.str()) +
                        " is being paid by a check run that has not finished.|Its selection cannot be changed "
                        "until the run is posted or abandoned.",
                    "Invoice In a Check Run", rt::Icon::Exclamation);
    return true;
}

}  // namespace vlmap
