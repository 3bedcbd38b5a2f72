// The check register's formats: the listing and the form, played by the
// scripted user.

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ck_register_fixture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/popup_icons.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "support/chooser_rows.h"
#include "vlmap/checkrun/ck_register_browse.h"
#include "vlmap/checkrun/ck_register_formats.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/frame/formats/format_numbers.h"

namespace registertest {
namespace {

// Window title the scripts wait for. It is named again after a form, message or preview closes,
// because the browse goes on running until ?Close is pressed.
constexpr const char* kListing = "Accounts Payable Check Register Listing";

// Opens and closes GLL itself, so call it with the file closed, and expect the global GLL buffer
// to be overwritten. The result is a copy, which later reads cannot change. A missing number is
// reported with its value but does not stop the test, as EXPECT is used in a function that returns
// a record.
GLLIMITSRecord readFormat(uint32_t number) {
    EXPECT_EQ(GLL.OPEN(), 0);
    GLL.CLEAR();
    GLL.LimitID = number;
    EXPECT_EQ(GLL.GET(GLL.key("KEYLIMITID")), 0) << number;
    GLLIMITSRecord format = GLL.record();
    GLL.CLOSE();
    return format;
}

class RegisterFormats : public RegisterTest {
protected:
    // The base set-up has to come first, because it prepares the company the two records are added
    // to. Account 1010 in the company record is what new formats and loaded defaults are later
    // checked against. XYZ is the second user, the owner of the locked formats, beside the
    // signed-on ABC.
    void SetUp() override {
        RegisterTest::SetUp();
        ASSERT_EQ(SYS.OPEN(), 0);
        SYS.CLEAR();
        SYS.CheckingAccount = "1010";
        ASSERT_EQ(SYS.ADD(), 0) << rt::ERROR();
        SYS.CLOSE();
        addUser("XYZ", "");
    }

    // A format saved before formats had numbers.
    static void addUnnumberedFormat() {
        // Adding a format gives it a number, so a format without one cannot be made by ADD alone.
        // The record is added normally, fetched again by the number it got, and put back with
        // LimitID 0.
        GLLIMITSRecord shape;
        shape.ReportTitle = "Old register";
        const uint32_t number = addFormat(shape);
        ASSERT_EQ(GLL.OPEN(), 0);
        GLL.CLEAR();
        GLL.LimitID = number;
        ASSERT_EQ(GLL.GET(GLL.key("KEYLIMITID")), 0);
        GLL.LimitID = 0;
        EXPECT_EQ(GLL.PUT(), 0) << rt::ERROR();
        GLL.CLOSE();
    }
};

TEST_F(RegisterFormats, PrintGivesAnUnnumberedFormatItsNumberAndPrintsItByThatNumber) {
    addUnnumberedFormat();
    user.window(kListing)
        .press("?Print")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    ASSERT_TRUE(RXQUEUE.get(2));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "Accounts Payable Check Register");
    // The print request leaves the format's number as text in REPORTFILTER. stoul throws on text
    // that does not start with a number, so an empty filter also fails the test.
    const uint32_t printed = static_cast<uint32_t>(std::stoul(REPORTFILTER.str()));
    EXPECT_GT(printed, 0u);
    // Finding the old title under the printed number shows that the number was written into the
    // record and not merely handed to the report.
    EXPECT_EQ(readFormat(printed).ReportTitle.str(), "Old register");
}

// The number drawn for a format stays reserved until it is stored: a format
// another user adds meanwhile takes the next one.
TEST_F(RegisterFormats, ANumberBeingGivenToAFormatIsNotTakenByAnotherUsersAdd) {
    addUnnumberedFormat();
    ASSERT_EQ(GLL.OPEN(), 0);
    GLL.CLEAR();
    // SET without a key starts at the beginning of the file, and NEXT then reads the one record
    // there. Its position is kept because LimitID is still 0 and cannot identify the record when
    // the number is stored.
    ASSERT_EQ(GLL.SET(), 0);
    ASSERT_EQ(GLL.NEXT(), 0);
    const std::string position = GLL.POSITION();
    // Drawing and storing are two steps. Between them the number is in no record yet, which is the
    // gap the other user's add has to fall into.
    const uint32_t drawn = vlmap::DrawFormatNumber(vlmap::GLLimitsFormat());
    ASSERT_GT(drawn, 0u);
    uint32_t added = 0;
    // A second thread plays the other user and opens and closes GLL for itself. It is joined at
    // once, so its add lies wholly between the draw and the store, and added can be read without a
    // lock.
    std::thread other([&] {
        GLL.OPEN();
        GLL.CLEAR();
        GLL.Report = vlmap::checkrun::kCheckRegisterReport;
        GLL.ReportTitle = "Added meanwhile";
        if (GLL.ADD() == 0) added = GLL.LimitID;
        GLL.CLOSE();
    });
    other.join();
    // If the add failed, added would stay 0, which also differs from drawn. This check keeps the
    // next one from passing for that reason.
    EXPECT_GT(added, 0u);
    EXPECT_NE(added, drawn);
    EXPECT_TRUE(vlmap::StoreFormatNumber(vlmap::GLLimitsFormat(), position, drawn));
    GLL.CLOSE();
    EXPECT_EQ(readFormat(drawn).ReportTitle.str(), "Old register");
}

TEST_F(RegisterFormats, AnotherUsersLockedFormatIsNotDeletedAndTheMessageNamesTheOwner) {
    // The format belongs to XYZ while ABC is signed on. The script expects the refusal straight
    // after ?Delete:2, with no form in between, and the format is read back afterwards to show
    // that it is still stored.
    GLLIMITSRecord shape;
    shape.UserID = "XYZ";
    shape.Locked = 1;
    const uint32_t number = addFormat(shape);
    user.window(kListing)
        .press("?Delete:2")
        .answer(1, "can only be modified or deleted by user XYZ.")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    EXPECT_EQ(readFormat(number).UserID.str(), "XYZ");
}

TEST_F(RegisterFormats, AFormatIsAddedToTheUsersFavouritesOnce) {
    addFormat();
    user.window(kListing)
        .press("?Favorite")
        .answer(1, "Report Added")
        .press("?Favorite")
        .answer(1, "Report Already Added")
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    ASSERT_EQ(ML.OPEN(), 0);
    // Two presses leave one record: the second is answered with a message instead of another add.
    EXPECT_EQ(ML.RECORDS(), 1);
    ML.SET();
    ASSERT_EQ(ML.NEXT(), 0);
    EXPECT_EQ(ML.UserID.str(), "ABC");
    EXPECT_EQ(ML.LimitFile.str(), "GLLimits");
    // The name stored with a favourite is written "A/P Check Register", with a slash, unlike the
    // format's own Report value "AP Check Register". The two texts are not interchangeable.
    EXPECT_EQ(ML.ReportName.str(), "A/P Check Register");
    EXPECT_EQ(ML.ReportTitle.str(), "Checks of May");
    ML.CLOSE();
}

TEST_F(RegisterFormats, FromTheFavouritesTheListingHoldsTheOneFormatAndNoInsertDeleteOrFavourite) {
    addFormat();
    GLLIMITSRecord second;
    second.ReportTitle = "Second register";
    // A number in GLOBALREPORTLIMIT confines the listing to that format; the fixture sets it back
    // to 0 before a test. Two formats are stored here, so a row count of 1 shows that the first
    // was left out.
    GLOBALREPORTLIMIT = addFormat(second);
    user.window(kListing)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 1);
            EXPECT_EQ(rt::CLIP(w.control("?Browse:1").list().cell(1, 1)), "Second register");
            for (const char* use : {"?Insert:2", "?Delete:2", "?Favorite"}) EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .press("?Close");
    BrowseAPCheckRegisterLimits();
}

TEST_F(RegisterFormats, PrintWithoutAFormatSaysToCreateOneFirst) {
    user.window(kListing).press("?Print").answer(1, "No Report Format Selected").press("?Close");
    BrowseAPCheckRegisterLimits();
}

TEST_F(RegisterFormats, PrintingDirectlyFromThePopupLastsOneRun) {
    addFormat();
    // Starts at 0 so that the 1 expected after the browse must have been set while it ran. The
    // direct print therefore does not switch the preview off for later runs.
    GLO.PRINTPREVIEW = 0;
    user.window(kListing)
        .rightClick("?Print")
        .answerPopup(2)
        .window("Printing Report")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
    EXPECT_EQ(filesIn(dir, "Spool", ".pdf").size(), 1u);
    const auto menu = std::find_if(user.transcript().begin(), user.transcript().end(),
                                   [](const std::string& line) { return line.starts_with("popup "); });
    // Must be fatal, because the next line dereferences the iterator.
    ASSERT_NE(menu, user.transcript().end());
    // Cuts the item text out of the transcript line. The leading word, space and quote take 7
    // characters, and the text ends at the quote before the arrow. For popup "AB" -> 2 that quote
    // is at index 9, so the length is 9 - 7 = 2 and the result is AB.
    const std::string items = menu->substr(7, menu->find("\" -> ") - 7);
    EXPECT_EQ(rt::popupIcons(items), (std::vector<std::string>{"~preview.ico", "~print.ico", "~cross.ico"}));
}

TEST_F(RegisterFormats, AnAddedFormatTakesTheCompanysAccountAndTheSignedOnUser) {
    user.window(kListing)
        .press("?Insert:2")
        .window("Adding an AP Check Register Report  (New)")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?GLL:AccountFrom").text), "1010");
            EXPECT_EQ(w.control("?BarSample").bg, vlmap::checkrun::kDefaultBarColour);
            // The two ranges start out differently: the reference field is hidden until it is
            // chosen, while the check number field is visible but disabled. Ticking
            // ?GLL:SelectedChecks further down enables the latter, and it has to come before the
            // numbers are typed.
            EXPECT_TRUE(w.control("?GLL:RefFrom").hidden);
            EXPECT_FALSE(w.control("?GLL:CheckFrom").enabled());
        })
        .type("?GLL:ReportTitle", "June checks")
        .press("?GLL:SelectedChecks")
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?GLL:CheckFrom").enabled()); })
        .type("?GLL:CheckFrom", "100")
        .type("?GLL:CheckTo", "200")
        .press("?OK")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    ASSERT_EQ(GLL.OPEN(), 0);
    ASSERT_EQ(GLL.RECORDS(), 1);
    // SET and NEXT fetch the new format without knowing its number, which works because the record
    // count was just checked to be 1.
    GLL.SET();
    ASSERT_EQ(GLL.NEXT(), 0);
    EXPECT_GT(GLL.LimitID, 0u);
    EXPECT_EQ(GLL.Report.str(), "AP Check Register");
    EXPECT_EQ(GLL.ReportTitle.str(), "June checks");
    EXPECT_EQ(GLL.UserID.str(), "ABC");
    EXPECT_EQ(GLL.AccountFrom.str(), "1010");
    EXPECT_EQ(GLL.SelectedChecks, 1);
    EXPECT_EQ(GLL.CheckTo.str(), "200");
    // The script never touches the orientation, so P is what the form gives a new format.
    EXPECT_EQ(GLL.Orientation.str(), "P");
    GLL.CLOSE();
}

// Without a company record the add says so, untitled, and goes on with the
// account the company buffer holds.
TEST_F(RegisterFormats, AnAddWithoutTheCompanyRecordSaysSoAndGoesOn) {
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.SET();
    ASSERT_EQ(SYS.NEXT(), 0);
    ASSERT_EQ(SYS.DELETE(), 0);
    SYS.CLOSE();
    // Deleting the record is not enough, as the account is expected from the buffer. The buffer is
    // given 2020, different from the stored 1010, so the form's value shows where it came from.
    SYS.CLEAR();
    SYS.CheckingAccount = "2020";
    user.window(kListing)
        .press("?Insert:2")
        .answer(1, " Accesing Systems")
        .window("Adding an AP Check Register Report  (New)")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?GLL:AccountFrom").text), "2020"); })
        .type("?GLL:ReportTitle", "No company")
        .press("?OK")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    // at(0) throws when no message was shown, so a missing message fails the test here.
    const rt::MessageBox& said = user.messages().at(0);
    EXPECT_EQ(said.title, "");
    EXPECT_TRUE(said.text.ends_with(" Accesing Systems")) << said.text;
    // Relies on the GLL buffer still holding the added format after the browse returns. The number
    // is passed by value, so the CLEAR inside readFormat does not lose it.
    EXPECT_EQ(readFormat(GLL.LimitID).AccountFrom.str(), "2020");
}

// A cancelled add gives its number back; the vendor list entered under it
// is not inherited by the next format that takes that number.
TEST_F(RegisterFormats, ANewFormatDoesNotInheritTheListOfACancelledAdd) {
    // The vendor must exist before the script types 12, since the list is expected to show its
    // name.
    books::vendor({.id = 12, .name = "Twelve Supply"});
    uint32_t cancelled = 0;
    std::vector<std::string> listed;
    user.window(kListing)
        .press("?Insert:2")
        .window("Adding an AP Check Register Report  (New)")
        .choose("?GLL:SelectedRef", 3)
        .press("?EditVendorList")
        .window("Vendor List")
        .press("?Insert")
        .window("Adding a Vendor to the List")
        .type("?Value", "12")
        .press("?OK")
        .window("Vendor List")
        .inspect([&](rt::Window& w) {
            // The number is read while the form is still open, because the cancel gives it up. It
            // is taken from the GLL buffer, which the form works on.
            cancelled = GLL.LimitID;
            for (const auto& row : w.control("?List").list().rows) listed.push_back(rt::CLIP(row.at(1).text));
        })
        .press("?Close")
        .window("Adding an AP Check Register Report  (New)")
        .press("?Cancel")
        .window(kListing)
        .press("?Insert:2")
        .window("Adding an AP Check Register Report  (New)")
        .type("?GLL:ReportTitle", "Next")
        .press("?OK")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    ASSERT_GT(cancelled, 0u);
    // Proves that the vendor really was listed before the cancel. Without this, finding no row at
    // the end would say nothing about clean-up.
    EXPECT_EQ(listed, std::vector<std::string>{"Twelve Supply"}) << "the vendor was listed under the new format";
    ASSERT_EQ(GLL.OPEN(), 0);
    ASSERT_EQ(GLL.RECORDS(), 1);
    GLL.SET();
    ASSERT_EQ(GLL.NEXT(), 0);
    const uint32_t added = GLL.LimitID;
    GLL.CLOSE();
    // The same number has to come back for the last check to mean anything: under a different
    // number the old row could remain and still not be found.
    EXPECT_EQ(added, cancelled);
    ASSERT_EQ(LL.OPEN(), 0);
    LL.CLEAR();
    LL.LimitFile = "GLLimits";
    LL.LimitID = added;
    LL.LimitType = "VendorID";
    LL.NumericValue = 12;
    // The key lookup uses the list file, format number, list type and vendor number set above. A
    // nonzero result means there is no such row, which is the wanted outcome.
    EXPECT_NE(LL.GET(LL.key("KEYNUMERIC")), 0) << "the cancelled add's vendor reached the new format";
    LL.CLOSE();
}

// Save and Print stores a new format before printing it; OK then keeps it
// as one format.
TEST_F(RegisterFormats, SaveAndPrintStoresANewFormatOnceAndPrintsItByItsNumber) {
    user.window(kListing)
        .press("?Insert:2")
        .window("Adding an AP Check Register Report")
        .type("?GLL:ReportTitle", "Printed at once")
        .press("?SaveAndPrint")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("Adding an AP Check Register Report")
        .press("?OK")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    ASSERT_EQ(GLL.OPEN(), 0);
    // Both Save and Print and the later OK save the form, so a second add would show up as a count
    // of 2.
    EXPECT_EQ(GLL.RECORDS(), 1);
    GLL.CLOSE();
    const GLLIMITSRecord saved = readFormat(static_cast<uint32_t>(std::stoul(REPORTFILTER.str())));
    EXPECT_EQ(saved.ReportTitle.str(), "Printed at once");
}

TEST_F(RegisterFormats, AnUnlockedFormatIsDeletedThroughTheForm) {
    addFormat();
    // Deleting goes through the form under its own title, then OK, then a confirmation answered
    // with the first button. The record is gone when the browse returns.
    user.window(kListing)
        .press("?Delete:2")
        .window("Update the GLLimits File  (Checks of May)")
        .press("?OK")
        .answer(1)
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    ASSERT_EQ(GLL.OPEN(), 0);
    EXPECT_EQ(GLL.RECORDS(), 0);
    GLL.CLOSE();
}

// Another user's locked format: every field is closed, Save and Print still
// prints it, unchanged.
TEST_F(RegisterFormats, AnotherUsersLockedFormatIsPrintedButNotChanged) {
    GLLIMITSRecord shape;
    shape.UserID = "XYZ";
    shape.Locked = 1;
    const uint32_t number = addFormat(shape);
    user.window(kListing)
        .press("?Change:2")
        .window("Changing an AP Check Register Report  (Checks of May)")
        .inspect([](rt::Window& w) {
            for (const char* use : {"?GLL:ReportTitle", "?GLL:AccountFrom", "?LoadDefaults", "?GLL:Locked"})
                EXPECT_FALSE(w.control(use).enabled()) << use;
            // Printing stays open on a closed form because it does not need to change the format.
            // The filter checked at the end holds the existing number, so no copy was made for the
            // print.
            EXPECT_TRUE(w.control("?SaveAndPrint").enabled());
        })
        .press("?SaveAndPrint")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("Changing an AP Check Register Report")
        .press("?Cancel")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    EXPECT_EQ(REPORTFILTER.str(), std::to_string(number));
    EXPECT_EQ(readFormat(number).UserID.str(), "XYZ");
}

// The name beside a vendor number follows the number, also when it is
// cleared.
TEST_F(RegisterFormats, AVendorNumberClearedClearsTheNameBesideIt) {
    books::vendor({.id = 12, .name = "Twelve Supply"});
    GLLIMITSRecord shape;
    // The vendor range is switched on in the stored format, so the form opens with number 12 and
    // its name already showing.
    shape.SelectedRef = 1;
    shape.RefFrom = 12;
    const uint32_t number = addFormat(shape);
    user.window(kListing)
        .press("?Change:2")
        .window("Changing an AP Check Register Report")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?GLL:RefFrom:Name").text), "Twelve Supply"); })
        .type("?GLL:RefFrom", "0")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?GLL:RefFrom:Name").text), ""); })
        .press("?OK")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    EXPECT_EQ(readFormat(number).RefFrom, 0u);
}

TEST_F(RegisterFormats, LoadDefaultsKeepsTheNumberAnd32CharactersOfTheTitle) {
    GLLIMITSRecord shape;
    // The title has 40 characters. Loading defaults keeps the first 32, which end inside "every"
    // and leave "eve". The other values are set away from the defaults so that a reset can be
    // seen.
    shape.ReportTitle = "A title of forty characters, every one..";
    shape.SelectedDates = 1;
    shape.SelectedRef = 1;
    shape.RefTo = 9;
    shape.AccountFrom = "2000";
    shape.Orientation = "L";
    const uint32_t number = addFormat(shape);
    user.window(kListing)
        .press("?Change:2")
        .window("Changing an AP Check Register Report")
        .press("?LoadDefaults")
        .answer(1, "Confirm Loading Default Limits")
        .press("?OK")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    const GLLIMITSRecord saved = readFormat(number);
    EXPECT_EQ(saved.ReportTitle.str(), "A title of forty characters, eve");
    EXPECT_EQ(saved.SelectedDates, 0);
    EXPECT_EQ(saved.SelectedRef, 0);
    // The account does not become empty: 2000 is replaced by 1010, the account of the company
    // record.
    EXPECT_EQ(saved.AccountFrom.str(), "1010");
    EXPECT_EQ(saved.BarColor, vlmap::checkrun::kDefaultBarColour);
    // The report name must survive the reset, because it says which report the format belongs to.
    EXPECT_EQ(saved.Report.str(), "AP Check Register");
}


// The checking account's lookup lists the checking accounts whatever kind of
// account the window before it asked for; an account of another kind typed
// opens it as an account not in the chart does, and closing it keeps the
// cursor in the field.
TEST_F(RegisterFormats, TheAccountLookupListsTheCheckingAccountsWhateverTheWindowBeforeAskedFor) {
    ASSERT_EQ(GLM.OPEN(), 0);
    // Three accounts of three types, of which the lookup should offer 1010 alone. Account 1090 is
    // in the chart, so typing it shows that existing is not enough and the type is checked too.
    for (const auto& [account, type] : {std::pair{"1010", "A"}, {"1090", "V"}, {"2000", "L"}}) {
        GLM.CLEAR();
        GLM.Account = account;
        GLM.AccountType = type;
        ASSERT_EQ(GLM.ADD(), 0) << rt::ERROR();
    }
    GLM.CLOSE();
    // Stands for what an earlier window left behind in the shared filter. A lookup that still
    // obeyed it would not list the same rows.
    REPORTFILTER = "CreditCardsOnly";
    std::vector<std::string> fromButton, fromTyping;
    user.window(kListing)
        .press("?Insert:2")
        .window("Adding an AP Check Register Report  (New)")
        .press("?GLL:AccountFrom:Lookup")
        .window("Select a Checking Account")
        .inspect([&](rt::Window& w) { fromButton = vlmtest::chooserRows(w); })
        .press("?Close")
        .window("Adding an AP Check Register Report  (New)")
        .type("?GLL:AccountFrom", "1090")
        .window("Select a Checking Account")
        .inspect([&](rt::Window& w) { fromTyping = vlmtest::chooserRows(w); })
        .press("?Close")
        .window("Adding an AP Check Register Report  (New)")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?GLL:AccountFrom")) << "refused: back"; })
        .press("?Cancel")
        .window(kListing)
        .press("?Close");
    BrowseAPCheckRegisterLimits();
    EXPECT_EQ(fromButton, std::vector<std::string>{"1010"});
    EXPECT_EQ(fromTyping, std::vector<std::string>{"1010"});
}

}  // namespace
}  // namespace registertest
