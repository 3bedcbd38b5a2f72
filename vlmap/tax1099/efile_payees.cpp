/*
 * Gathers the content of the filing from the company record, the tagged vendors and their history
 * for the year. GatherFiling reads the company first, then walks TAGQUE, loading each vendor and
 * its history into the shared APV and APH buffers, from which payeeOf builds a payee. AmountsOf
 * places the vendor's boxes in payment fields and reports the codes used, which are merged per
 * form at the end. Faults do not stop the walk: they collect in one list of refusals, so a single
 * run names them for the company and the vendors together.
 */
#include "vlmap/tax1099/efile_payees.h"

#include <algorithm>
#include <array>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/tax1099/efile_text.h"
#include "vlmap/tax1099/form_boxes.h"

namespace vlmap::tax1099 {

namespace {

// The position in this string is the payment-amount field, and its order is also the order in
// which GatherFiling lists a payer's codes.
constexpr std::string_view kCodes = "123456789ABCDEFG";
// Matches the twelve positions payeeRecord gives an amount: 9,999,999,999.99 is the largest that
// fits.
constexpr long long kWidestAmount = 999'999'999'999;  // twelve digits of cents
constexpr int kStoredBoxes = 14;

// Box 1 to 14 as stored; boxes 15 and 16 are only ever the vendor's box.
std::array<rt::Decimal, 17> storedBoxes(const APHISTRecord& h) {
    // Entry 0 is a filler, so that the index is the box number.
    return {rt::Decimal(), h.Box1.value(),  h.Box2.value(),  h.Box3.value(),  h.Box4.value(),  h.Box5.value(),
            h.Box6.value(), h.Box7.value(),  h.Box8.value(),  h.Box9.value(),  h.Box10.value(), h.Box11.value(),
            h.Box12.value(), h.Box13.value(), h.Box14.value(), rt::Decimal(),   rt::Decimal()};
}

std::string boxName(int box) { return "box " + std::to_string(box); }

}  // namespace

// Box numbers and fields part ways after box 8. Box 13 of a 1099-MISC gives field 10, code "B"; on
// a 1099-INT, box 12 gives field 13, "E", while box 13 gives field 12, "D". No two boxes of one
// form share a field, so AmountsOf can assign an amount without adding to an earlier one.
int PaymentAmountOf(Form1099 form, int box) {
    if (form == Form1099::Misc) {
        if (box >= 1 && box <= 8) return box - 1;
        switch (box) {
            case 10: return 9;   // A
            case 13: return 10;  // B
            case 14: return 11;  // C
            case 15: return 12;  // D
            case 16: return 13;  // E
        }
        return -1;
    }
    if ((box >= 1 && box <= 6) || box == 8 || box == 9) return box - 1;
    switch (box) {
        case 10: return 9;   // A
        case 11: return 10;  // B
        case 12: return 13;  // E
        case 13: return 12;  // D
    }
    return -1;
}

// The field must be 0 to 15; a -1 from PaymentAmountOf has to be caught before this call.
char AmountCode(int field) { return kCodes[static_cast<std::size_t>(field)]; }

PayeeAmounts AmountsOf(Form1099 form, int box, const APHISTRecord& history) {
    PayeeAmounts out;
    std::array<rt::Decimal, 17> boxes = storedBoxes(history);
    if (box != kSpreadByHand) {
        // This test also keeps the index into the 17 entries of `boxes` in range below.
        if (box < 1 || box > 16 || PaymentAmountOf(form, box) < 0) {
            out.problems.push_back(boxName(box) + " has no amount code in the electronic file");
            return out;
        }
        // Replaces only what is stored in the vendor's own box; the other stored boxes keep their
        // amounts and are placed as well.
        boxes[static_cast<std::size_t>(box)] = history.Amount.value();
    }
    // Boxes 15 and 16 can hold something only when one of them is the vendor's box, so spreading
    // stops at the last stored one.
    const int highest = box == kSpreadByHand ? kStoredBoxes : 16;
    for (int b = 1; b <= highest; ++b) {
        const rt::Decimal& amount = boxes[static_cast<std::size_t>(b)];
        // Skipped before the code is looked up, so a box without a code is a problem only when it
        // holds an amount.
        if (amount.isZero()) continue;
        const int field = PaymentAmountOf(form, b);
        if (field < 0) {
            out.problems.push_back(boxName(b) + " holds " + amount.toText() +
                                   " but has no amount code in the electronic file");
            continue;
        }
        if (amount.sign() < 0) {
            out.problems.push_back(boxName(b) + " holds a negative amount (" + amount.toText() + ")");
            continue;
        }
        const long long cents = amount.toUnits(2);
        if (cents > kWidestAmount) {
            out.problems.push_back(boxName(b) + " holds " + amount.toText() + ", more than its field takes");
            continue;
        }
        // Every amount written has its code among the payer's codes, or the
        // tax authority's reader does not take it.
        out.cents[static_cast<std::size_t>(field)] = cents;
        // Codes come in box order, which need not be ascending: 1099-INT boxes 12 and 13 give
        // "ED". GatherFiling puts them in order.
        out.codeFields += AmountCode(field);
    }
    // Reached, for instance, when a vendor spread by hand has a year's amount but nothing in its
    // stored boxes.
    if (out.problems.empty() && out.codeFields.empty())
        out.problems.push_back("no box with an amount code holds an amount");
    return out;
}

namespace {

// Findings of one party (the company, a vendor), each naming the field.
class Findings {
public:
    // Keeps a reference to the shared list, which must outlive this object.
    Findings(std::vector<std::string>& all, std::string who) : all_(all), who_(std::move(who)) {}
    void add(const std::string& problem) { all_.push_back(who_ + ": " + problem); }
    // The text in plain ASCII, or a finding naming the field.
    std::string plain(const std::string& field, std::string_view text, bool upper) {
        // After a finding the caller gets an empty text and carries on, so the party's remaining
        // fields are still checked.
        if (auto folded = PlainText(text, upper)) return *folded;
        add(field + " holds a character the electronic file cannot take");
        return {};
    }

private:
    std::vector<std::string>& all_;
    std::string who_;
};

std::string joined(std::string_view first, std::string_view second) {
    return rt::CLIP(first) + " " + rt::CLIP(second);
}

Transmitter transmitterOf(int year, const FilingContact& contact, std::vector<std::string>& refusals) {
    Findings company(refusals, "Company");
    Transmitter t;
    t.year = year;
    // Must come before the SYS fields are used, here and in GatherFiling, which takes the 1099
    // minimum from the same buffer.
    ReadCompanyRecord();
    t.tin = DigitsOf(SYS.FEDTAXID.str());
    if (t.tin.size() != 9)
        company.add("its Federal Tax ID has " + std::to_string(t.tin.size()) + " digits; the file needs 9");
    // Raised to capitals before the test, so "ab12c" is accepted and written as "AB12C".
    t.code = rt::UPPER(rt::CLIP(contact.transmitterCode));
    if (t.code.size() != 5 || !std::all_of(t.code.begin(), t.code.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        }))
        company.add("the Transmitter Control Code must be five letters or digits");
    t.name = NameLine(company.plain("its name", rt::CLIP(COMPANYNAME().str()), true));
    t.address = AddressLine(company.plain("its address", joined(SYS.ADDRESS1.str(), SYS.ADDRESS2.str()), true));
    t.city = AddressLine(company.plain("its city", rt::CLIP(SYS.City.str()), true));
    t.state = company.plain("its state", SYS.State.str(), false);
    t.zip = DigitsOf(SYS.ZipCode.str()).substr(0, 9);
    t.phone = DigitsOf(SYS.PHONE.str()).substr(0, 15);
    t.contactName = company.plain("the Contact Name", contact.contactName, false);
    t.contactEmail = company.plain("the Contact Email Address", contact.contactEmail, false);
    return t;
}

// The vendor in the APVENDOR buffer with its history in APHIST; `codes`
// gets the codes of the fields it uses.
Payee payeeOf(Form1099 form, std::vector<std::string>& refusals, std::string& codes) {
    // The ID and name lead each finding, so the user can tell which vendor to correct.
    Findings vendor(refusals, "Vendor " + std::to_string(APV.VendorID) + " (" + rt::CLIP(APV.VendorName.str()) + ")");
    Payee p;
    const std::string digits = DigitsOf(APV.FederalID.str());
    // A missing number is let through and leaves its field blank in the B record; only a partial
    // or overlong one is refused.
    if (!digits.empty() && digits.size() != 9)
        vendor.add("its Federal ID has " + std::to_string(digits.size()) + " digits; the file takes 9 or none");
    p.tin = digits;
    // DBAName stands first, so a cut at 50 characters takes from the end of VendorName when the
    // line is too long.
    const std::string dba = rt::CLIP(APV.DBAName.str()) + " dba " + APV.VendorName.str();
    p.name = NameLine(
        vendor.plain("its name", APV.DBA != 0 ? std::string(rt::cutChars(dba, 50)) : APV.VendorName.str(), true));
    p.address = AddressLine(vendor.plain("its address", joined(APV.Address.str(), APV.Address2.str()), true));
    p.city = AddressLine(vendor.plain("its city", rt::CLIP(APV.City.str()), true));
    p.state = vendor.plain("its state", APV.State.str(), true);
    p.zip = DigitsOf(APV.Zip.str()).substr(0, 9);
    PayeeAmounts amounts = AmountsOf(form, APV.Print1099Box, APH.record());
    for (const std::string& problem : amounts.problems) vendor.add(problem);
    p.cents = amounts.cents;
    codes = amounts.codeFields;
    return p;
}

}  // namespace

FilingContent GatherFiling(int year, const FilingContact& contact, const std::function<void()>& step) {
    FilingContent content;
    content.transmitter = transmitterOf(year, contact, content.refusals);
    const rt::Decimal minimum = SYS.Minimum1099.value();
    // The order is fixed: `g` below picks index 0 for 1099-MISC and 1 for 1099-INT, and `fields`
    // runs parallel to it.
    content.groups = {PayerGroup{.typeOfReturn = 'A'}, PayerGroup{.typeOfReturn = '6'}};
    std::array<std::string, 2> fields;  // the codes' fields used per group
    for (std::size_t i = 1; TAGQUE.get(i); ++i) {
        const uint32_t vendorID = TAGQUE.TAGQUE;
        // Runs for each queue entry, also for vendors skipped below.
        if (step) step();
        APV.CLEAR();
        APV.VendorID = vendorID;
        if (APV.GET(APV.key("KEYVENDORID")) != 0) continue;
        // Lets through only the two values Form1099 names, which the cast further down relies on.
        if (APV.Print1099 != 1 && APV.Print1099 != 2) continue;
        APH.CLEAR();
        APH.VendorID = vendorID;
        APH.Year = static_cast<uint16_t>(year);
        if (APH.GET(APH.key("KEYVENDORYEAR")) != 0) continue;
        const rt::Decimal amount = APH.Amount.value();
        // An amount equal to the minimum is reported: with 600.00 set, 600.00 stays and 599.99
        // drops out. The zero test matters when the minimum itself is zero.
        if (amount.isZero() || amount < minimum) continue;
        const Form1099 form = static_cast<Form1099>(APV.Print1099);
        const std::size_t g = form == Form1099::Misc ? 0 : 1;
        // The list may already hold findings on the company or earlier vendors, so growth, not
        // emptiness, shows that this vendor was refused.
        const std::size_t before = content.refusals.size();
        std::string codes;
        Payee payee = payeeOf(form, content.refusals, codes);
        // A refused vendor adds neither a payee nor codes, but the loop goes on to find the faults
        // of the others.
        if (content.refusals.size() != before) continue;
        for (char code : codes)
            if (fields[g].find(code) == std::string::npos) fields[g] += code;
        content.groups[g].payees.push_back(std::move(payee));
    }
    for (std::size_t g = 0; g < 2; ++g) {
        std::string& codes = content.groups[g].codes;
        // Walking kCodes sorts the collected codes: "71A" becomes "17A". A form nobody uses keeps
        // an empty string and an empty payee list, and FilingRecords passes over it.
        for (char code : kCodes)
            if (fields[g].find(code) != std::string::npos) codes += code;
    }
    return content;
}

}  // namespace vlmap::tax1099
