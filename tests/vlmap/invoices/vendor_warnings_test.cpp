// The vendor's notes for invoice entry and its insurance warnings, as the
// user sees them.

#include "vlmap/invoices/vendor_warnings.h"

#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/data/access.h"
#include "suite/data/vendor_files.h"

namespace invoicetest {
namespace {

TEST(NoteWrap, ABlankFromThe50thCharacterOnBreaksTheLineAndTheSearchSkips50) {
    const std::string a49(49, 'a'), b49(49, 'b'), c59(59, 'c');
    struct Case {
        std::string note, shown;
    };
    const Case cases[] = {
        {std::string(120, 'x'), std::string(120, 'x')},                       // no blank: as it is
        {a49 + " " + b49 + " " + "tail", a49 + "|" + b49 + "|" + "tail"},     // 50th, then 100th
        {c59 + " x y", c59 + "|x y"},                                         // next search at 110
        {std::string(10, 'd') + " short", std::string(10, 'd') + " short"},  // blanks before the 50th stay
        {a49 + " ", a49},                                                     // a trailing blank is clipped
        {std::string(48, 'e') + "é word", std::string(48, 'e') + "é|word"},   // counted in characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(vlmap::WrapNoteText(c.note), c.shown);
    }
}

class VendorWarnings : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        ASSERT_EQ(Access.NOTES.Open(), cl::Level::Benign);
        ASSERT_EQ(Access.EXPIRE.Open(), cl::Level::Benign);
    }
    void TearDown() override {
        Access.NOTES.Close();
        Access.EXPIRE.Close();
        InvoiceTest::TearDown();
    }
    static void addNote(uint32_t vendor, uint8_t remind, const std::string& heading, const std::string& text) {
        NOTE.CLEAR();
        NOTE.VendorID = vendor;
        NOTE.RemindType = remind;
        NOTE.Heading = heading;
        NOTE.Note = text;
        ASSERT_EQ(Access.NOTES.TryInsert(), 0);
    }
    static void addDocument(uint32_t vendor, const std::string& document, rt::Date expires) {
        EXP.CLEAR();
        EXP.VendorID = vendor;
        EXP.Document = document;
        EXP.ExpireDate = expires;
        ASSERT_EQ(Access.EXPIRE.TryInsert(), 0);
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const rt::MessageBox& m : user.messages()) texts.push_back(m.title + ": " + m.text);
        return texts;
    }
    static std::string d1(rt::Date d) {
        const std::string text = rt::FORMAT(static_cast<long long>(d), "@d1");
        return text.substr(text.find_first_not_of(' '));
    }
};

TEST_F(VendorWarnings, NotesForInvoiceEntryShowWithTheirHeadingAndAreNotRewritten) {
    const std::string longNote = std::string(49, 'n') + " " + "rest";
    addNote(7, 1, "Entry", longNote);
    addNote(7, 2, "Payment", "only at payment");
    addNote(7, 3, "Both", "at both");
    addNote(8, 1, "Other", "another vendor's");
    user.answer(1, "~bell.ico").answer(1, "~bell.ico");
    vlmap::ShowVendorNoteAlerts(7);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Important Vendor Note: Entry|" + std::string(49, 'n') + "|rest",
                                                 "Important Vendor Note: Both|at both"}));
    NOTE.CLEAR();
    NOTE.VendorID = 7;
    ASSERT_EQ(NOTE.SET(NOTE.key("KEYVENDORID"), NOTE.key("KEYVENDORID")), 0);
    ASSERT_EQ(NOTE.NEXT(), 0);
    EXPECT_EQ(NOTE.Note.str(), longNote);
}

TEST_F(VendorWarnings, ExpiredInsuranceIsWarnedOnlyWithADateAfterZero) {
    const rt::Date today = rt::TODAY(), yesterday = today - 1;
    APVENDORRecord v;
    v.VendorID = 12;
    v.VendorName = "Cole Steel";
    v.WarnInvoice = 1;
    v.WCompExpire = yesterday;
    v.LiabExpire = today;      // not before today: not expired
    v.ExLiabFile = 1;
    v.ExLiabExpire = 0;        // on file without a date: not expired
    v.AutoFile = 1;
    v.AutoExpire = yesterday - 9;
    addDocument(12, "Umbrella", yesterday);
    addDocument(12, "Bond", 0);
    addDocument(12, "Pollution", today + 5);
    user.answer(1).answer(1).answer(1);
    vlmap::WarnInsuranceExpired(v);
    const std::string heading = "Expiration Warning!: Vendor 12  Cole Steel";
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           heading + "|This vendor's workers comp insurance expired " + d1(yesterday) + "!",
                           heading + "|This vendor's general liability insurance expired " + d1(yesterday - 9) + "!",
                           heading + "|This vendor's Umbrella expired " + d1(yesterday) + "!"}));
    for (const rt::MessageBox& m : user.messages()) EXPECT_EQ(m.icon, rt::Icon::Exclamation);

    v.WarnInvoice = 0;  // no warnings asked for
    vlmap::WarnInsuranceExpired(v);
    EXPECT_EQ(user.messages().size(), 3u);
}

TEST_F(VendorWarnings, InsuranceExpiringWithin30DaysIsWarned) {
    const rt::Date today = rt::TODAY();
    APVENDORRecord v;
    v.VendorID = 12;
    v.WarnAdvance = 1;
    v.WCompExpire = today + 30;  // warned
    v.LiabExpire = today + 31;   // not yet
    v.ExLiabExpire = today;      // today is not after today
    v.AutoExpire = today + 1;
    addDocument(12, "Umbrella", today + 10);
    addDocument(12, "Bond", today + 40);
    user.answer(1).answer(1).answer(1);
    vlmap::WarnInsuranceExpiring(v);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Expiration Warning!: This vendor's workers comp |insurance will expire " + d1(today + 30) + ".",
                           "Expiration Warning!: This vendor's liability |insurance will expire " + d1(today + 1) + ".",
                           "Expiration Warning!: This vendor's Umbrella|will expire " + d1(today + 10) + "."}));
    v.WarnAdvance = 0;
    vlmap::WarnInsuranceExpiring(v);
    EXPECT_EQ(user.messages().size(), 3u);
}

}  // namespace
}  // namespace invoicetest
