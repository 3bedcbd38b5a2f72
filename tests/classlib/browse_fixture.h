#pragma once
// The browse tests' fixture: a supplier file of 10,000 rows, a browse window
// with a list of ten rows, and the procedure that runs it. Each test gives
// the procedure its set-up; the procedure opens the files, builds the
// browse, opens the window and answers Close, and runs the update form it
// is given for Run(number, request).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/browse_class.h"
#include "classlib/browse_shading.h"
#include "classlib/file_manager.h"
#include "classlib/locator.h"
#include "classlib/relation_manager.h"
#include "classlib/window_manager.h"
#include "classlib_fixture.h"
#include "runtime/store/bind.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace browsetest {

// SUPPLIER (SUP): numbered suppliers with names unique in any case; names
// start with a word that does not follow the number, so name order and
// number order differ.
struct SupplierRecord {
    uint32_t SupplierID{};
    rt::Text<30> Name;
    rt::Text<1> Type;
    uint8_t Active{};
};

inline const rt::Declaration& SupplierDeclaration() {
    using R = SupplierRecord;
    static const rt::Declaration d = rt::Declare<R>("SUPPLIER", "SUP")
                                         .field("SupplierID", &R::SupplierID)
                                         .field("Name", &R::Name)
                                         .field("Type", &R::Type)
                                         .field("Active", &R::Active)
                                         .key("KEYID", {rt::asc("SupplierID")}, rt::Unique | rt::AutoInc)
                                         .key("KEYNAME", {rt::asc("Name")}, rt::Unique | rt::NoCase);
    return d;
}

struct SupplierFile : rt::File<SupplierRecord> {
    using File::File;
    rt::KeyRef KEYID = key("KEYID");
    rt::KeyRef KEYNAME = key("KEYNAME");
};

inline thread_local SupplierFile SUP(SupplierDeclaration());

struct SupplierManagers {
    cl::FileManager file{SUP};
    cl::RelationManager relate{file};
};
inline thread_local SupplierManagers Supplier;

inline constexpr int kSuppliers = 10000;

// Supplier n: its name, and whether it is active (every fifth is not).
inline std::string supplierName(int n) {
    static const char* const kWords[] = {"Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Gum",
                                         "Hazel", "Ironwood", "Juniper", "Kauri", "Larch", "Maple"};
    std::string number = std::to_string(n);
    return std::string(kWords[(n * 7) % 13]) + " Supply " + std::string(5 - number.size(), '0') + number;
}
inline bool supplierActive(int n) { return n % 5 != 0; }

// The window: the locator, the list, the buttons, the two check boxes.
inline const rt::WindowDecl& BrowseDecl() {
    using enum rt::ControlKind;
    static const rt::WindowDecl decl{
        .title = "Suppliers",
        .at = {0, 0, 300, 160},
        .controls = {
            {.kind = Entry, .use = "?Locator", .at = {4, 4, 80, 10}, .picture = "@s20"},
            {.kind = List,
             .use = "?Browse:1",
             .at = {4, 18, 260, 88},
             .columns = {{.header = "ID", .width = 30, .align = rt::Align::Right, .picture = "@n_6"},
                         {.header = "Name", .width = 120, .picture = "@s30"},
                         {.header = "Type", .width = 20, .picture = "@s1"}}},
            {.kind = Button, .use = "?Select", .text = "&Select", .at = {4, 110, 40, 12}},
            {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {48, 110, 40, 12}},
            {.kind = Button, .use = "?Change", .text = "&Change", .at = {92, 110, 40, 12}},
            {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {136, 110, 40, 12}},
            {.kind = Check, .use = "?ShowActive", .text = "Show Active", .at = {4, 130, 60, 10}},
            {.kind = Check, .use = "?ShowInactive", .text = "Show Inactive", .at = {70, 130, 60, 10}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {200, 130, 40, 12}},
            {.kind = Button, .use = "?Action", .text = "Action", .at = {244, 130, 40, 12}},
        }};
    return decl;
}

// A browse whose overrides the test chooses.
class TestBrowse : public cl::BrowseClass {
public:
    std::function<void(TestBrowse&)> queueRecord;  // after the library's SetQueueRecord
    std::function<void(TestBrowse&)> fetched;      // after the library's Fetch
    std::function<void(TestBrowse&)> fromView;     // before the library's ResetFromView
    std::vector<int> sorts;                        // every order SetSort was given

    void SetQueueRecord() override {
        BrowseClass::SetQueueRecord();
        if (queueRecord) queueRecord(*this);
    }
    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        if (fetched) fetched(*this);
    }
    void ResetFromView() override {
        if (fromView) fromView(*this);
        BrowseClass::ResetFromView();
    }
    bool SetSort(int order, bool force = false) override {
        sorts.push_back(order);
        return BrowseClass::SetSort(order, force);
    }
};

class BrowseProcedure : public cl::WindowManager {
public:
    explicit BrowseProcedure(int request = 0) : WindowManager("BrowseSuppliers") { Request = request; }

    rt::Window window{BrowseDecl()};
    TestBrowse browse;
    uint8_t ShowActive = 1;
    uint8_t ShowInactive = 1;
    rt::Text<20> locatorText;
    // Builds the browse on the window (after Init, before the window opens).
    std::function<void(BrowseProcedure&)> setUp;
    // What ?Action does, the n-th time it is pressed (as a procedure's own
    // handler would, a header click's for instance).
    std::function<void(BrowseProcedure&, int n)> action;
    // Runs procedure `number` with `request`; the answer is Run's.
    std::function<int(int number, int request)> update;
    std::vector<int> requests;  // every request Run was given

    int list() const { return window.number("?Browse:1"); }

    cl::Level Init() override {
        if (cl::Level l = WindowManager::Init(); l != cl::Level::Benign) return l;
        if (Supplier.relate.Open() != cl::Level::Benign) return cl::Level::Notify;
        opened_ = true;
        rt::BIND("ShowActive", ShowActive);
        rt::BIND("ShowInactive", ShowInactive);
        window.bind("?ShowActive", ShowActive);
        window.bind("?ShowInactive", ShowInactive);
        window.bind("?Locator", locatorText);
        if (setUp) setUp(*this);
        Open(window);
        SetAlerts();
        return cl::Level::Benign;
    }

    int Run(int number, int request) override {
        if (int answer = WindowManager::Run(number, request)) return answer;
        requests.push_back(request);
        return update ? update(number, request) : cl::RequestCancelled;
    }
    using WindowManager::Run;

    cl::Level TakeAccepted() override {
        int control = window.event().control;
        if (control == window.number("?Close"))
            SetResponse(browse.Selecting() ? cl::RequestCancelled : cl::RequestCompleted);
        if (control == window.number("?Action") && action) action(*this, ++actions_);
        return WindowManager::TakeAccepted();
    }

    cl::Level Kill() override {
        if (WindowManager::Kill() != cl::Level::Benign) return cl::Level::Notify;
        if (opened_) Supplier.relate.Close();
        return cl::Level::Benign;
    }

private:
    bool opened_ = false;
    int actions_ = 0;
};

// The supplier browse as the vendor browse sets it up: by name with an
// incremental locator, the active/inactive filter, select and update
// controls, procedure 1 for updates.
inline void supplierBrowse(BrowseProcedure& p) {
    rt::Window& w = p.window;
    cl::BrowseClass& b = p.browse;
    b.Init(w, p.list(), Supplier.relate, p);
    b.HideSelect = true;
    b.SetSelectControl(w.number("?Select"));
    b.SetUpdateControls(w.number("?Insert"), w.number("?Change"), w.number("?Delete"));
    b.AskProcedure = 1;
    b.AddSortOrder(SUP.KEYNAME);
    b.SetFilter("((ShowActive AND SUP:Active) OR (ShowInactive AND ~SUP:Active))");
    b.AddResetField(p.ShowActive);
    b.AddResetField(p.ShowInactive);
    b.AddField(SUP.SupplierID, 1);
    b.AddField(SUP.Name, 2);
    b.AddField(SUP.Type, 3);
    b.AddField(SUP.Active, 0);
}

// The name a list row shows.
inline std::string nameAt(rt::Window& w, int row) {
    std::string text = w.control("?Browse:1").list().cell(row, 2);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
inline std::string highlighted(rt::Window& w) {
    const rt::ListBox& list = w.control("?Browse:1").list();
    return list.selected > 0 ? nameAt(w, list.selected) : "(none)";
}

// A company whose SUPPLIER holds `count` suppliers (the class library's
// fixture files too).
class BrowseTest : public cltest::ClassLibTest {
protected:
    void SetUp() override {
        ClassLibTest::SetUp();
        ASSERT_EQ(SUP.CREATE(), 0) << rt::ERROR();
    }
    void TearDown() override {
        while (Supplier.file.OpenCount() > 0) Supplier.file.Close();
        if (SUP.isOpen()) SUP.CLOSE();
        ClassLibTest::TearDown();
    }
    static void addSuppliers(int count = 300) {
        ASSERT_EQ(SUP.OPEN(), 0);
        for (int n = 1; n <= count; ++n) {
            SUP.CLEAR();
            SUP.SupplierID = uint32_t(n);
            SUP.Name = supplierName(n);
            SUP.Type = n % 2 ? "T" : "S";
            SUP.Active = supplierActive(n) ? 1 : 0;
            ASSERT_EQ(SUP.ADD(), 0) << rt::ERROR();
        }
        SUP.CLOSE();
    }
    // The names of suppliers 1..count that pass, in name order.
    static std::vector<std::string> sortedNames(int count = 300, std::function<bool(int)> passes = {}) {
        std::vector<std::string> names;
        for (int n = 1; n <= count; ++n)
            if (!passes || passes(n)) names.push_back(supplierName(n));
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace browsetest
