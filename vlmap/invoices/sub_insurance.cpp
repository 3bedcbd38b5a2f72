/*
 * Warns about a subcontractor's lapsed or soon lapsing insurance when an invoice is entered. Both
 * public functions go through the four policies held on the vendor record and then the vendor's
 * EXP rows. The expired pass also offers surcharges and returns the sum of the rates the user
 * accepts, which the caller has to apply; the advance pass only shows notices.
 */
#include "vlmap/invoices/sub_insurance.h"

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/vendor_rows.h"

namespace vlmap {
namespace {

constexpr const char* kTitle = "Expiration Warning!";

std::string dateText(rt::Date date, const char* picture) {
    // FORMAT can pad on the left, so LEFT moves the blanks to the end, where CLIP removes them.
    const std::string text = rt::FORMAT(static_cast<long long>(date), picture);
    return rt::CLIP(rt::LEFT(text, text.size()));
}

struct Insurance {
    uint8_t onFile;
    rt::Date expires;
    rt::Decimal surcharge;
    const char* what;
};

// The descriptions are more than display text: WarnSubInsuranceExpired compares them with "workers
// comp" and "auto" to choose its wording.
std::vector<Insurance> insurances(const APVENDORRecord& v) {
    return {{v.WCompFile, v.WCompExpire, v.WCompSurcharge.value(), "workers comp"},
            {v.LiabFile, v.LiabExpire, v.LiabSurcharge.value(), "general liability"},
            {v.ExLiabFile, v.ExLiabExpire, v.ExLiabSurcharge.value(), "excess liability"},
            {v.AutoFile, v.AutoExpire, v.AutoSurcharge.value(), "auto"}};
}

// Asks to apply `rate`; answers the rate accepted (0 when refused).
rt::Decimal offer(const std::string& text, const rt::Decimal& rate) {
    rt::BEEP(rt::Icon::Exclamation);
    // "&Yes" is the second button, so only an answer of 2 accepts the rate.
    return rt::MESSAGE(text, kTitle, rt::Icon::Information, "&No|&Yes") == 2 ? rate : rt::Decimal();
}

void tell(const std::string& text) {
    rt::BEEP(rt::Icon::Exclamation);
    rt::MESSAGE(text, kTitle, rt::Icon::Information);
}

}  // namespace

// Trims zeros after the point only: "2.50" gives "2.5", "10.00" gives "10", and "10" is returned
// untouched.
std::string PlainRate(const rt::Decimal& rate) {
    std::string text = rate.toText();
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Accepted rates add up: agreeing to 2.5 and 1 and refusing 3 returns 3.5. With nothing expired or
// accepted the result is 0.
rt::Decimal WarnSubInsuranceExpired(const APVENDORRecord& vendor) {
    const rt::Date today = rt::TODAY();
    const std::string id = std::to_string(vendor.VendorID);
    const std::string name = rt::CLIP(vendor.VendorName.str());
    const std::string lead = "Vendor " + id + "  " + name;
    rt::Decimal accepted;
    for (const Insurance& i : insurances(vendor)) {
        // A policy is still good on its expiry date, and a date of 0 means none was entered.
        if (i.onFile == 0 || i.expires == 0 || i.expires >= today) continue;
        const std::string what = i.what;
        const std::string date = dateText(i.expires, "@d1");
        const bool workersComp = what == "workers comp";
        // A surcharge is offered whatever WarnInvoice says; that flag governs only the plain
        // notices for policies without one.
        if (i.surcharge > rt::Decimal()) {
            const std::string rate = PlainRate(i.surcharge);
            if (workersComp)
                accepted += offer("Vendor " + id + " - " + name + "|This subcontractor's workers comp insurance expired " +
                                      date + ".||Apply Insurance Surcharge rate of " + rate + "% to this invoice?",
                                  i.surcharge);
            else
                accepted += offer(lead + "|This subcontractor's " + what + " insurance expired " + date + ".||" +
                                      (what == "auto" ? "|Apply surcharge rate of " : "|Apply Insurance Surcharge rate of ") +
                                      rate + "% to this invoice?",
                                  i.surcharge);
        } else if (vendor.WarnInvoice != 0) {
            tell(lead + "|This subcontractor's " + what + " insurance " + (workersComp ? "has expired " : "expired ") +
                 date + ".||");
        }
    }
    ReadVendorRows(EXP, vendor.VendorID, [&] {
        if (EXP.Certificate == 0 || EXP.ExpireDate == 0 || EXP.ExpireDate >= today) return true;
        const std::string text = lead + "|This subcontractor's " + rt::CLIP(EXP.Document.str()) + " expired " +
                                 dateText(EXP.ExpireDate, "@d2") + "!||";
        if (EXP.Surcharge.value() > rt::Decimal())
            accepted += offer(text + "|Apply surcharge rate of " + PlainRate(EXP.Surcharge.value()) + "% to this invoice?",
                              EXP.Surcharge.value());
        else if (vendor.WarnInvoice != 0)
            tell(text);
        return true;
    });
    return accepted;
}

void WarnSubInsuranceExpiring(const APVENDORRecord& vendor) {
    if (vendor.WarnAdvance != 1) return;
    const rt::Date today = rt::TODAY();
    // The window is the next 30 days without today: if today is day 1000, days 1001 to 1030 warn,
    // while 1000 and 1031 do not. A date of 0 fails the first test.
    const auto expiring = [&](rt::Date date) { return date > today && today >= date - 30; };
    for (const Insurance& i : insurances(vendor))
        if (i.onFile != 0 && expiring(i.expires))
            tell("This subcontractor's " + std::string(i.what) + " insurance will expire " + dateText(i.expires, "@d1") +
                 ".||");
    ReadVendorRows(EXP, vendor.VendorID, [&] {
        if (expiring(EXP.ExpireDate))
            tell("This subcontractor's " + rt::CLIP(EXP.Document.str()) + "|will expire " +
                 dateText(EXP.ExpireDate, "@d1") + ".||");
        return true;
    });
}

}  // namespace vlmap
