// The format kit on a family of its own over APLIMITS: the browse, the
// lock, favourites, Duplicate, the numbering of a format without one, the
// single-format mode and the form's Save and Print, played by the scripted
// user.

#include <barrier>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "support/cut_texts.h"
#include "support/folder_files.h"
#include "support/list_rows.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"

namespace {

// Plays scripted windows against a real APLIMITS file and checks three things: what the windows
// show, what the file holds afterwards and what reaches the print procedure. Each test stores its
// formats, queues the user's steps and then runs the browse, which plays those steps before it
// returns, so the checks come last. The browse reaches this file's own form and print procedure
// through the FormatFamily it is given. They note their runs in `printed` and `formRequests`,
// which the fixture empties before each test. The helpers open the files for themselves, so they
// must not count on a buffer left by the browse.
constexpr const char* kBrowse = "Kit Formats";
constexpr const char* kForm = "Kit Format";
constexpr const char* kReport = "Kit Report";

// What the family's print procedure saw, one entry per run.
struct Printed {
    // The text of REPORTFILTER as the run found it: the format's number in digits, "0" for a
    // format without one.
    std::string filter;
    std::string title;  // of the stored format the number names
    // GLO.PRINTPREVIEW during the run, so 0 marks a print sent past the preview.
    int preview = 0;
    int vendorConditions = 0;
    int jobConditions = 0;
};
// One vector per thread: a test sees the runs made on its own thread, which is where the browse
// calls the print procedure.
thread_local std::vector<Printed> printed;
// Holds the GLOBALREQUEST of each form run; left empty, it proves that the form was never opened.
thread_local std::vector<int> formRequests;  // of the form runs

void printKitFormat() {
    // The globals are copied on entry, so the entry shows them as the browse handed them over. The
    // title starts empty and stays so when no stored format has the number.
    Printed p{REPORTFILTER.str(), "", GLO.PRINTPREVIEW, vlmap::VENDORUDLIMITS, vlmap::JOBUDLIMITS};
    vlmap::ProcedureFiles files{Access.APLIMITS};
    EXPECT_TRUE(files.Open());
    APL.CLEAR();
    // std::stoul throws on an empty or non-numeric text, so the browse must pass digits even for
    // number 0.
    APL.LimitID = static_cast<uint32_t>(std::stoul(p.filter));
    // The title is read from the file and not from the buffer the browse left, so it proves what
    // was stored at the moment of printing.
    if (APL.GET(APL.key("KEYLIMITID")) == 0) p.title = APL.ReportTitle.str();
    printed.push_back(p);
    // As the reports do, it reads every saved format: the buffer is left on
    // the last one.
    APL.SET();
    // The body is empty because just the final position matters: NEXT returns 0 for each record
    // read and something else at the end.
    while (APL.NEXT() == 0) {
    }
}

// Declared ahead because the family points to this procedure, while the form it runs is built with
// the family.
void updateKitLimits();

const vlmap::FormatFamily& kitFamily() {
    // Built on the first call and kept, so the reference stays good for every browse and form.
    // Members not named here keep the defaults of FormatFamily; plainFamily switches some of them
    // off.
    static const vlmap::FormatFamily family{.file = vlmap::APLimitsFormat,
                                            .report = kReport,
                                            .favouriteName = "A/P Kit Report",
                                            .form = updateKitLimits,
                                            .print = printKitFormat,
                                            .title = kBrowse,
                                            .procedure = "BrowseKitLimits",
                                            .helpTopic = "html/Kit.htm",
                                            .closeCancels = true};
    return family;
}

// The same family in a plain browse: no favourites, no copies, fixed
// unshaded columns, and a format of number 0 prints as it stands.
const vlmap::FormatFamily& plainFamily() {
    // Starts from a copy of the kit family, so form, print procedure, report name and window title
    // are shared and the scripts can wait for kBrowse in either browse.
    static const vlmap::FormatFamily family = [] {
        vlmap::FormatFamily f = kitFamily();
        f.duplicate = false;
        f.favourites = false;
        f.numberZero = false;
        // The plain browse's test reads these widths back in the order title, user, date: 94, 44,
        // 56.
        f.list = {.title = 94, .user = 44, .date = 56, .shaded = false, .resizable = false};
        return f;
    }();
    return family;
}

// The title and the use names are what the rest relies on: scripts wait for kForm, SetUp looks up
// ?Title, ?OK and ?Cancel, and Accepted names ?SaveAndPrint. A name changed here must change there
// too.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{.title = kForm,
                          .procedure = "UpdateKitLimits",
                          .at = {0, 0, 200, 60},
                          .controls = {{.kind = Entry, .use = "?Title", .at = {4, 4, 150, 10}, .picture = "@s40"},
                                       {.kind = Button, .use = "?SaveAndPrint", .text = "Save and &Print",
                                        .at = {4, 40, 50, 14}},
                                       {.kind = Button, .use = "?OK", .text = "&OK", .at = {60, 40, 40, 14}},
                                       {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {104, 40, 40, 14}}}};
}();

// The smallest form a family can have, with one entry and three buttons. Saving, printing and the
// treatment of locks come from FormatForm; this class supplies the starting fields, the bindings
// and one handler.
class KitForm : public vlmap::FormatForm {
public:
    KitForm() : FormatForm(kFormWindow, {.toolbar = false}, kitFamily()) {}

    // Writes straight into the shared APL buffer: the family's report name, the same one addFormat
    // gives a format without one, and the signed-on user as owner.
    void PrimeFields() override {
        APL.Report = kReport;
        APL.UserID = USERID().str();
    }

protected:
    // Returns Benign to let the form open and Notify to stop it. The controls and the update file
    // are set before PrimeUpdate is called.
    cl::Level SetUp() override {
        // Ties the entry to the buffer's field, which is why a test can read APL.ReportTitle while
        // the form is open.
        window.bind("?Title", APL.ReportTitle);
        AddUpdateFile(Access.APLIMITS);
        OkControl = control("?OK");
        CancelControl = control("?Cancel");
        // The test on ViewOnly comes first, so a form opened just to look never calls PrimeUpdate.
        if (!ViewOnly() && PrimeUpdate() != cl::Level::Benign) return cl::Level::Notify;
        return cl::Level::Benign;
    }
    // The handler captures `this`, so the list must not outlive the form.
    std::vector<vlmap::OnAccepted> Accepted() override { return {{"?SaveAndPrint", [this] { SaveAndPrint(); }}}; }
};

void updateKitLimits() {
    // Noted before the form runs, so the entry is the request the browse made, whatever the run
    // does to the global afterwards.
    formRequests.push_back(GLOBALREQUEST);
    // The form is a temporary: it is destroyed at the end of this statement, before the browse
    // gets control back and looks at the response.
    GLOBALRESPONSE = static_cast<uint8_t>(KitForm().Run());
}

// Fetches the format from the file by its number and returns a copy, which stays usable after the
// file is closed and the buffer reused.
APLIMITSRecord stored(uint32_t number) {
    vlmtest::OpenedFiles files{&APL};
    APL.CLEAR();
    APL.LimitID = number;
    EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")), 0) << number;
    return APL.record();
}

// Reads the whole file without naming a key. Tests rely on the order: `back()` is the format added
// last, such as a new copy, and `at(0)` the first.
std::vector<APLIMITSRecord> storedFormats() {
    vlmtest::OpenedFiles files{&APL};
    std::vector<APLIMITSRecord> all;
    APL.SET();
    while (APL.NEXT() == 0) all.push_back(APL.record());
    return all;
}

// Signs user ABC on to a company with the formats (APL), the list rows (LL), the favourites (ML),
// the users (USR) and GLL. The helpers are static and work on the global file buffers.
class FormatKit : public vlmtest::ModuleCompany {
protected:
    FormatKit() : ModuleCompany({.who = {.user = "ABC"}, .files = {&APL, &GLL, &LL, &ML, &USR}}) {}
    void SetUp() override {
        ModuleCompany::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the users would be added to a company that was never set up.
        if (HasFatalFailure()) return;
        // Preview is on from the start, so a print that goes past it shows as 0. The other two
        // globals are emptied so that the browse opens on the whole list.
        GLO.PRINTPREVIEW = 1;
        REPORTFILTER = "";
        GLOBALREPORTLIMIT = 0;
        printed.clear();
        formRequests.clear();
        // Both users must be on file: a lock held by XYZ counts because XYZ exists, while the
        // owner QQQ of the delete test is deliberately not added.
        addUser("ABC");
        addUser("XYZ");
    }
    void TearDown() override {
        ModuleCompany::TearDown();
        // The global outlives the test; a number left in it would put the next browse into
        // single-format mode.
        GLOBALREPORTLIMIT = 0;
    }

    static void addUser(const std::string& id) {
        vlmtest::OpenedFiles files{&USR};
        USR.CLEAR();
        USR.USERID = id;
        ASSERT_EQ(USR.ADD(), 0) << rt::ERROR();
    }
    // Stores a format and returns its number. Just an empty report or title is filled in, so a
    // test can store another family's format by naming its report.
    static uint32_t addFormat(APLIMITSRecord shape = {}) {
        vlmtest::OpenedFiles files{&APL};
        APL.record() = shape;
        if (APL.Report.empty()) APL.Report = kReport;
        if (APL.ReportTitle.empty()) APL.ReportTitle = "Open in May";
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        // Read after ADD, when the file has given the number: the first format of an empty file
        // gets 1.
        return APL.LimitID;
    }
    static void addListRow(uint32_t format, const std::string& list) {
        // The qualified name is needed, because this member hides the namespace's function of the
        // same name.
        vlmtest::addListRow({.format = format, .list = list, .number = 3});
    }
    // Makes a format of number 0. ADD gives a default shape a number of its own, so the zero has
    // to be written over it with PUT, which needs the record read first.
    static void unnumber(uint32_t number) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = number;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        APL.LimitID = 0;
        ASSERT_EQ(APL.PUT(), 0) << rt::ERROR();
    }
    // Returns when the script has closed the browse, so the steps must be queued before the call
    // and must end with ?Close.
    static void browse() { vlmap::RunFormatBrowse(kitFamily()); }

    // Runs `body` while another user holds APLIMITS in a transaction; this
    // user's writes give up at once.
    static void whileHeld(const std::function<void()>& body) {
        // Each barrier is for two threads and used once. `held` keeps the body back until the
        // transaction is open; `done` keeps the transaction open until the body has finished.
        std::barrier held(2), done(2);
        std::thread other([&] {
            // EXPECT is needed here: an ASSERT would leave the lambda before the barrier and the
            // test's thread would wait for ever.
            EXPECT_EQ(APL.OPEN(), 0);
            EXPECT_TRUE(rt::LOGOUT(5, {APL}));
            held.arrive_and_wait();
            done.arrive_and_wait();
            rt::ROLLBACK();
            APL.CLOSE();
        });
        held.arrive_and_wait();
        // With 20 milliseconds the refused write fails almost at once, where five seconds would
        // hold up each attempt. It is set once the other thread already has its transaction.
        rt::setLockWait(std::chrono::milliseconds(20));
        body();
        rt::setLockWait(std::chrono::seconds(5));
        done.arrive_and_wait();
        // The thread refers to both barriers, which are locals, so it must end before they do.
        other.join();
    }
};

// Delete asks the form unless another user who still exists locked the format.
TEST_F(FormatKit, DeleteIsRefusedOnlyForAFormatLockedByAnotherExistingUser) {
    struct Case {
        const char* owner;
        uint8_t locked;
        bool refused;
    };
    // One case is refused and four are let through: an owner who is not on file, no owner, the
    // user's own lock, and XYZ's format without a lock.
    for (const Case c : {Case{"XYZ", 1, true}, Case{"QQQ", 1, false}, Case{"", 1, false}, Case{"ABC", 1, false},
                         Case{"XYZ", 0, false}}) {
        SCOPED_TRACE(std::string(c.owner) + " " + std::to_string(c.locked));
        APLIMITSRecord shape;
        shape.UserID = c.owner;
        shape.Locked = c.locked;
        const uint32_t number = addFormat(shape);
        // Emptied for each case, because the check is whether any form ran.
        formRequests.clear();
        // A refusal is a message answered with its first button, and no form opens. Otherwise the
        // form opens for the delete and is cancelled.
        user.window(kBrowse).press("?Delete:2");
        if (c.refused)
            user.answer(1, "can only be modified or deleted by user XYZ.");
        else
            user.window(kForm).press("?Cancel");
        user.window(kBrowse).press("?Close");
        browse();
        EXPECT_EQ(formRequests.empty(), c.refused);
        // Holds on both paths, since the format is either refused or its delete cancelled.
        EXPECT_EQ(stored(number).ReportTitle.str(), "Open in May");
        vlmtest::OpenedFiles files{&APL};
        // The next case needs a list with its own format alone, so that Delete acts on that one.
        ASSERT_EQ(APL.EMPTY(), 0);
    }
}

// A favourite belongs to one user and one format: ABC's second press finds the first row and adds
// nothing, while XYZ's press on the same format adds a row.
TEST_F(FormatKit, AFormatIsAUsersFavouriteOnceAndAnotherUsersToo) {
    const uint32_t number = addFormat();
    user.window(kBrowse)
        .press("?Favorite")
        .answer(1, "Report Added")
        .press("?Favorite")
        .answer(1, "Report Already Added")
        .press("?Close");
    browse();
    // Signs on in the same company folder, so the row ABC stored is still there.
    vlmtest::signOn(dir.path(), {.user = "XYZ"});
    user.window(kBrowse).press("?Favorite").answer(1, "Report Added").press("?Close");
    browse();
    vlmtest::OpenedFiles files{&ML};
    std::vector<std::string> rows;
    ML.SET();
    // Each row becomes one text; its last part is a comparison turned into a number, so 1 means
    // the favourite names the format added above.
    while (ML.NEXT() == 0)
        rows.push_back(ML.UserID.str() + " " + ML.LimitFile.str() + " " + ML.ReportName.str() + " " +
                       ML.ReportTitle.str() + " " + std::to_string(ML.LimitID == number));
    // Exactly two rows prove that the press answered with "Report Already Added" stored nothing.
    // The name kept is the family's favouriteName, not its report.
    EXPECT_EQ(rows, (std::vector<std::string>{"ABC APLimits A/P Kit Report Open in May 1",
                                              "XYZ APLimits A/P Kit Report Open in May 1"}));
}

// A copy's title is cut by characters: "Copy of " and the first 32
// characters of an accented, CJK or four-byte title, whole.
TEST_F(FormatKit, ACopysTitleIsCutByCharacters) {
    for (const std::string& text : vlmtest::cutTexts()) {
        SCOPED_TRACE(text);
        {
            // Empties the file of the previous text's formats. The inner scope ends `files` before
            // addFormat and the browse open the file themselves.
            vlmtest::OpenedFiles files{&APL};
            APL.SET();
            while (APL.NEXT() == 0) ASSERT_EQ(APL.DELETE(), 0);
        }
        APLIMITSRecord shape;
        shape.ReportTitle = text;
        addFormat(shape);
        user.window(kBrowse).press("?Duplicate").press("?Close");
        browse();
        const std::vector<APLIMITSRecord> all = storedFormats();
        // Checked fatally, since without a copy `back()` would be the original and the check on
        // the cut would mislead.
        ASSERT_EQ(all.size(), 2u);
        vlmtest::expectCharacterCut("Copy of " + text, all.back().ReportTitle.str(), 40);
    }
}

// A copy: "Copy of " and 32 characters of a 35-character title, a number of
// its own, this user's, unlocked, dated today, without the list rows; the
// rows stay shaded by their place after the list is filled again.
TEST_F(FormatKit, DuplicateCopiesTheFormatWithoutItsListsAndKeepsTheShading) {
    APLIMITSRecord shape;
    // The first 32 of these 35 characters end with the first full stop, so with the 8 of "Copy of
    // " the copy's title is 40 long and loses three stops.
    shape.ReportTitle = "Thirty-five characters of title....";
    shape.UserID = "XYZ";
    shape.Locked = 1;
    // The copy must take this value over, unlike the owner and the lock above.
    shape.VendorTo = 77;
    const uint32_t original = addFormat(shape);
    addListRow(original, "VendorID");
    addListRow(original, "APVendorUD");
    // With a second format the copy makes three rows, enough to see plain, shaded, plain.
    APLIMITSRecord last;
    last.ReportTitle = "Zed";
    addFormat(last);
    user.window(kBrowse)
        .press("?Duplicate")
        .inspect([](rt::Window& w) {
            rt::ListBox& list = w.control("?Browse:1").list();
            ASSERT_EQ(list.rowCount(), 3);
            for (int row = 1; row <= 3; ++row)
                for (const rt::ListCell& cell : list.row(row))
                    EXPECT_EQ(cell.bg, row % 2 == 0 ? rt::kButtonFace : rt::kNoColour) << row;
        })
        .press("?Close");
    browse();
    const std::vector<APLIMITSRecord> all = storedFormats();
    ASSERT_EQ(all.size(), 3u);
    const APLIMITSRecord& copy = all.back();
    EXPECT_GT(copy.LimitID, original);
    EXPECT_EQ(copy.ReportTitle.str(), "Copy of Thirty-five characters of title.");
    EXPECT_EQ(copy.ReportTitle.str().size(), 40u);
    EXPECT_EQ(copy.UserID.str(), "ABC");
    EXPECT_EQ(copy.Locked, 0);
    EXPECT_EQ(copy.ModifyDate, rt::TODAY());
    EXPECT_EQ(copy.VendorTo, 77u);
    vlmtest::OpenedFiles files{&LL};
    // The file and the number fill the first two parts of the key, and GET is told to match those
    // two, so a list row of any name under the copy would be found.
    LL.CLEAR();
    LL.LimitFile = "APLimits";
    LL.LimitID = copy.LimitID;
    EXPECT_NE(LL.GET(LL.key("KEYLIMIT"), 2), 0) << "the copy took list rows";
    // The two rows are the original's, still in place.
    EXPECT_EQ(LL.RECORDS(), 2);
}

// After any print the list keeps the format it printed highlighted, though
// the report read every format: the next Print and Change act on it.
TEST_F(FormatKit, ThePrintedFormatStaysHighlighted) {
    APLIMITSRecord shape;
    std::vector<uint32_t> numbers;
    for (const char* title : {"April", "May", "June"}) {
        shape.ReportTitle = title;
        numbers.push_back(addFormat(shape));
    }
    // The print procedure leaves the buffer on the last format read. A browse that went on from
    // that buffer would print another format the second time and open the wrong one in the form;
    // it must go back to April.
    user.window(kBrowse)
        .choose("?Browse:1", 1)
        .press("?Print")
        .window(kBrowse)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().selected, 1); })
        .press("?Print")
        .window(kBrowse)
        .press("?Change:2")
        .window(kForm)
        .inspect([](rt::Window&) { EXPECT_EQ(APL.ReportTitle.str(), "April"); })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    browse();
    ASSERT_EQ(printed.size(), 2u);
    // Both runs carry the number of April, the first format stored.
    for (const Printed& p : printed) EXPECT_EQ(p.filter, std::to_string(numbers[0]));
}

// A family that declares no icon of its own refuses with the exclamation.
TEST_F(FormatKit, PrintWithAnEmptyListPrintsNothing) {
    // The refusal comes before the print procedure is called, so `printed` stays empty.
    user.window(kBrowse).press("?Print").answer(1, "No Report Format Selected").press("?Close");
    browse();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(user.messages().back().icon, rt::Icon::Exclamation);
}

// A format of number 0 is numbered before it prints; the report gets that
// number and the conditions of the format's list rows. When the number
// cannot be written, the user is told and nothing prints.
TEST_F(FormatKit, AFormatWithoutANumberIsNumberedBeforeItPrints) {
    const uint32_t first = addFormat();
    // The format now has number 0, as if it had never been given one.
    unnumber(first);
    user.window(kBrowse).press("?Print").window(kBrowse).press("?Close");
    browse();
    ASSERT_EQ(printed.size(), 1u);
    const uint32_t number = static_cast<uint32_t>(std::stoul(printed[0].filter));
    // The new number lies above the one taken away, so the old one is not handed out again.
    EXPECT_GT(number, first);
    // The print procedure found the title by that number, so the number was in the file before the
    // report ran.
    EXPECT_EQ(printed[0].title, "Open in May");
    // Still one format: it was renumbered in place and not added again.
    EXPECT_EQ(storedFormats().size(), 1u);
}

TEST_F(FormatKit, ANumberThatCannotBeWrittenIsToldAndNothingPrints) {
    // Stored before the file is held, since the test's own writes would fail as well afterwards.
    unnumber(addFormat());
    whileHeld([&] {
        user.window(kBrowse).press("?Print").answer(1, " Saving APLimits").window(kBrowse).press("?Close");
        browse();
    });
    // Checked after the other user has let go, so the file is read as it finally stands.
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(storedFormats().at(0).LimitID, 0u);
}

// A row named APVendorUD sets the vendor flag and one named JCHeaderUD the job flag. The flags are
// globals, so the third case also shows that the vendor flag set by the second is dropped again.
TEST_F(FormatKit, TheConditionsOfAFormatReachItsReport) {
    struct Case {
        std::vector<std::string> rows;
        int vendor, job;
    };
    for (const Case& c : {Case{{}, 0, 0}, Case{{"VendorID", "APVendorUD"}, 1, 0}, Case{{"JCHeaderUD"}, 0, 1},
                          Case{{"APVendorUD", "JCHeaderUD"}, 1, 1}}) {
        const uint32_t number = addFormat();
        for (const std::string& row : c.rows) addListRow(number, row);
        printed.clear();
        user.window(kBrowse).press("?Print").window(kBrowse).press("?Close");
        browse();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].vendorConditions, c.vendor);
        EXPECT_EQ(printed[0].jobConditions, c.job);
        vlmtest::OpenedFiles files{&APL};
        // Leaves the next case's format as the only row to print.
        ASSERT_EQ(APL.EMPTY(), 0);
    }
}

// From the favourites with another family's format the list is empty.
TEST_F(FormatKit, AnotherFamilysFormatIsNotShownAlone) {
    APLIMITSRecord other;
    other.Report = "Open As Of";
    // The first format stored, so its number is 1, which the last check relies on.
    GLOBALREPORTLIMIT = addFormat(other);
    // A format of this family is on file too, so the empty list is due to the limit and not to an
    // empty file.
    addFormat();
    user.window(kBrowse)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 0);
            for (const char* use : {"?Insert:2", "?Delete:2", "?Favorite"}) EXPECT_TRUE(w.control(use).hidden) << use;
            // Duplicate is the exception: it stays in sight though there is nothing to copy.
            EXPECT_FALSE(w.control("?Duplicate").hidden);
        })
        .press("?Close");
    browse();
    EXPECT_EQ(GLOBALREPORTLIMIT, 1u) << "the browse leaves the global as it found it";
}

// The plain browse ignores GLOBALREPORTLIMIT, shades nothing and prints a
// format of number 0 as number 0.
TEST_F(FormatKit, APlainBrowseOffersNeitherFavouritesNorCopiesNorRenumbering) {
    const uint32_t first = addFormat();
    APLIMITSRecord second;
    second.ReportTitle = "Zed";
    // A limit is set on purpose; the two rows below show that this browse lists everything all the
    // same.
    GLOBALREPORTLIMIT = addFormat(second);
    unnumber(first);
    user.window(kBrowse)
        .inspect([](rt::Window& w) {
            // `find` gives null for a control that does not exist, so the two buttons are absent
            // here, not just hidden.
            EXPECT_EQ(w.find("?Favorite"), nullptr);
            EXPECT_EQ(w.find("?Duplicate"), nullptr);
            EXPECT_FALSE(w.control("?Insert:2").hidden);
            rt::ListBox& list = w.control("?Browse:1").list();
            ASSERT_EQ(list.rowCount(), 2);
            std::vector<int> widths;
            for (const rt::ListColumn& column : list.columns) {
                widths.push_back(column.width);
                EXPECT_FALSE(rt::has(column.flags, rt::ColumnFlag::Resizable));
            }
            // The widths given by plainFamily, in column order.
            EXPECT_EQ(widths, (std::vector<int>{94, 44, 56}));
            for (int row = 1; row <= 2; ++row)
                for (const rt::ListCell& cell : list.row(row)) EXPECT_EQ(cell.bg, rt::kNoColour) << row;
        })
        .press("?Print")
        .window(kBrowse)
        .press("?Close");
    // Called directly, because browse() runs the kit family.
    vlmap::RunFormatBrowse(plainFamily());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].filter, "0");
    // Printing wrote no number into the format.
    EXPECT_EQ(storedFormats().at(0).LimitID, 0u);
}

// The second item of Print's popup menu prints without preview. The first run therefore sees 0,
// the ordinary Print after it sees 1, and the global is back at 1 when the browse ends.
TEST_F(FormatKit, APrintDirectlyLastsOneRun) {
    addFormat();
    user.window(kBrowse).rightClick("?Print").answerPopup(2).window(kBrowse).press("?Print").window(kBrowse).press(
        "?Close");
    browse();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].preview, 0);
    EXPECT_EQ(printed[1].preview, 1);
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
}

// Save and Print on a new format stores it once and prints it; the form
// then changes that format: OK updates it, Cancel keeps it.
TEST_F(FormatKit, SaveAndPrintOnANewFormatStoresItOnce) {
    // The first save adds the format and prints it, then the form comes back on the same one. With
    // OK the new title is written over it; with Cancel the title printed stays.
    for (const char* last : {"?OK", "?Cancel"}) {
        SCOPED_TRACE(last);
        printed.clear();
        user.window(kBrowse)
            .press("?Insert:2")
            .window(kForm)
            .type("?Title", "Printed at once")
            .press("?SaveAndPrint")
            .window(kForm)
            .type("?Title", "Renamed after")
            .press(last);
        user.window(kBrowse).press("?Close");
        browse();
        ASSERT_EQ(printed.size(), 1u);
        // Looked up by number in the print procedure, so the format was stored before it was
        // printed.
        EXPECT_EQ(printed[0].title, "Printed at once");
        const std::vector<APLIMITSRecord> all = storedFormats();
        // One format proves that OK after a save changes the record and does not add a second.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].ReportTitle.str(), std::string(last) == "?OK" ? "Renamed after" : "Printed at once");
        vlmtest::OpenedFiles files{&APL};
        ASSERT_EQ(APL.EMPTY(), 0);
    }
}

// A write that fails is told; nothing prints and the edits stay.
TEST_F(FormatKit, SaveAndPrintThatCannotWriteTellsAndPrintsNothing) {
    const uint32_t number = addFormat();
    // The write fails after the short wait, the message is answered and the form is shown again
    // with "Edited" still in its entry; Cancel then drops it.
    whileHeld([&] {
        user.window(kBrowse)
            .press("?Change:2")
            .window(kForm)
            .type("?Title", "Edited")
            .press("?SaveAndPrint")
            .answer(1, " Saving APLimits")
            .window(kForm)
            .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?Title").text), "Edited"); })
            .press("?Cancel")
            .window(kBrowse)
            .press("?Close");
        browse();
    });
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(stored(number).ReportTitle.str(), "Open in May");
}

// Another existing user's locked format prints as stored and OK writes nothing.
TEST_F(FormatKit, AnotherUsersLockedFormatIsNeverWrittenByTheForm) {
    APLIMITSRecord shape;
    // XYZ is on file, so the lock counts against ABC.
    shape.UserID = "XYZ";
    shape.Locked = 1;
    const uint32_t number = addFormat(shape);
    user.window(kBrowse)
        .press("?Change:2")
        .window(kForm)
        .type("?Title", "Not mine")
        .press("?SaveAndPrint")
        .window(kForm)
        .type("?Title", "Not mine")
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    browse();
    ASSERT_EQ(printed.size(), 1u);
    // The title typed before Save and Print did not reach the file, where the print procedure
    // reads it.
    EXPECT_EQ(printed[0].title, "Open in May");
    EXPECT_EQ(stored(number).ReportTitle.str(), "Open in May");
}

}  // namespace
