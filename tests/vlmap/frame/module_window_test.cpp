// The base of the module's windows: a use name the window lacks fails at
// once, naming the window and the name; a handler that changes data is
// refused while the window only views; the procedure's files are open while
// it runs and closed however it ends; a lookup row owns F2 in its entry,
// its lookup's request and answer, and the calendar; a list's form runs
// with its request, readied by its own step.

#include "vlmap/frame/module_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/vendor_fixture.h"

namespace vendortest {
namespace {

const rt::WindowDecl kTestWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Vendor Notes",
        .procedure = "BrowseVendorNotes",
        .controls = {
            {.kind = Button, .use = "?Insert", .text = "&Insert"},
            {.kind = Button, .use = "?Print", .text = "&Print"},
            {.kind = Button, .use = "?Close", .text = "Close"},
        }};
}();

struct Struck {};  // thrown by a handler: a way out that is not Kill's

// A window whose table the test gives, recording the handlers it reached.
class NotesWindow : public vlmap::ModuleWindow {
public:
    explicit NotesWindow(std::vector<std::string> tableNames = {"?Insert", "?Print", "?Close"})
        : ModuleWindow(kTestWindow, {}), names_(std::move(tableNames)) {
        files.Add(Access.APVENDOR);
        files.Add(Access.IMAGES);
    }

    std::vector<std::string> reached;
    bool strikeOnPrint = false;
    bool refuseSetUp = false;  // as a form whose record cannot be primed

protected:
    cl::Level SetUp() override { return refuseSetUp ? cl::Level::Notify : cl::Level::Benign; }

    std::vector<vlmap::OnAccepted> Accepted() override {
        std::vector<vlmap::OnAccepted> table;
        for (const std::string& use : names_) {
            if (use == "?Close")
                table.push_back({use, [this] { SetResponse(cl::RequestCompleted); }});
            else if (use == "?Insert")
                table.push_back({use, [this] { reached.push_back("insert"); }, vlmap::Needs::Change});
            else
                table.push_back({use, [this, use] {
                                     reached.push_back(use);
                                     if (strikeOnPrint) throw Struck{};
                                 }});
        }
        return table;
    }

private:
    std::vector<std::string> names_;
};

using ModuleWindowTest = VendorTest;

TEST_F(ModuleWindowTest, AMisspeltUseNameInTheTableFailsNamingTheWindowAndTheName) {
    NotesWindow window({"?Insert", "?Prnit", "?Close"});
    try {
        window.Run();
        FAIL() << "the window ran with a use name it does not declare";
    } catch (const vlmap::UndeclaredControl& e) {
        EXPECT_STREQ(e.what(), "BrowseVendorNotes: the window declares no control ?Prnit");
    }
    EXPECT_EQ(Access.APVENDOR.OpenCount(), 0) << "nothing was opened";
}

TEST_F(ModuleWindowTest, AnyUseNameTheWindowLacksFailsTheSameWay) {
    NotesWindow window;
    EXPECT_EQ(window.control("?Print"), 2);
    EXPECT_THROW(window.control("?Priint"), vlmap::UndeclaredControl);
}

TEST_F(ModuleWindowTest, AHandlerThatChangesDataIsRefusedWhileTheWindowOnlyViews) {
    struct Case {
        int request;
        std::vector<std::string> reached;
    } cases[] = {
        {0, {"insert", "?Print"}},
        {cl::ChangeRecord, {"insert", "?Print"}},
        {cl::ViewRecord, {"?Print"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        GLOBALREQUEST = static_cast<uint8_t>(c.request);
        user.window("Vendor Notes").press("?Insert").press("?Print").press("?Close");
        NotesWindow window;
        EXPECT_EQ(window.Run(), cl::RequestCompleted);
        EXPECT_EQ(window.reached, c.reached);
        EXPECT_EQ(GLOBALREQUEST, 0) << "the request was taken";
    }
}

TEST_F(ModuleWindowTest, TheFilesAreOpenWhileTheWindowRunsAndClosedOnEveryWayOut) {
    auto openWhileShown = [](rt::Window&) {
        EXPECT_EQ(Access.APVENDOR.OpenCount(), 1);
        EXPECT_EQ(Access.IMAGES.OpenCount(), 1);
    };
    {
        user.window("Vendor Notes").inspect(openWhileShown).press("?Close");
        NotesWindow().Run();
        EXPECT_EQ(Access.APVENDOR.OpenCount(), 0);
        EXPECT_EQ(Access.IMAGES.OpenCount(), 0);
    }
    {
        user.window("Vendor Notes").inspect(openWhileShown).press("?Print");
        NotesWindow window;
        window.strikeOnPrint = true;
        EXPECT_THROW(window.Run(), Struck);
    }
    EXPECT_EQ(Access.APVENDOR.OpenCount(), 0) << "closed by a way out that is not Kill's";
    EXPECT_EQ(Access.IMAGES.OpenCount(), 0);
}

TEST_F(ModuleWindowTest, ASetUpThatRefusesOpensNoWindowAndClosesTheFiles) {
    NotesWindow window;
    window.refuseSetUp = true;
    EXPECT_EQ(window.Run(), cl::RequestCancelled);
    EXPECT_FALSE(window.Opened());
    EXPECT_EQ(Access.APVENDOR.OpenCount(), 0);
    EXPECT_EQ(Access.IMAGES.OpenCount(), 0);
}

const rt::WindowDecl kPickWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{.title = "Pick a Vendor",
                          .procedure = "PickVendor",
                          .controls = {
                              {.kind = Entry, .use = "?Vendor", .picture = "@n_6b"},
                              {.kind = Button, .use = "?LookupVendor", .text = "..."},
                              {.kind = Entry, .use = "?Due", .picture = "@d1b"},
                              {.kind = Button, .use = "?Calendar", .text = "..."},
                              {.kind = Button, .use = "?Close", .text = "Close"},
                          }};
}();

// A vendor entry with its lookup and a date with its calendar, as rows; the
// lookup records the request and the vendor it was seeded with, and chooses
// vendor 7 unless told to cancel.
class PickWindow : public vlmap::ModuleWindow {
public:
    PickWindow() : ModuleWindow(kPickWindow, {}) {}

    uint32_t vendor = 3;
    rt::Date due = 0;
    bool cancelLookup = false;
    std::vector<std::pair<int, uint32_t>> lookups;  // request, seeded vendor

protected:
    std::vector<vlmap::Lookup> Lookups() override {
        return {{.button = "?LookupVendor",
                 .entry = "?Vendor",
                 .procedure =
                     [this] {
                         lookups.push_back({GLOBALREQUEST, APV.VendorID});
                         if (!cancelLookup) APV.VendorID = 7;
                         GLOBALRESPONSE = cancelLookup ? cl::RequestCancelled : cl::RequestCompleted;
                     },
                 .seed = [this] { APV.VendorID = vendor; },
                 .takeBack = [this] { vendor = APV.VendorID; }},
                {.button = "?Calendar", .entry = "?Due", .calendar = &due}};
    }

    std::vector<vlmap::OnAccepted> Accepted() override {
        return {{"?Close", [this] { SetResponse(cl::RequestCompleted); }}};
    }
};

TEST_F(ModuleWindowTest, ALookupRowOwnsF2ItsRequestItsAnswerAndTheCalendar) {
    const rt::Date march7 = rt::DATE(3, 7, 2025);
    struct Case {
        int request;
        bool cancel;
        std::vector<std::pair<int, uint32_t>> lookups;
        uint32_t vendor;
    } cases[] = {
        {0, false, {{cl::SelectRecord, 3}, {cl::SelectRecord, 7}}, 7},
        {0, true, {{cl::SelectRecord, 3}, {cl::SelectRecord, 3}}, 3},
        {cl::ViewRecord, false, {}, 3},  // a view answers cancelled without running the lookup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request << (c.cancel ? " cancelled" : ""));
        GLOBALREQUEST = static_cast<uint8_t>(c.request);
        user.window("Pick a Vendor")
            .key("?Vendor", rt::keys::F2)
            .press("?LookupVendor")
            .key("?Due", rt::keys::F2)
            .answerDate(march7)
            .press("?Calendar")
            .cancelDate()
            .press("?Close");
        PickWindow window;
        window.cancelLookup = c.cancel;
        EXPECT_EQ(window.Run(), cl::RequestCompleted);
        EXPECT_EQ(window.lookups, c.lookups);
        EXPECT_EQ(window.vendor, c.vendor);
        EXPECT_EQ(window.due, march7) << "a cancelled calendar keeps the date";
    }
}

// The pick window with two list forms declared as it opens, numbered after
// its lookup rows: the first records its request, the second's step refuses
// a change. Ready asks each for an insert and a change.
class FormsWindow : public PickWindow {
public:
    std::vector<int> ran;      // the request each form ran with; the second's plus 100
    std::vector<int> answers;  // Run's answers, in the order asked

protected:
    cl::Level SetUp() override {
        edit_ = declareForm({[this] { ranWith(0); }});
        guarded_ = declareForm({[this] { ranWith(100); }, [](int request) { return request != cl::ChangeRecord; }});
        return cl::Level::Benign;
    }

    void Ready() override {
        for (int form : {edit_, guarded_})
            for (int request : {cl::InsertRecord, cl::ChangeRecord}) answers.push_back(Run(form, request));
    }

private:
    void ranWith(int offset) {
        ran.push_back(offset + GLOBALREQUEST);
        GLOBALRESPONSE = cl::RequestCompleted;
    }

    int edit_ = 0;
    int guarded_ = 0;
};

TEST_F(ModuleWindowTest, AListsFormRunsWithItsRequestUnlessItsStepRefuses) {
    constexpr int done = cl::RequestCompleted, cancelled = cl::RequestCancelled;
    struct Case {
        int request;
        std::vector<int> ran;
        std::vector<int> answers;
        std::vector<std::pair<int, uint32_t>> lookups;
    } cases[] = {
        {0,
         {cl::InsertRecord, cl::ChangeRecord, 100 + cl::InsertRecord},
         {done, done, done, cancelled},
         {{cl::SelectRecord, 3}}},
        {cl::ViewRecord, {}, {cancelled, cancelled, cancelled, cancelled}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        GLOBALREQUEST = static_cast<uint8_t>(c.request);
        user.window("Pick a Vendor").press("?LookupVendor").press("?Close");
        FormsWindow window;
        EXPECT_EQ(window.Run(), cl::RequestCompleted);
        EXPECT_EQ(window.ran, c.ran);
        EXPECT_EQ(window.answers, c.answers);
        EXPECT_EQ(window.lookups, c.lookups) << "the lookup row keeps its own procedure";
    }
    FormsWindow notOpen;
    EXPECT_THROW(notOpen.declareForm({[] {}}), std::logic_error) << "no number before the lookup rows are known";
}

TEST(ProcedureFiles, OpenedOnceAndClosedOnce) {
    vlmap::ProcedureFiles files;
    EXPECT_TRUE(files.Open()) << "an empty list opens";
    EXPECT_TRUE(files.Open());
    EXPECT_TRUE(files.Opened());
    files.Close();
    files.Close();
    EXPECT_THROW(files.Add(Access.APVENDOR), std::logic_error) << "files are named before they are opened";
}

}  // namespace
}  // namespace vendortest
