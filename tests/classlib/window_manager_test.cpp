// The window manager's run: procedure names, the lookup protocol through
// Run(number, request) with a modal chain of two window managers, the view
// request that runs nothing, and the components attached to a window.

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/window_component.h"
#include "window_form_fixture.h"

namespace cltest {
namespace {

using cl::Level;
using enum rt::ControlKind;

thread_local int GlobalRequest = 0;
thread_local int GlobalResponse = 0;

// The vendor lookup: a list of the vendors; Select leaves the highlighted
// one in the VENDOR buffer.
const rt::WindowDecl kSelectVendor{
    .title = "Select a Vendor",
    .controls = {{.kind = List, .use = "?List", .columns = {{.width = 30}, {.width = 100}}},
                 {.kind = Button, .use = "?Select", .text = "&Select"},
                 {.kind = Button, .use = "?Cancel", .text = "Cancel"}}};

class SelectVendorWindow : public cl::WindowManager {
public:
    SelectVendorWindow() : WindowManager("SelectVendor") {}
    rt::Window window{kSelectVendor};

    Level Init() override {
        Request = GlobalRequest;
        if (Level l = WindowManager::Init(); l != Level::Benign) return l;
        GlobalRequest = 0;
        CancelControl = window.number("?Cancel");
        Open(window);
        rt::ListBox& list = window.control("?List").list();
        for (int code = VEN.SET(VEN.KEYVENDORID); code == 0 && (code = VEN.NEXT()) == 0;)
            list.rows.push_back({{std::to_string(VEN.VendorID)}, {VEN.Name.str()}});
        list.selected = 1;
        return Level::Benign;
    }

    Level TakeAccepted() override {
        if (window.event().control == window.number("?Select")) {
            VEN.VendorID = std::stoul(window.control("?List").list().cell(window.choice(window.number("?List")), 1));
            if (Access.VENDOR.Fetch(VEN.KEYVENDORID) == Level::Benign) SetResponse(cl::RequestCompleted);
        }
        return WindowManager::TakeAccepted();
    }
};

void SelectVendor() { GlobalResponse = SelectVendorWindow().Run(); }

// An invoice form whose vendor is looked up through Run(1, select).
const rt::WindowDecl kInvoiceForm{
    .title = "Invoice",
    .controls = {{.kind = Entry, .use = "?INV:VendorID", .picture = "@n6"},
                 {.kind = Button, .use = "?LookupVendor", .text = "..."},
                 {.kind = Entry, .use = "?INV:InvoiceNo", .picture = "@s10"},
                 {.kind = Button, .use = "?OK", .text = "&OK"},
                 {.kind = Button, .use = "?Cancel", .text = "&Cancel"}}};

class InvoiceForm : public cl::WindowManager {
public:
    explicit InvoiceForm(int request) : WindowManager("UpdateInvoice") { Request = request; }
    rt::Window window{kInvoiceForm};
    int lookups = 0;  // times the lookup procedure ran

    Level Init() override {
        if (Level l = WindowManager::Init(); l != Level::Benign) return l;
        AddUpdateFile(Access.INVOICE);
        window.bind("?INV:VendorID", INV.VendorID);
        window.bind("?INV:InvoiceNo", INV.InvoiceNo);
        CancelControl = window.number("?Cancel");
        if (Request != cl::ViewRecord) {
            OkControl = window.number("?OK");
            if (PrimeUpdate() != Level::Benign) return Level::Notify;
        }
        Open(window);
        return Level::Benign;
    }

    using WindowManager::Run;
    int Run(int number, int request) override {
        if (int answer = WindowManager::Run(number, request)) return answer;
        ++lookups;
        GlobalRequest = request;
        if (number == 1) SelectVendor();
        return GlobalResponse;
    }

    Level TakeAccepted() override {
        if (window.event().control == window.number("?LookupVendor") && Run(1, cl::SelectRecord) == cl::RequestCompleted) {
            INV.VendorID = VEN.VendorID;
            window.display();
        }
        return WindowManager::TakeAccepted();
    }
};

class WindowManagerTest : public WindowFormTest {
protected:
    void SetUp() override {
        WindowFormTest::SetUp();
        ASSERT_EQ(INV.OPEN(), 0);
        for (const char* name : {"Acme", "Best Tools", "Cole Steel"}) ASSERT_EQ(addVendor(name), 0);
        ASSERT_EQ(addInvoice(1, "A-100"), 0);
        INV.InvoiceID = 1;
        ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
        GlobalRequest = GlobalResponse = 0;
    }
    static auto procedureIs(std::string name) {
        return [name](rt::Window&) { EXPECT_EQ(cl::currentErrors().GetProcedureName(), name); };
    }
};

TEST_F(WindowManagerTest, LookupRunsTheBrowseInSelectModeAndLeavesTheChoiceInTheBuffer) {
    user.window("UpdateInvoice")
        .inspect(procedureIs("UpdateInvoice"))
        .press("?LookupVendor")
        .window("SelectVendor")
        .inspect(procedureIs("SelectVendor"))
        .choose("?List", 3)
        .press("?Select")
        .inspect(procedureIs("UpdateInvoice"))
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?INV:VendorID"), "3"); })
        .press("?OK");
    InvoiceForm form(cl::ChangeRecord);
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(form.lookups, 1);
    EXPECT_EQ(cl::currentErrors().GetProcedureName(), "");
    INV.InvoiceID = 1;
    ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
    EXPECT_EQ(INV.VendorID, 3u);
}

TEST_F(WindowManagerTest, CancelledLookupLeavesTheFormAsItWas) {
    user.window("UpdateInvoice")
        .press("?LookupVendor")
        .window("SelectVendor")
        .choose("?List", 3)
        .press("?Cancel")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?INV:VendorID"), "1"); })
        .press("?Cancel");
    EXPECT_EQ(InvoiceForm(cl::ChangeRecord).Run(), cl::RequestCancelled);
    EXPECT_EQ(GlobalResponse, cl::RequestCancelled);
}

// A window run with the view request answers cancelled without running the
// lookup: no window opens (the scripted user would fail on one).
TEST_F(WindowManagerTest, ViewRequestRunsNothing) {
    user.window("UpdateInvoice").press("?LookupVendor").press("?Cancel");
    InvoiceForm form(cl::ViewRecord);
    EXPECT_EQ(form.Run(), cl::RequestCancelled);
    EXPECT_EQ(form.lookups, 0);
    EXPECT_EQ(form.Run(1, cl::SelectRecord), cl::RequestCancelled);
}

// Text that does not read as a number: a beep, the user stays in the field,
// and the record keeps its value.
TEST_F(WindowManagerTest, RejectedTextKeepsTheUserInTheField) {
    user.window("UpdateInvoice")
        .type("?INV:VendorID", "abc")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?INV:VendorID")); })
        .press("?Cancel");
    EXPECT_EQ(InvoiceForm(cl::ChangeRecord).Run(), cl::RequestCancelled);
    EXPECT_NE(std::find(user.transcript().begin(), user.transcript().end(), "beep Exclamation"), user.transcript().end());
    EXPECT_EQ(INV.VendorID, 1u);
}

// --- components -------------------------------------------------------------

// Writes down what the window manager asks of it.
class RecordingComponent : public cl::WindowComponent {
public:
    RecordingComponent(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    rt::Window* window = nullptr;
    Level answer = Level::Benign;  // to TakeEvent on an accepted ?Take
    bool resetWanted = false;

    Level TakeEvent() override {
        const rt::Event& e = window->event();
        if (e.code != rt::ev::Accepted) return Level::Benign;
        log_.push_back(name_ + " " + window->control(e.control).useName());
        return e.control == window->number("?Take") ? answer : Level::Benign;
    }
    void Reset(bool force) override {
        log_.push_back(name_ + (force ? " forced reset" : " reset"));
        resetWanted = false;
    }
    bool ResetRequired() override { return resetWanted; }
    void SetAlerts() override { log_.push_back(name_ + " alerts"); }
    void Kill() override { log_.push_back(name_ + " kill"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

const rt::WindowDecl kButtons{.title = "Buttons",
                              .controls = {{.kind = Button, .use = "?Refuse", .text = "Refuse"},
                                           {.kind = Button, .use = "?Take", .text = "Take"},
                                           {.kind = Button, .use = "?Change", .text = "Change"},
                                           {.kind = Button, .use = "?Close", .text = "Close"}}};

class ButtonsWindow : public cl::WindowManager {
public:
    ButtonsWindow(std::vector<std::string>& log) : WindowManager("Buttons"), first("first", log), second("second", log) {
        first.window = second.window = &window;
        AddItem(first);
        AddItem(second);
    }
    rt::Window window{kButtons};
    RecordingComponent first, second;

    Level Init() override {
        WindowManager::Init();
        Open(window);
        SetAlerts();
        return Level::Benign;
    }
    Level TakeAccepted() override {
        const int control = window.event().control;
        if (control == window.number("?Refuse")) return Level::Notify;
        if (control == window.number("?Change")) second.resetWanted = true;
        if (control == window.number("?Close")) SetResponse(cl::RequestCompleted);
        return WindowManager::TakeAccepted();
    }
};

TEST(WindowComponents, SeeEventsInOrderUnlessTheEventWasEnded) {
    rt::ScriptedUser user;
    rt::ThreadUserPort port(user);
    std::vector<std::string> log;
    ButtonsWindow w(log);
    w.first.answer = Level::Notify;  // the first takes ?Take: the second never sees it
    user.window("Buttons").press("?Refuse").press("?Take").press("?Change").press("?Close");
    EXPECT_EQ(w.Run(), cl::RequestCompleted);
    EXPECT_EQ(log, (std::vector<std::string>{"first alerts", "second alerts", "first ?Take", "first ?Change",
                                             "second ?Change", "first reset", "second reset", "first ?Close",
                                             "second ?Close", "second kill", "first kill"}));
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

TEST(WindowComponents, ForcedResetReachesEveryComponent) {
    std::vector<std::string> log;
    ButtonsWindow w(log);
    w.Reset(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first forced reset", "second forced reset"}));
}

TEST(WindowManagerRun, KillWithoutInitReportsNothingToEnd) {
    cl::WindowManager w("Nothing");
    EXPECT_EQ(w.Kill(), Level::Notify);
    EXPECT_EQ(w.Init(), Level::Benign);
    EXPECT_EQ(cl::currentErrors().GetProcedureName(), "Nothing");
    EXPECT_EQ(w.Kill(), Level::Benign);
    EXPECT_EQ(w.Kill(), Level::Notify);
    EXPECT_EQ(cl::currentErrors().GetProcedureName(), "");
    EXPECT_THROW(w.Window(), std::logic_error);
}

}  // namespace
}  // namespace cltest
