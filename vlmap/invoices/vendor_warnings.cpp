#include "vlmap/invoices/vendor_warnings.h"

#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/vendor_rows.h"

namespace vlmap {
namespace {

constexpr const char* kExpirationTitle = "Expiration Warning!";

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        chars.emplace_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

// A date in picture d1, left-aligned and clipped.
std::string dateText(rt::Date date) {
    const std::string text = rt::FORMAT(static_cast<long long>(date), "@d1");
    return rt::CLIP(rt::LEFT(text, text.size()));
}

void warn(const std::string& text) {
    rt::BEEP(rt::Icon::Exclamation);
    rt::MESSAGE(text, kExpirationTitle, rt::Icon::Exclamation);
}

std::string vendorHeading(const APVENDORRecord& vendor) {
    return "Vendor " + std::to_string(vendor.VendorID) + "  " + rt::CLIP(vendor.VendorName.str());
}

bool expiresWithin30Days(rt::Date date, rt::Date today) { return date > today && today >= date - 30; }

}  // namespace

std::string WrapNoteText(const std::string& note) {
    std::vector<std::string> chars = characters(rt::CLIP(note));
    for (std::size_t p = 50; p <= chars.size();) {
        if (chars[p - 1] == " ") {
            chars[p - 1] = "|";
            p += 50;
        } else {
            p += 1;
        }
    }
    std::string wrapped;
    for (const std::string& c : chars) wrapped += c;
    return wrapped;
}

void ShowVendorNoteAlerts(uint32_t vendorID) {
    ReadVendorRows(NOTE, vendorID, [] {
        if (NOTE.RemindType == 1 || NOTE.RemindType == 3)
            rt::MESSAGE(rt::CLIP(NOTE.Heading.str()) + "|" + WrapNoteText(NOTE.Note.str()), "Important Vendor Note",
                        std::string("~bell.ico"));
        return true;
    });
}

void WarnInsuranceExpired(const APVENDORRecord& vendor) {
    if (vendor.WarnInvoice != 1) return;
    const rt::Date today = rt::TODAY();
    const std::string heading = vendorHeading(vendor);
    struct Insurance {
        bool expired;
        rt::Date date;
        const char* what;
    };
    const Insurance insurances[] = {
        {vendor.WCompExpire > 0 && vendor.WCompExpire < today, vendor.WCompExpire, "workers comp"},
        {vendor.LiabExpire > 0 && vendor.LiabExpire < today, vendor.LiabExpire, "general liability"},
        {vendor.ExLiabFile != 0 && vendor.ExLiabExpire > 0 && vendor.ExLiabExpire < today, vendor.ExLiabExpire,
         "general liability"},
        {vendor.AutoFile != 0 && vendor.AutoExpire > 0 && vendor.AutoExpire < today, vendor.AutoExpire,
         "general liability"},
    };
    for (const Insurance& i : insurances)
        if (i.expired)
            warn(heading + "|This vendor's " + i.what + " insurance expired " + dateText(i.date) + "!");
    ReadVendorRows(EXP, vendor.VendorID, [&] {
        if (EXP.ExpireDate > 0 && EXP.ExpireDate < today)
            warn(heading + "|This vendor's " + rt::CLIP(EXP.Document.str()) + " expired " + dateText(EXP.ExpireDate) +
                 "!");
        return true;
    });
}

void WarnInsuranceExpiring(const APVENDORRecord& vendor) {
    if (vendor.WarnAdvance != 1) return;
    const rt::Date today = rt::TODAY();
    const std::pair<rt::Date, const char*> insurances[] = {
        {vendor.WCompExpire, "This vendor's workers comp |insurance will expire "},
        {vendor.LiabExpire, "This vendor's liability |insurance will expire "},
        {vendor.ExLiabExpire, "This vendor's liability |insurance will expire "},
        {vendor.AutoExpire, "This vendor's liability |insurance will expire "},
    };
    for (const auto& [date, text] : insurances)
        if (expiresWithin30Days(date, today)) warn(text + dateText(date) + ".");
    ReadVendorRows(EXP, vendor.VendorID, [&] {
        if (expiresWithin30Days(EXP.ExpireDate, today))
            warn("This vendor's " + rt::CLIP(EXP.Document.str()) + "|will expire " + dateText(EXP.ExpireDate) + ".");
        return true;
    });
}

}  // namespace vlmap
