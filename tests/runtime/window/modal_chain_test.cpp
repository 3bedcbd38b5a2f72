// Modal nesting three deep: a browse opens a form, the form opens a lookup;
// each inner window's loop runs until it closes, then the outer one goes on
// with the response and the value the inner one left.

#include <gtest/gtest.h>

#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

// The request and response globals and a record buffer, one per thread.
thread_local int GlobalRequest = 0;
thread_local int GlobalResponse = 0;
struct VendorRecord {
    long VendorID = 0;
    Text<30> VendorName;
    long CoPayeeID = 0;
};
thread_local VendorRecord APV;

const std::vector<std::pair<long, std::string>> kVendors = {{10, "Acme Supply"}, {20, "Best Tools"}, {30, "Cole Steel"}};

void fillList(Window& w, std::string_view list) {
    ListBox& rows = w.control(list).list();
    rows.rows.clear();
    for (const auto& [id, name] : kVendors) rows.rows.push_back({{std::to_string(id)}, {name}});
    rows.selected = 1;
}

const WindowDecl kLookup{.title = "Select a Vendor",
                         .procedure = "SelectVendor",
                         .controls = {{.kind = List, .use = "?List", .columns = {{.width = 30}, {.width = 100}}},
                                      {.kind = Button, .use = "?Select", .text = "&Select"},
                                      {.kind = Button, .use = "?Cancel", .text = "Cancel"}}};

// A lookup: leaves the chosen vendor's number in the buffer.
void SelectVendor() {
    Window w(kLookup);
    fillList(w, "?List");
    int response = 2;
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code != ev::Accepted) return;
        if (e.control == w.number("?Select")) {
            APV.CoPayeeID = kVendors[w.choice(w.number("?List")) - 1].first;
            response = 1;
        }
        w.post(ev::CloseWindow);
    });
    GlobalResponse = response;
}

const WindowDecl kForm{.title = "Changing a Vendor",
                       .procedure = "UpdateVendor",
                       .controls = {{.kind = Entry, .use = "?APV:VendorName", .picture = "@s30"},
                                    {.kind = Entry, .use = "?APV:CoPayeeID", .picture = "@n_5b"},
                                    {.kind = Button, .use = "?Lookup", .text = "..."},
                                    {.kind = Button, .use = "?OK", .text = "&OK"},
                                    {.kind = Button, .use = "?Cancel", .text = "&Cancel"}}};

// A form: changes the vendor in the buffer; its lookup fills the co-payee.
void UpdateVendor() {
    int request = GlobalRequest;
    VendorRecord saved = APV;
    Window w(kForm);
    w.bind("?APV:VendorName", APV.VendorName);
    w.bind("?APV:CoPayeeID", APV.CoPayeeID);
    int response = 2;
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code != ev::Accepted) return;
        if (e.control == w.number("?Lookup")) {
            GlobalRequest = 4;
            SelectVendor();
            EXPECT_EQ(activeWindow(), &w) << "the form is active again once the lookup closed";
            if (GlobalResponse == 1) w.display(w.number("?APV:CoPayeeID"));
        } else if (e.control == w.number("?OK")) {
            response = 1;
            w.post(ev::CloseWindow);
        } else if (e.control == w.number("?Cancel")) {
            APV = saved;
            w.post(ev::CloseWindow);
        }
    });
    EXPECT_EQ(request, 2);
    GlobalResponse = response;
}

const WindowDecl kBrowse{.title = "Accounts Payable Vendors",
                         .procedure = "BrowseVendors",
                         .controls = {{.kind = List, .use = "?Browse:1", .columns = {{.width = 30}, {.width = 100}}},
                                      {.kind = Button, .use = "?Change:2", .text = "&Change"},
                                      {.kind = Button, .use = "?Close", .text = "Close"}}};

// The browse: runs the form on the highlighted vendor and keeps its answers.
std::vector<int> BrowseVendors() {
    std::vector<int> responses;
    Window w(kBrowse);
    fillList(w, "?Browse:1");
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code != ev::Accepted) return;
        if (e.control == w.number("?Change:2")) {
            auto [id, name] = kVendors[w.choice(w.number("?Browse:1")) - 1];
            APV = {id, name, 0};
            GlobalRequest = 2;
            UpdateVendor();
            responses.push_back(GlobalResponse);
            EXPECT_EQ(activeWindow(), &w);
        } else {
            w.post(ev::CloseWindow);
        }
    });
    return responses;
}

TEST(ModalChain, EachWindowReturnsItsResponseAndValueToTheOneBelow) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .choose("?Browse:1", "Best Tools")
        .press("?Change:2")
        .window("Changing a Vendor")
        .type("?APV:VendorName", "Best Tools Inc")
        .press("?Lookup")
        .window("Select a Vendor")
        .choose("?List", 3)
        .press("?Select")
        .inspect([](Window& form) {
            EXPECT_EQ(form.title, "Changing a Vendor");
            EXPECT_EQ(form.control("?APV:CoPayeeID").text, "   30") << "the form shows what the lookup chose";
        })
        .press("?OK")
        .window("Accounts Payable Vendors")
        .inspect([](Window&) {
            EXPECT_EQ(APV.VendorID, 20);
            EXPECT_EQ(APV.VendorName, "Best Tools Inc");
            EXPECT_EQ(APV.CoPayeeID, 30);
        })
        .press("?Close");
    ThreadUserPort port(user);
    EXPECT_EQ(BrowseVendors(), std::vector<int>{1});
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(activeWindow(), nullptr);
    std::vector<std::string> opened;
    for (const std::string& line : user.transcript())
        if (line.starts_with("open") || line.starts_with("close")) opened.push_back(line);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "open window \"Accounts Payable Vendors\" (BrowseVendors)",
                          "open window \"Changing a Vendor\" (UpdateVendor)",
                          "open window \"Select a Vendor\" (SelectVendor)",
                          "close window \"Select a Vendor\" (SelectVendor)",
                          "close window \"Changing a Vendor\" (UpdateVendor)",
                          "close window \"Accounts Payable Vendors\" (BrowseVendors)",
                      }));
}

TEST(ModalChain, ACancelledLookupAndACancelledFormLeaveTheRecordAsItWas) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors")
        .press("?Change:2")
        .window("UpdateVendor")
        .type("?APV:VendorName", "Renamed")
        .press("?Lookup")
        .window("SelectVendor")
        .choose("?List", 2)
        .press("?Cancel")
        .inspect([](Window& form) { EXPECT_EQ(form.control("?APV:CoPayeeID").text, "     "); })
        .press("?Cancel")
        .window("BrowseVendors")
        .inspect([](Window&) {
            EXPECT_EQ(APV.VendorName, "Acme Supply");
            EXPECT_EQ(APV.CoPayeeID, 0);
        })
        .press("?Close");
    ThreadUserPort port(user);
    EXPECT_EQ(BrowseVendors(), std::vector<int>{2});
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

TEST(ModalChain, AFailureDeepInTheChainClosesEveryWindowOnTheWayOut) {
    ScriptedUser user;
    user.window("Accounts Payable Vendors").press("?Change:2").window("Changing a Vendor").press("?Lookup");
    ThreadUserPort port(user);
    try {
        BrowseVendors();
        FAIL() << "the lookup was not in the script";
    } catch (const ScriptFailure& e) {
        EXPECT_NE(std::string(e.what()).find("unexpected window \"Select a Vendor\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("over window \"Changing a Vendor\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(activeWindow(), nullptr);
}

}  // namespace
