// BrowseAPSubRev: the subcontract review browse.

#include "vlmap/subcontracts/browse_ap_sub_rev.h"

#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "classlib/locator.h"
#include "classlib/requests.h"
#include "runtime/store/bind.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/subcontracts/update_ap_sub_rev.h"

namespace vlmap {

namespace {

using cl::Level;

// A lambda called once builds the declaration, which keeps the using enum lines out of the
// namespace. The check box is declared hidden and without a caption; WindowOpened supplies the
// caption and shows it when the user manages jobs.
const rt::WindowDecl kSubRevWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    constexpr rt::ControlFlag Hidden = rt::ControlFlag::Hidden;
    return rt::WindowDecl{
        .title = "Subcontract Invoice Utility",
        .procedure = "BrowseAPSubRev",
        .icon = "Ap.ico",
        .help = "BrowseAPSubRev",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 420, 250},
        .controls = {
            {.kind = Sheet, .use = "?CurrentTab", .at = {4, 4, 412, 218}},
            {.kind = Tab, .use = "?Tab:1", .text = "by Job / Cost Code", .parent = "?CurrentTab"},
            {.kind = Tab, .use = "?Tab:2", .text = "by Job / Subcontractor Name", .parent = "?CurrentTab"},
            {.kind = Entry, .use = "?LOC:Locator", .at = {10, 22, 60, 11}, .picture = "@s10"},
            {.kind = Check, .use = "?LOC:FilterByManager", .at = {80, 22, 250, 11}, .flags = Hidden},
            {.kind = List, .use = "?Browse:1", .at = {10, 38, 400, 178},
             .columns = {{.header = "Job", .width = 50, .picture = "@s10", .flags = Colours},
                         {.header = "Cost Code", .width = 50, .picture = "@s9", .flags = Colours},
                         {.header = "Subcontractor Name", .width = 140, .picture = "@s35",
                          .flags = Colours | Resizable},
                         {.header = "Current Contract", .width = 70, .align = Align::Right, .picture = "@n14.2",
                          .flags = Colours},
                         {.header = "Cost To Date", .width = 70, .align = Align::Right, .picture = "@n-14.2",
                          .flags = Colours}}},
            {.kind = Button, .use = "?Review", .text = "&Review", .at = {274, 228, 44, 14}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {322, 228, 44, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {370, 228, 44, 14}},
        }};
}();

// The four filters share the cost type test and differ in the manager test. INSTRING looks for
// LOC:EmpCode inside the job's list, so SetUp has to bind that name before a filter can be
// evaluated.
constexpr const char* kSubcontracts = "(JCC:CostType='S')";
constexpr const char* kManagedByPM = "(JCC:CostType='S' AND INSTRING(LOC:EmpCode,JCH:PMList,1,1))";
constexpr const char* kManagedBySuper = "(JCC:CostType='S' AND INSTRING(LOC:EmpCode,JCH:SuperList,1,1))";
constexpr const char* kManagedByEither =
    "(JCC:CostType='S' AND (INSTRING(LOC:EmpCode,JCH:PMList,1,1) OR INSTRING(LOC:EmpCode,JCH:SuperList,1,1)))";

// The eight orders: each reads by job, then its second field, under its filter.
struct Order {
    const char* second;
    const char* filter;
};
// orderFor answers 1-based positions in this table, and SetUp adds the orders in the same
// sequence, so an entry cannot be moved without changing orderFor. Position 1 is job and cost code
// under the project manager filter; position 8 is the same order with no manager test.
constexpr Order kOrders[] = {
    {"+JCC:EntryMask", kManagedByPM},   {"+JCC:EntryMask", kManagedBySuper}, {"+JCC:EntryMask", kManagedByEither},
    {"+APV:VendorName", kSubcontracts}, {"+APV:VendorName", kManagedByPM},   {"+APV:VendorID", kManagedBySuper},
    {"+APV:VendorName", kManagedByEither}, {"+JCC:EntryMask", kSubcontracts},
};

// The signed-on user as a manager of jobs: the code the job lists name the
// employee by (blank: the user manages none) and the employee's roles.
struct JobManager {
    std::string code;
    std::string name;
    bool projectManager = false;
    bool superintendent = false;
    bool mayUntick = false;  // the user's job-manager limit mode is '1'
};

JobManager signedOnManager() {
    JobManager m;
    // Each early return leaves the code blank, which orderFor and WindowOpened take to mean a user
    // who manages no jobs.
    if (!ReadSignedOnUser() || USR.EmployeeID == 0) return m;
    const std::string access = USR.JobAccess.str();
    // The mode is the twelfth character. The size test comes first, so a shorter setting leaves
    // mayUntick false instead of being read past its end.
    m.mayUntick = access.size() >= 12 && access[11] == '1';
    PRE.CLEAR();
    PRE.EmployeeID = static_cast<uint16_t>(USR.EmployeeID & 0xFFFF);
    if (Access.PREMP.TryFetch(PRE.key("KEYEMPLOYEEID")) != 0) return m;
    if (!PRE.ProjectManager && !PRE.Superintendent) return m;
    // The asterisks mark where the number begins and ends: employee 12 becomes *12*, which is not
    // found inside *112*, where a bare 12 would be.
    m.code = "*" + std::to_string(USR.EmployeeID) + "*";
    m.name = rt::CLIP(PRE.Name.str());
    m.projectManager = PRE.ProjectManager != 0;
    m.superintendent = PRE.Superintendent != 0;
    return m;
}

// The order in force, first rule that applies: the tab shown, whether the
// user's jobs only are shown, and the user's roles.
int orderFor(int tab, bool ticked, const JobManager& m) {
    // A code is set only for an employee with at least one of the two roles, so when managed is
    // true exactly one of the three role tests under a tab succeeds.
    const bool managed = ticked && !m.code.empty();
    const bool pm = m.projectManager, s = m.superintendent;
    if (tab == 1 && managed) {
        if (pm && !s) return 1;
        if (s && !pm) return 2;
        if (pm && s) return 3;
    }
    if (tab == 2 && !ticked) return 4;
    if (tab == 2 && managed) {
        if (pm && !s) return 5;
        if (s && !pm) return 6;
        if (pm && s) return 7;
    }
    // The first tab with the box unticked ends here, with the subcontract lines of all jobs.
    return 8;
}

// The list: its order chosen at every reset, every second row shaded.
class SubRevList : public HeaderSortedBrowse {
public:
    using HeaderSortedBrowse::HeaderSortedBrowse;

    // The tab, the tick and the user are read afresh at each call, so no separate record of the
    // wanted order has to be kept in step with the window.
    bool ResetSort(bool force) override {
        return SetSort(orderFor(Window().control("?CurrentTab").choice, filterByManager != 0, user), force);
    }
    // Shading has to follow the base class's fetch, because that is what changes the rows in the
    // list.
    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(List());
    }

    JobManager user;
    // The check box is bound to this value, so it opens ticked.
    uint8_t filterByManager = 1;
};

class SubRevWindow : public ModuleBrowseWindow {
public:
    // Base classes are constructed before members, so browse_ is passed as a reference to an
    // object that does not exist yet. The base constructor may keep the reference but must not use
    // the browse.
    SubRevWindow()
        : ModuleBrowseWindow(kSubRevWindow,
                             {.helpTopic = "html/AP_Subcontract_Review.htm", .autoEntry = {"?LOC:Locator"}},
                             browse_,
                             {.list = "?Browse:1", .file = &Relate.JCCOST,
                              .columnFields = {"JCC:JobID", "JCC:EntryMask", "APV:VendorName", "JCC:CurrentBudget",
                                               "JCC:CostToDate"},
                              .form = {UpdateAPSubRev}}) {
        // PREMP is needed by signedOnManager, JCHEADER and APVENDOR by the two joins that SetUp
        // declares.
        files.Add(Relate.JCCOST);
        files.Add(Relate.JCCODE);
        files.Add(Relate.USERFILE);
        files.Add(Access.PREMP);
        files.Add(Access.JCHEADER);
        files.Add(Access.APVENDOR);
    }

    // The locator's entry hands the focus to the list.
    Level TakeSelected() override {
        if (window.event().control == control("?LOC:Locator")) window.select(list());
        return WindowManager::TakeSelected();
    }

    Level TakeNewSelection() override {
        // The base class handles the event first. The window is redrawn only when the event came
        // from the tabs and ResetSort answers true.
        const Level handled = WindowManager::TakeNewSelection();
        if (window.event().control == control("?CurrentTab") && browse_.ResetSort(false)) window.display();
        return handled;
    }

protected:
    Level SetUp() override {
        // The user comes first: orderFor chooses by the roles, and the filters search for the code
        // that is copied into empCode_.
        browse_.user = signedOnManager();
        empCode_ = browse_.user.code;
        rt::BIND("LOC:EmpCode", empCode_);
        window.bind("?LOC:Locator", locatorText_);
        window.bind("?LOC:FilterByManager", browse_.filterByManager);
        // Only the middle control is given, so ?Review is the one update button; the form it leads
        // to is the UpdateAPSubRev named in the constructor.
        browse_.SetUpdateControls(0, control("?Review"), 0);
        // The joins bring in the vendor's name, which orders sort by, and the job's manager lists,
        // which the filters search.
        browse_.AddJoin(APV, APV.key("KEYVENDORID"), {"JCC:VendorNo"});
        browse_.AddJoin(JCH, JCH.key("KEYJOBID"), {"JCC:JobID"});
        locator_.Init(control("?LOC:Locator"), "JCC:JobID");
        // The calls after AddSortOrder apply to the order just added, so it must stay first in the
        // loop. The tick is a reset field of each order, so changing it makes the browse choose
        // its order again.
        for (const Order& order : kOrders) {
            browse_.AddSortOrder(JCC.key("KEYJOBID"));
            browse_.AppendOrder(order.second);
            browse_.SetFilter(order.filter);
            browse_.AddLocator(locator_);
            browse_.AddResetField(browse_.filterByManager);
        }
        browse_.AddField(JCC.JobID, 1);
        browse_.AddField(JCC.EntryMask, 2);
        browse_.AddField(APV.VendorName, 3);
        browse_.AddField(JCC.CurrentBudget, 4);
        browse_.AddField(JCC.CostToDate, 5);
        // Columns 1 to 5 are the visible ones; a field given column 0 is carried without being
        // shown. The filters name CostType, PMList and SuperList.
        browse_.AddField(JCC.CostType, 0);
        browse_.AddField(JCH.PMList, 0);
        browse_.AddField(JCH.SuperList, 0);
        browse_.AddField(JCC.PrimaryRecordID, 0);
        browse_.AddField(APV.VendorID, 0);
        browse_.AddField(JCH.JobID, 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        toolbar.AddTarget({.list = list(), .change = control("?Review"), .locator = control("?LOC:Locator")});
        rt::Control& box = window.control("?LOC:FilterByManager");
        if (browse_.user.code.empty()) return;
        box.text = "Show jobs managed by " + browse_.user.name + " only";
        box.hidden = false;
        // Without the right to untick, the manager sees the box but cannot change it, and so stays
        // with the jobs that name him.
        box.disabled = !browse_.user.mayUntick;
    }

    void Ready() override { window.select(list()); }

    std::vector<OnAccepted> Accepted() override {
        // ?Review carries no action here because the browse answers it as its update control.
        return {{"?Review"},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { closeBrowse(); }}};
    }

private:
    rt::BindScope binds_;
    // Declared ahead of browse_, whose initializer uses it: members are constructed in the order
    // of declaration.
    cl::IncrementalLocatorClass locator_;
    SubRevList browse_{locator_};
    std::string empCode_;
    rt::Text<10> locatorText_;
};

}  // namespace

}  // namespace vlmap

// The window lives for this one statement, and the answer of Run is narrowed to a byte for
// GLOBALRESPONSE.
void BrowseAPSubRev() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::SubRevWindow().Run()); }
