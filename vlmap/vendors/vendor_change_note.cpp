// The vendor change note: the fields compared, in the order their lines are
// written, and the six kinds of line.

#include "vlmap/vendors/vendor_change_note.h"

#include <cstdlib>

#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap {
namespace {

constexpr std::size_t kNoteWidth = 1000;

std::string cutToNote(std::string_view text) { return std::string(rt::cutChars(text, kNoteWidth)); }

std::string amount(const rt::Decimal& v) { return rt::FORMAT(v, "@n$-15.2"); }
std::string percent(const rt::Decimal& v) { return rt::FORMAT(v, "@n7.2~%~"); }
std::string date(int32_t d) { return rt::FORMAT(static_cast<rt::Date>(d), "@d01"); }
std::string leftAligned(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}
std::string digits(const rt::Decimal& v) { return v.toText(); }
std::string digits(long long v) { return std::to_string(v); }

// The lines of the fields that changed, in the order they are tested.
class Lines {
public:
    int count = 0;
    std::string text;

    void add(std::string_view line) {
        ++count;
        text = cutToNote(rt::CLIP(text) + std::string(line) + "\r\n");
    }
    // A text: added, removed or changed, the values in quotes.
    void text3(std::string_view old, std::string_view now, std::string_view of, std::string_view ch) {
        if (clipped(old) != clipped(now)) textLine(old, now, of, ch);
    }
    void textLine(std::string_view old, std::string_view now, std::string_view of, std::string_view ch) {
        old = clipped(old);
        now = clipped(now);
        if (old.empty())
            add(cat(of, now, "' was added."));
        else if (now.empty())
            add(cat(of, old, "' was removed."));
        else
            add(cat(ch, old, "' to '", now, ".'"));
    }
    // An amount, percentage or date: 0 is none; formatted by `show`.
    template <class V, class Show>
    void value(const V& old, const V& now, bool oldNone, bool nowNone, Show show, std::string_view of,
               std::string_view ch) {
        if (old == now) return;
        if (oldNone)
            add(cat(of, leftAligned(show(now)), " was added."));
        else if (nowNone)
            add(cat(of, leftAligned(show(old)), " was removed."));
        else
            add(cat(ch, show(old), " to ", show(now)));
    }
    template <int N, int P>
    void amountOf(const rt::Dec<N, P>& old, const rt::Dec<N, P>& now, std::string_view of, std::string_view ch) {
        value(old.value(), now.value(), old.value().isZero(), now.value().isZero(), amount, of, ch);
    }
    template <int N, int P>
    void percentOf(const rt::Dec<N, P>& old, const rt::Dec<N, P>& now, std::string_view of, std::string_view ch) {
        value(old.value(), now.value(), old.value().isZero(), now.value().isZero(), percent, of, ch);
    }
    void dateOf(int32_t old, int32_t now, std::string_view of, std::string_view ch) {
        value(old, now, old == 0, now == 0, date, of, ch);
    }
    void plain(std::string_view old, std::string_view now, std::string_view ch) {
        old = clipped(old);
        now = clipped(now);
        if (old != now) add(cat(ch, old, " to ", now));
    }
    template <class V>
    void fixed(const V& old, const V& now, std::string_view line) {
        if (old != now) add(line);
    }

    template <class... S>
    static std::string cat(const S&... parts) {
        std::string s;
        (s.append(std::string_view(parts)), ...);
        return s;
    }
    static std::string_view clipped(std::string_view s) {
        const auto end = s.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
    }
};

std::string_view flagLine(uint8_t v, std::string_view off, std::string_view on) { return v == 0 ? off : on; }

std::string_view option(unsigned v, std::initializer_list<std::string_view> lines) {
    return v < lines.size() ? *(lines.begin() + v) : std::string_view();
}

std::string copayee(uint32_t id) { return id == 0 ? std::string() : std::to_string(id); }

// The four insurance coverages: their fields and the lines they give.
using R = APVENDORRecord;
struct Coverage {
    uint8_t R::* file;
    int32_t R::* expire;
    rt::Text<30> R::* carrier;
    rt::Text<20> R::* policy;
    rt::Dec<5, 2> R::* surcharge;
    rt::Dec<15, 2> R::* coverage;
    const char *fileOff, *fileOn, *expireOf, *expireCh, *carrierOf, *carrierCh, *policyOf, *policyCh, *surchargeOf,
        *surchargeCh, *coverageOf, *coverageCh;
};
const Coverage kCoverages[] = {
    {&R::WCompFile, &R::WCompExpire, &R::WCompCarrier, &R::WCompPolicy, &R::WCompSurcharge, &R::WCompCoverage,
     "> The 'Workers Comp Certificate On File' box was unchecked",
     "> The 'Workers Comp Certificate On File' box was checked", "> Workers Comp Expiration Date of ",
     "> Workers Comp Expiration Date changed from ", "> Workers Comp Insurance Carrier of '",
     "> Workers Comp Insurance Carrier changed from '", "> Workers Comp Policy Number of '",
     "> Workers Comp Policy Number changed from '", "> Workers Comp Surcharge of ",
     "> Workers Comp Surcharge changed from ", "> Workers Comp Coverage Amount of ",
     "> Workers Comp Coverage Amount changed from "},
    {&R::LiabFile, &R::LiabExpire, &R::LiabCarrier, &R::LiabPolicy, &R::LiabSurcharge, &R::LiabCoverage,
     "> The 'Liability Insurance Certificate On File' box was unchecked",
     "> The 'Liability Insurance Certificate On File' box was checked", "> Liability Insurance Expiration Date of ",
     "> Liability Insurance Expiration Date changed from ", "> Liability Insurance Carrier of '",
     "> Liability Insurance Carrier changed from '", "> Liability Insurance Policy Number of '",
     "> Liability Insurance Policy Number changed from '", "> Liability Insurance Surcharge of ",
     "> Liability Insurance Surcharge changed from ", "> Liability Insurance Coverage Amount of ",
     "> Liability Insurance Coverage Amount changed from "},
    {&R::ExLiabFile, &R::ExLiabExpire, &R::ExLiabCarrier, &R::ExLiabPolicy, &R::ExLiabSurcharge, &R::ExLiabCoverage,
     "> The 'Excess Liability Insurance Certificate On File' box was unchecked",
     "> The 'Excess Liability  Insurance Certificate On File' box was checked",
     "> Excess Liability  Insurance Expiration Date of ",
     "> Excess Liability  Insurance Expiration Date changed from ", "> Excess Liability  Insurance Carrier of '",
     "> ExLiability Insurance Carrier changed from '", "> Excess Liability  Insurance Policy Number of '",
     "> Excess Liability  Insurance Policy Number changed from '", "> Excess Liability  Insurance Surcharge of ",
     "> Excess Liability  Insurance Surcharge changed from ", "> Excess Liability Insurance Coverage Amount of ",
     "> Excess Liability Insurance Coverage Amount changed from "},
    {&R::AutoFile, &R::AutoExpire, &R::AutoCarrier, &R::AutoPolicy, &R::AutoSurcharge, &R::AutoCoverage,
     "> The 'Auto Insurance Certificate On File' box was unchecked",
     "> The 'Auto Insurance Certificate On File' box was checked", "> Auto Insurance Expiration Date of ",
     "> Auto Insurance Expiration Date changed from ", "> Auto Insurance Carrier of '",
     "> Auto Insurance Carrier changed from '", "> Auto Insurance Policy Number of '",
     "> Auto Insurance Policy Number changed from '", "> Auto Insurance Surcharge of ",
     "> Auto Insurance Surcharge changed from ", "> Auto Insurance Coverage Amount of ",
     "> Auto Insurance Coverage Amount changed from "},
};

}  // namespace

std::string MaskedFederalID(std::string_view id) {
    const std::string clipped = rt::CLIP(id);
    const std::size_t chars = rt::charCount(clipped);
    if (chars <= 4) return clipped;
    const std::string_view head = rt::cutChars(clipped, chars - 4);
    return std::string(chars - 4, '*') + clipped.substr(head.size());
}

VendorChangeNote BuildVendorChangeNote(const APVENDORRecord& before, const APVENDORRecord& now,
                                       const USERDEFRecord& labels, const RemitToNamer& remitToName) {
    Lines l;
    const APVENDORRecord& b = before;
    const APVENDORRecord& n = now;
    // An option line only for the values it names; another value leaves no line.
    auto optionOf = [&l](unsigned old, unsigned now, std::initializer_list<std::string_view> lines) {
        if (old != now && !option(now, lines).empty()) l.add(option(now, lines));
    };
    auto flag = [&l](uint8_t old, uint8_t now, std::string_view off, std::string_view on) {
        if (old != now) l.add(flagLine(now, off, on));
    };

    l.plain(b.VendorName, n.VendorName, "> Vendor Name changed from ");
    l.text3(b.Address, n.Address, "> Address of '", "> Address changed from '");
    l.text3(b.Address2, n.Address2, "> Address 2 of '", "> Address 2 changed from '");
    l.text3(b.City, n.City, "> City of '", "> City changed from '");
    l.text3(b.State, n.State, "> State of '", "> State changed from '");
    l.text3(b.Zip, n.Zip, "> Zip of '", "> Zip changed from '");
    l.text3(b.Phone, n.Phone, "> Phone of '", "> Phone changed from '");
    l.text3(b.Fax, n.Fax, "> Fax of '", "> Fax changed from '");
    l.text3(b.Email, n.Email, "> Email of '", "> Email changed from '");
    l.text3(b.WebSite, n.WebSite, "> Web Address of '", "> Web Address changed from '");
    l.text3(b.Contact, n.Contact, "> Contact of '", "> Contact changed from '");
    l.text3(b.Category, n.Category, "> Category of '", "> Category changed from '");
    if (b.FederalID != n.FederalID)
        l.textLine(MaskedFederalID(b.FederalID), MaskedFederalID(n.FederalID), "> FederalID of '",
                "> FederalID changed from '");
    l.amountOf(b.CreditLimit, n.CreditLimit, "> Credit Limit of ", "> Credit Limit changed from ");
    l.text3(b.DefaultCreditCard, n.DefaultCreditCard, "> Default Credit Card of '",
            "> Default Credit Card changed from '");
    l.percentOf(b.RetentionRate, n.RetentionRate, "> Retention Rate of ", "> Retention Rate changed from ");
    l.fixed(b.Type, n.Type,
            n.Type == "V" ? "> Type changed to 'Vendor'" : "> Type changed to 'Subcontractor'");
    l.text3(b.DefaultAccount, n.DefaultAccount, "> Default GL Account of '", "> Default GL Account changed from '");
    l.text3(b.CustomerAccount, n.CustomerAccount, "> Customer Account of '", "> Customer Account changed from '");
    optionOf(b.Print1099, n.Print1099,
             {"> 1099 Printing turned off", "> 1099 Type switched to 1099-MISC", "> 1099 Type switched to 1099-INT"});
    l.plain(digits(b.Print1099Box), digits(n.Print1099Box), "> 1099 Box changed from ");
    flag(b.Active, n.Active, "> Vendor marked Inactive", "> Vendor marked Active");
    flag(b.CoPayeeRequired, n.CoPayeeRequired, "> Co-Payee Required box was unchecked",
         "> Co-Payee Required box was checked");
    l.text3(copayee(b.CoPayeeVendorID), copayee(n.CoPayeeVendorID), "> CoPayee VendorID of '",
            "> CoPayee VendorID changed from '");
    flag(b.HoldPayment, n.HoldPayment, "> Vendor Payment Hold removed", "> Vendor placed on Payment Hold");
    flag(b.MailingList, n.MailingList, "> Vendor removed from Mailing List", "> Vendor added to Mailing List");
    flag(b.SeparateChecks, n.SeparateChecks, "> 'Print Separate Checks for Each Invoice' box was unchecked",
         "> 'Print Separate Checks for Each Invoice' box was checked");
    flag(b.LineItemCheckStub, n.LineItemCheckStub, "> 'Print Trade Invoice Detail on Check Stubs' box was unchecked",
         "> 'Print Trade Invoice Detail on Check Stubs' box was checked");
    flag(b.PrintLienWaiver, n.PrintLienWaiver, "> 'Print Lien Waivers' box was unchecked",
         "> 'Print Lien Waivers' box was checked");
    optionOf(b.DefaultInvoiceType, n.DefaultInvoiceType,
             {"> Default Invoice Type set to 'No Preference'", "> Default Invoice Type set to 'Trade Invoice'",
              "> Default Invoice Type set to 'Subcontract Invoice'"});
    flag(b.DBA, n.DBA, "> The 'DBA' box was unchecked", "> The 'DBA' box was checked");
    l.plain(b.DBAName, n.DBAName, "> The DBA Name was changed from ");
    l.plain(b.DueTerms, n.DueTerms, "> Due Terms changed from ");
    l.fixed(b.DueType, n.DueType,
            n.DueType == "N" ? "> Due Type changed to 'Number of Days from Invoice Date'"
                             : "> Due Type changed to 'Day of Month'");
    if (b.DueDays.value() != n.DueDays.value())
        l.add(Lines::cat(n.DueType == "N" ? "> Number of Days until Due changed to " : "> Due Day of Month changed to ",
                         digits(n.DueDays.value())));
    l.plain(b.DiscountTerms, n.DiscountTerms, "> Discount Terms changed from ");
    l.fixed(b.DiscountType, n.DiscountType,
            n.DiscountType == "N" ? "> Discount Type changed to 'Number of Days from Invoice Date'"
                                  : "> Discount Type changed to 'Day of Month'");
    if (b.DiscountDays.value() != n.DiscountDays.value())
        l.add(Lines::cat(n.DiscountType == "N" ? "> Number of Days until Discount Expires changed to "
                                               : "> Discount Expires Day of Month changed to ",
                         digits(n.DiscountDays.value())));
    if (b.DiscountRate.value() != n.DiscountRate.value())
        l.add(Lines::cat("> Discount Rate changed from ", percent(b.DiscountRate), " to ", percent(n.DiscountRate)));
    l.plain(digits(b.FloatDays), digits(n.FloatDays), "> The number of Float Days was changed from ");

    for (const Coverage& c : kCoverages) {
        flag(b.*c.file, n.*c.file, c.fileOff, c.fileOn);
        l.dateOf(b.*c.expire, n.*c.expire, c.expireOf, c.expireCh);
        l.text3(b.*c.carrier, n.*c.carrier, c.carrierOf, c.carrierCh);
        l.text3(b.*c.policy, n.*c.policy, c.policyOf, c.policyCh);
        l.percentOf(b.*c.surcharge, n.*c.surcharge, c.surchargeOf, c.surchargeCh);
        l.amountOf(b.*c.coverage, n.*c.coverage, c.coverageOf, c.coverageCh);
    }

    flag(b.WarnInvoice, n.WarnInvoice,
         "> The 'Warn When Invoice Date Exceeds Expiration Date' box was unchecked",
         "> The 'Warn When Invoice Date Exceeds Expiration Date' box was checked");
    flag(b.WarnAdvance, n.WarnAdvance, "> The 'Warn 30 Days in Advance of Expiration' box was unchecked",
         "> The 'Warn 30 Days in Advance of Expiration' box was checked");
    if (b.DefaultRemitTo != n.DefaultRemitTo)
        l.add(Lines::cat("> ", "Default Remit-To Address was changed from ", remitToName(b.DefaultRemitTo), " to ",
                         remitToName(n.DefaultRemitTo)));
    optionOf(b.DefaultPayType, n.DefaultPayType,
             {"> Default Invoice Pay Type set to 'No Preference'", "> Default Invoice Pay Type set to 'Open'",
              "> Default Invoice Pay Type set to 'Paid by Handwritten Check'",
              "> Default Invoice Pay Type set to 'Paid by Credit Card'"});

    const rt::Text<40> APVENDORRecord::* ud[] = {&APVENDORRecord::UD1, &APVENDORRecord::UD2, &APVENDORRecord::UD3,
                                                 &APVENDORRecord::UD4, &APVENDORRecord::UD5, &APVENDORRecord::UD6,
                                                 &APVENDORRecord::UD7, &APVENDORRecord::UD8, &APVENDORRecord::UD9,
                                                 &APVENDORRecord::UD10};
    const rt::Text<40> USERDEFRecord::* label[] = {&USERDEFRecord::U1, &USERDEFRecord::U2, &USERDEFRecord::U3,
                                                   &USERDEFRecord::U4, &USERDEFRecord::U5, &USERDEFRecord::U6,
                                                   &USERDEFRecord::U7, &USERDEFRecord::U8, &USERDEFRecord::U9,
                                                   &USERDEFRecord::U10};
    for (int i = 0; i < 10; ++i)
        l.plain(b.*ud[i], n.*ud[i], Lines::cat("> ", (labels.*label[i]).str(), " changed from "));

    return HeadedChangeNote(l.count, l.text);
}

VendorChangeNote HeadedChangeNote(int count, std::string_view lines) {
    VendorChangeNote note;
    note.count = count;
    if (count == 0) return note;
    const std::string heading =
        count == 1 ? std::string("The following change was made to this Vendor record:\r\n")
                   : "The following " + std::to_string(count) + " changes were made to this Vendor record:\r\n";
    note.text = cutToNote(heading + std::string(lines));
    return note;
}

std::string RemitToName(std::string_view defaultRemitTo, const APVENDORRecord& vendor) {
    const std::string digitsOnly = rt::CLIP(defaultRemitTo);
    const unsigned long number = digitsOnly.empty() ? 0 : std::strtoul(digitsOnly.c_str(), nullptr, 10);
    std::string name = vendor.VendorName.str();
    if (number != 0) {
        ARS.CLEAR();
        ARS.RecordID = static_cast<uint32_t>(number);
        if (ARS.GET(ARS.key("KEYRECORDID")) == 0) name = ARS.Name.str();
    }
    return rt::CLIP(rt::cutChars(name, 32));
}

void PrepareVendorChangeNote(uint32_t vendorID, const VendorChangeNote& note) {
    NOTE.CLEAR();
    NOTE.VendorID = vendorID;
    NOTE.OwnerLink1 = 987654;
    NOTE.OwnerLink2 = 987654;
    NOTE.JobID = "NoJob";
    NOTE.Date = rt::TODAY();
    NOTE.Heading = "Changes to Vendor";
    NOTE.EquipmentID = "NoEquip";
    NOTE.UserID = USERID.get();
    NOTE.Note = note.text;
}

}  // namespace vlmap
