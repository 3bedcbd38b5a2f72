// The vendor change note: which lines each kind of field gives, the heading
// that counts them, the cut at the note's width, and federal IDs masked.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "vlmap/vendors/vendor_change_note.h"

namespace vendortest {
namespace {

using vlmap::BuildVendorChangeNote;

// Answers the builder's question for a remit-to name without any address file being open. It
// echoes the number, so "4" gives "ship-to 4" and a blank number gives "ship-to " with nothing
// after it, and a line shows which number was asked for on each side.
std::string noRemitTo(std::string_view number) { return "ship-to " + std::string(number); }

vlmap::VendorChangeNote build(const APVENDORRecord& before, const APVENDORRecord& now,
                              const USERDEFRecord& labels = {}) {
    return BuildVendorChangeNote(before, now, labels, noRemitTo);
}

// The single line of a note with one change.
std::string onlyLine(const APVENDORRecord& before, const APVENDORRecord& now, const USERDEFRecord& labels = {}) {
    const vlmap::VendorChangeNote note = build(before, now, labels);
    const std::string heading = "The following change was made to this Vendor record:\r\n";
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(note.count, 1);
    // Checked before anything is cut: on a shorter text the sizes below would wrap round and
    // substr would throw. The whole note is returned instead, so the caller's comparison fails and
    // prints it.
    if (note.text.rfind(heading, 0) != 0 || note.text.size() < heading.size() + 2) return "(not one line: " + note.text + ")";
    EXPECT_EQ(note.text.substr(note.text.size() - 2), "\r\n");
    // Takes off the heading and the closing line break. A second line would stay in the result and
    // fail the comparison.
    return note.text.substr(heading.size(), note.text.size() - heading.size() - 2);
}

// One row of kLines. Both functions start from a blank record, so a field that neither sets is
// equal on both sides and adds no line. They are plain function pointers, so the lambdas given
// here can capture nothing. The expected line has no heading or line break, since onlyLine removes
// both.
struct LineCase {
    const char* what;
    void (*before)(APVENDORRecord&);
    void (*now)(APVENDORRecord&);
    const char* line;
};

// A quoted change ends with the period inside the last quote, while the plain vendor name has
// neither. Amounts and rates are padded when changed, 1.50% and 12.25% both to eight characters,
// but trimmed when added or removed. The discount rate gives no "added" line: from zero it reads
// as a change from 0.00%. The rows for days give the new number alone. Federal IDs are compared
// before masking, so 111116789 and 222226789 still give a line although both show as *****6789.
const LineCase kLines[] = {
    {"city added", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.City = "Dayton"; }, "> City of 'Dayton' was added."},
    {"city removed", [](APVENDORRecord& v) { v.City = "Dayton  "; }, [](APVENDORRecord&) {},
     "> City of 'Dayton' was removed."},
    {"city changed", [](APVENDORRecord& v) { v.City = "Dayton"; }, [](APVENDORRecord& v) { v.City = "Xenia"; },
     "> City changed from 'Dayton' to 'Xenia.'"},
    {"letter case counts", [](APVENDORRecord& v) { v.City = "dayton"; }, [](APVENDORRecord& v) { v.City = "Dayton"; },
     "> City changed from 'dayton' to 'Dayton.'"},
    {"name is plain", [](APVENDORRecord& v) { v.VendorName = "Oak"; }, [](APVENDORRecord& v) { v.VendorName = "Elm"; },
     "> Vendor Name changed from Oak to Elm"},
    {"credit limit changed", [](APVENDORRecord& v) { v.CreditLimit = rt::Decimal::fromText("1000.00"); },
     [](APVENDORRecord& v) { v.CreditLimit = rt::Decimal::fromText("2500.00"); },
     "> Credit Limit changed from       $1,000.00 to       $2,500.00"},
    {"credit limit added", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.CreditLimit = rt::Decimal::fromText("2500.00"); },
     "> Credit Limit of $2,500.00 was added."},
    {"coverage removed", [](APVENDORRecord& v) { v.AutoCoverage = rt::Decimal::fromText("-12.5"); }, [](APVENDORRecord&) {},
     "> Auto Insurance Coverage Amount of -$12.50 was removed."},
    {"retention added", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.RetentionRate = rt::Decimal::fromText("10"); },
     "> Retention Rate of 10.00% was added."},
    {"surcharge changed", [](APVENDORRecord& v) { v.WCompSurcharge = rt::Decimal::fromText("1.5"); },
     [](APVENDORRecord& v) { v.WCompSurcharge = rt::Decimal::fromText("12.25"); },
     "> Workers Comp Surcharge changed from    1.50% to   12.25%"},
    {"discount rate keeps its blanks", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.DiscountRate = 2; },
     "> Discount Rate changed from    0.00% to    2.00%"},
    {"expiration added", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.LiabExpire = rt::DATE(3, 7, 2027); },
     "> Liability Insurance Expiration Date of 03/07/27 was added."},
    {"expiration changed", [](APVENDORRecord& v) { v.ExLiabExpire = rt::DATE(12, 31, 2026); },
     [](APVENDORRecord& v) { v.ExLiabExpire = rt::DATE(1, 2, 2027); },
     "> Excess Liability  Insurance Expiration Date changed from 12/31/26 to 01/02/27"},
    {"excess carrier changed", [](APVENDORRecord& v) { v.ExLiabCarrier = "A"; },
     [](APVENDORRecord& v) { v.ExLiabCarrier = "B"; }, "> ExLiability Insurance Carrier changed from 'A' to 'B.'"},
    {"excess certificate", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.ExLiabFile = 1; },
     "> The 'Excess Liability  Insurance Certificate On File' box was checked"},
    {"days until due, by the new type", [](APVENDORRecord& v) { v.DueType = "M"; v.DueDays = 10; },
     [](APVENDORRecord& v) { v.DueType = "M"; v.DueDays = 15; }, "> Due Day of Month changed to 15"},
    {"days until discount", [](APVENDORRecord& v) { v.DiscountType = "N"; v.DiscountDays = 10; },
     [](APVENDORRecord& v) { v.DiscountType = "N"; v.DiscountDays = 20; },
     "> Number of Days until Discount Expires changed to 20"},
    {"type", [](APVENDORRecord& v) { v.Type = "V"; }, [](APVENDORRecord& v) { v.Type = "S"; },
     "> Type changed to 'Subcontractor'"},
    {"1099 off", [](APVENDORRecord& v) { v.Print1099 = 1; }, [](APVENDORRecord&) {}, "> 1099 Printing turned off"},
    {"1099 box", [](APVENDORRecord& v) { v.Print1099Box = 7; }, [](APVENDORRecord& v) { v.Print1099Box = 99; },
     "> 1099 Box changed from 7 to 99"},
    {"hold", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.HoldPayment = 1; }, "> Vendor placed on Payment Hold"},
    {"co-payee added", [](APVENDORRecord&) {}, [](APVENDORRecord& v) { v.CoPayeeVendorID = 1043; },
     "> CoPayee VendorID of '1043' was added."},
    {"pay type", [](APVENDORRecord& v) { v.DefaultPayType = 1; }, [](APVENDORRecord& v) { v.DefaultPayType = 3; },
     "> Default Invoice Pay Type set to 'Paid by Credit Card'"},
    {"federal ID masked", [](APVENDORRecord& v) { v.FederalID = "12-3456789"; },
     [](APVENDORRecord& v) { v.FederalID = "987654321"; }, "> FederalID changed from '******6789' to '*****4321.'"},
    {"federal IDs alike when masked", [](APVENDORRecord& v) { v.FederalID = "111116789"; },
     [](APVENDORRecord& v) { v.FederalID = "222226789"; }, "> FederalID changed from '*****6789' to '*****6789.'"},
    {"remit-to by name", [](APVENDORRecord& v) { v.DefaultRemitTo = "4"; }, [](APVENDORRecord&) {},
     "> Default Remit-To Address was changed from ship-to 4 to ship-to "},
};

TEST(VendorChangeNote, EachKindOfFieldGivesItsLine) {
    for (const LineCase& c : kLines) {
        // Declared inside the loop so that nothing one row sets reaches the next, where it would
        // give a second line.
        APVENDORRecord before, now;
        c.before(before);
        c.now(now);
        EXPECT_EQ(onlyLine(before, now), c.line) << c.what;
    }
}

TEST(VendorChangeNote, UserDefinedFieldsAreNamedByTheirLabels) {
    USERDEFRecord labels;
    labels.U2 = "Union Local";
    APVENDORRecord before, now;
    now.UD2 = "104";
    // The label in U2 names field UD2. The blank old value prints as nothing, which leaves two
    // blanks between "from" and "to".
    EXPECT_EQ(onlyLine(before, now, labels), "> Union Local changed from  to 104");
    // A new record, since now still holds UD2 and would give a second line.
    APVENDORRecord unnamed;
    unnamed.UD9 = "x";
    EXPECT_EQ(onlyLine(before, unnamed, labels), ">  changed from  to x") << "a blank label leaves two blanks";
}

TEST(VendorChangeNote, AnUnchangedVendorGivesNoNote) {
    APVENDORRecord before, now;
    before.VendorName = now.VendorName = "Oak Ridge Concrete";
    now.PaidThisYear = rt::Decimal::fromText("10");  // not compared
    now.UD11 = "not compared";
    now.APAccount = "2000";
    const vlmap::VendorChangeNote note = build(before, now);
    EXPECT_EQ(note.count, 0);
    // With no change to report, even the heading is left out.
    EXPECT_EQ(note.text, "");
}

TEST(VendorChangeNote, ThreeChangesAreCountedInTheHeadingInTableOrder) {
    APVENDORRecord before, now;
    // Zip is set before the name but follows it in the note: the order is the builder's, not that
    // of the assignments.
    now.Zip = "45402";
    now.VendorName = "Oak";
    now.MailingList = 1;
    EXPECT_EQ(build(before, now).text,
              "The following 3 changes were made to this Vendor record:\r\n"
              "> Vendor Name changed from  to Oak\r\n"
              "> Zip of '45402' was added.\r\n"
              "> Vendor added to Mailing List\r\n");
}

TEST(VendorChangeNote, ALongListIsCutAtTheNoteWidthHeadingIncluded) {
    APVENDORRecord before, now;
    // Ten fields of 40 characters, with no labels. Each line takes 62: 20 up to the value, 40 for
    // the value and two for the line break.
    for (auto field : {&APVENDORRecord::UD1, &APVENDORRecord::UD2, &APVENDORRecord::UD3, &APVENDORRecord::UD4,
                       &APVENDORRecord::UD5, &APVENDORRecord::UD6, &APVENDORRecord::UD7, &APVENDORRecord::UD8,
                       &APVENDORRecord::UD9, &APVENDORRecord::UD10})
        now.*field = std::string(40, 'u');
    for (auto field : {&APVENDORRecord::WCompCarrier, &APVENDORRecord::LiabCarrier, &APVENDORRecord::AutoCarrier,
                       &APVENDORRecord::ExLiabCarrier})
        now.*field = std::string(30, 'c');
    now.Address = std::string(50, 'a');
    now.Address2 = std::string(50, 'b');
    const vlmap::VendorChangeNote note = build(before, now);
    // Ten user-defined fields, four carriers and two addresses. The count includes the lines that
    // the cut drops.
    EXPECT_EQ(note.count, 16);
    // Fatal, because the substr that takes the last 31 characters throws on a text shorter than
    // 969.
    ASSERT_EQ(note.text.size(), 1000u);
    // Searching back from position 0 tests only the start of the text. The address leads although
    // it was set after the other fields. At the other end, 535 and 7 times 62 make 969, which
    // leaves 31: the 20 characters before the value and 11 of its 40. The cut falls inside a line,
    // so the text ends without a line break.
    EXPECT_EQ(note.text.rfind("The following 16 changes were made to this Vendor record:\r\n> Address of '", 0), 0u);
    // 535 characters of heading and address and carrier lines, seven whole
    // lines of 62 for the user-defined fields, and 31 characters of the eighth.
    EXPECT_EQ(note.text.substr(1000 - 31), ">  changed from  to " + std::string(11, 'u'));
}

TEST(VendorChangeNote, FederalIDsShowOnlyTheirLastFourCharacters) {
    EXPECT_EQ(vlmap::MaskedFederalID("123456789"), "*****6789");
    EXPECT_EQ(vlmap::MaskedFederalID("6789"), "6789");
    EXPECT_EQ(vlmap::MaskedFederalID(""), "");
    APVENDORRecord before, now;
    now.FederalID = "31-1234567";
    // The dash counts as a character: 31-1234567 has ten, so six stars stand before the last four.
    EXPECT_EQ(onlyLine(before, now), "> FederalID of '******4567' was added.");
}

}  // namespace
}  // namespace vendortest
