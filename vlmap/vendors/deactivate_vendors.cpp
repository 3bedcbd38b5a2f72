// DeactivateVendors: the candidates by cutoff date, tagged and untagged by
// the user, and the tagged ones made inactive all together or not at all.

#include "vlmap/vendors/deactivate_vendors.h"

#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/vendors/deactivation_list.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr double kLockWaitSeconds = 5;
constexpr int kUntaggedIcon = 1;
constexpr int kTaggedIcon = 2;

const rt::WindowDecl kDeactivateWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Deactivate Vendors",
        .procedure = "DeactivateVendors",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 330, 260},
        .controls = {
            {.kind = Spin, .use = "?Cutoff", .at = {156, 7, 60, 11}, .picture = "@d2b",
             .range = {.low = 0, .high = 2958465}},
            {.kind = Prompt, .use = "?Cutoff:Prompt", .text = "Display vendors with no activity since:",
             .at = {8, 8, 144, 10}},
            {.kind = Button, .use = "?Deactivate", .text = "Deactivate Tagged Vendors", .at = {170, 240, 100, 14}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {274, 240, 48, 14}},
            {.kind = Button, .use = "?Calendar", .text = "...", .at = {220, 6, 14, 13}},
            {.kind = List, .use = "?List", .at = {8, 24, 314, 210},
             .columns = {{.header = "", .width = 14, .flags = Icon | Colours},
                         {.header = "Vendor ID", .width = 40, .align = Align::Right, .picture = "@n_8",
                          .flags = Colours},
                         {.header = "Vendor Name", .width = 200, .picture = "@s60", .flags = Colours | Resizable},
                         {.header = "Last Activity", .width = 50, .picture = "@s11", .flags = Colours}},
             .alerts = {rt::keys::Space, rt::keys::MouseLeft}},
            {.kind = Button, .use = "?TagUntag", .text = "Tag/Untag", .at = {8, 240, 48, 14}},
            {.kind = Button, .use = "?TagAll", .text = "Tag All", .at = {60, 240, 48, 14}},
            {.kind = Button, .use = "?UntagAll", .text = "Untag All", .at = {112, 240, 48, 14}},
        }};
}();

class DeactivateWindow : public ModuleWindow {
public:
    DeactivateWindow() : ModuleWindow(kDeactivateWindow, {.enterAsTab = true, .autoSizeLists = {"?List"}}) {
        files.Add(Access.APINV);
        files.Add(Access.APVENDOR);
    }

    Level TakeNewSelection() override {
        const Level handled = WindowManager::TakeNewSelection();
        if (window.event().control == control("?Cutoff")) rebuild();
        return handled;
    }

    // Space and a click in the tag column tag the row; the first event of
    // either keeps the key's normal action (the row highlighted).
    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.control == control("?List") && e.code == rt::ev::PreAlertKey) {
            window.keepKeyAction();
            return Level::Notify;
        }
        if (e.code == rt::ev::AlertKey) takeKey(e.control, window.keyCode());
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.bind("?Cutoff", cutoff_);
        return Level::Benign;
    }

    void WindowOpened() override {
        resizer.SetStrategy(control("?List"), {.height = cl::ResizeSize::Stretch});
        for (const char* use : {"?Deactivate", "?Close", "?TagUntag", "?TagAll", "?UntagAll"})
            resizer.SetStrategy(control(use), {.y = cl::ResizePos::FixFar});
        list().icons = {"~Checkoff.ico", "~Checkon.ico"};
    }

    void Ready() override { rebuild(); }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?Calendar", .entry = "?Cutoff", .calendar = &cutoff_}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Cutoff", [this] { rebuild(); }},
                {"?Calendar", [this] { pickDate(); }},
                {"?TagUntag", [this] { toggleHighlighted(false); }},
                {"?TagAll", [this] { tagAll(1); }},
                {"?UntagAll", [this] { tagAll(0); }},
                {"?Deactivate", [this] { deactivate(); }},
                {"?Close", [this] { SetResponse(cl::RequestCancelled); }}};
    }

private:
    rt::ListBox& list() { return window.control("?List").list(); }

    void takeKey(int control, int key) {
        if (control != this->control("?List")) return;
        if (key == rt::keys::Space) toggleHighlighted(true);
        const rt::MouseInfo& mouse = window.mouse();
        if (key == rt::keys::MouseLeft && mouse.column == 1 && mouse.row >= 1 && mouse.row <= int(rows_.size()))
            toggle(mouse.row);
    }

    // The candidates for the cutoff, every one tagged, in striped rows.
    void rebuild() {
        rows_ = BuildDeactivationList(cutoff_);
        rt::ListBox& shown = list();
        shown.rows.clear();
        for (const DeactivationRow& row : rows_)
            shown.rows.push_back({{"", kTaggedIcon},
                                  {std::to_string(row.vendorID)},
                                  {row.vendorName.str()},
                                  {row.shownActivity.str()}});
        shown.selected = rows_.empty() ? 0 : 1;
        cl::ShadeRows(shown);
    }

    void toggle(int row) {
        DeactivationRow& candidate = rows_[std::size_t(row - 1)];
        candidate.tag = candidate.tag ? 0 : 1;
        list().row(row)[0].icon = candidate.tag ? kTaggedIcon : kUntaggedIcon;
    }

    void toggleHighlighted(bool moveDown) {
        Update();
        const int row = list().selected;
        if (row < 1 || row > int(rows_.size())) return;
        toggle(row);
        if (moveDown) window.pressKey(rt::keys::Down);
    }

    void tagAll(uint8_t tag) {
        Update();
        for (int row = 1; row <= int(rows_.size()); ++row)
            if (rows_[std::size_t(row - 1)].tag != tag) toggle(row);
    }

    // The calendar on the cutoff; the date's queued accept rebuilds the list
    // whether or not a date was chosen.
    void pickDate() {
        Update();
        window.post(rt::ev::Accepted, control("?Cutoff"));
        if (lookUp("?Calendar")) window.display(control("?Cutoff"));
        Reset();
    }

    // Every tagged vendor made inactive in one transaction, or none: a file
    // another user holds past the wait, or a write that fails, leaves every
    // vendor as it was. A vendor removed meanwhile is passed over; one that
    // cannot be read ends the window, the transaction taken back.
    void deactivate() {
        rt::SETCURSOR("wait");
        if (!rt::LOGOUT(kLockWaitSeconds, {APV})) {
            rt::SETCURSOR();
            rt::MESSAGE("The vendor file is in use by another user.|No vendor was deactivated; please try again.",
                        "Vendor File Busy", rt::Icon::Exclamation);
            return;
        }
        rt::WriteGroup writes;
        bool written = true;
        for (const DeactivationRow& row : rows_) {
            if (!row.tag) continue;
            APV.VendorID = row.vendorID;
            if (!RowFound(Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")))) continue;
            APV.Active = 0;
            if (Access.APVENDOR.TryUpdate() != 0) {
                written = false;
                break;
            }
        }
        if (written) written = writes.commit() == 0;
        const std::string error = rt::CLIP(rt::ERROR());
        written ? rt::COMMIT() : rt::ROLLBACK();
        rt::SETCURSOR();
        if (!written) {
            rt::MESSAGE(error + " Deactivating Vendors|No vendor was deactivated.", "Deactivate Vendors",
                        rt::Icon::Exclamation);
            return;
        }
        rt::MESSAGE("Vendors have been deactivated.", "Process Complete", "~tick.ico");
        SetResponse(cl::RequestCompleted);
    }

    rt::Date cutoff_ = 0;
    std::vector<DeactivationRow> rows_;
};

}  // namespace

}  // namespace vlmap

void DeactivateVendors() { GLOBALRESPONSE = vlmap::DeactivateWindow().Run(); }
