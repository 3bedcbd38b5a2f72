// BrowseAPVoid: the checks awaiting their void, and their posting.

#include "vlmap/frame/row_reads.h"
#include "vlmap/voids/browse_ap_void.h"

#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"
#include "suite/misc/viewers.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/voids/batch_dialogs.h"
#include "vlmap/voids/update_ap_void.h"
#include "vlmap/voids/void_launch.h"
#include "vlmap/voids/void_queue.h"

namespace vlmap {

namespace {

using cl::Level;

const rt::WindowDecl kVoidsWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    const std::string group = "?VoidGroup";
    return rt::WindowDecl{
        .title = "Automatic Check Voiding",
        .procedure = "BrowseAPVoid",
        .icon = "Ap.ico",
        .help = "BrowseAPVoid",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 360, 220},
        .alerts = {rt::keys::Insert},
        .controls = {
            {.kind = Group, .use = group, .text = "Void Checks", .at = {4, 4, 352, 180}},
            {.kind = List, .use = "?Browse:1", .at = {8, 14, 344, 150}, .parent = group, .tip = "List of Void Checks",
             .columns = {{.header = "Check #", .width = 64, .picture = "@s15", .flags = Colours},
                         {.header = "Vend ID", .width = 34, .align = Align::Right, .picture = "@n_6",
                          .flags = Colours},
                         {.header = "Name", .width = 160, .picture = "@s60", .flags = Colours | Resizable},
                         {.header = "Net Amount", .width = 70, .align = Align::Right, .picture = "@n-21.2",
                          .flags = Colours}}},
            {.kind = Button, .use = "?SENDTO", .at = {8, 168, 14, 12}, .parent = group,
             .tip = "Send List Contents To...", .icon = "sendto.ico"},
            {.kind = Button, .use = "?POST", .text = "Post Voided Checks", .at = {8, 190, 80, 14}},
            {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {130, 168, 40, 12}, .parent = group,
             .tip = "Add a Void Check"},
            {.kind = Button, .use = "?Change", .text = "&Change", .at = {172, 168, 40, 12}, .parent = group,
             .tip = "Change a Highlighted Void Check"},
            {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {214, 168, 40, 12}, .parent = group,
             .tip = "Delete a Highlighted Void Check"},
            {.kind = Button, .use = "?BACKUP", .at = {92, 190, 16, 14}, .tip = "Back Up Data Files",
             .icon = "backup.ico"},
            {.kind = Button, .use = "?TRAINING", .at = {112, 190, 16, 14}, .tip = "Play training video",
             .icon = "training.ico"},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {262, 190, 44, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {310, 190, 44, 14}},
        }};
}();

// Every second row of a fetched page shaded.
class VoidList : public HeaderSortedBrowse {
public:
    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(List());
    }
};

// Every void awaiting posting, read aside.
std::vector<APVOIDRecord> waitingVoids() {
    std::vector<APVOIDRecord> rows;
    rt::File<APVOIDRecord> voids(APVOIDDeclaration(), "APVOIDWAITING", "APVW");
    if (voids.OPEN() != 0) return rows;
    voids.CLEAR();
    const rt::KeyRef key = voids.key("KEYPOSTED");
    if (voids.SET(key, key) == 0)
        while (RowRead(voids.NEXT()) && voids.Posted == 0) rows.push_back(voids.record());
    voids.CLOSE();
    return rows;
}

class VoidsWindow : public ModuleBrowseWindow {
public:
    VoidsWindow()
        : ModuleBrowseWindow(kVoidsWindow, {.helpTopic = "html/AP_Check_Voiding.htm"}, browse_,
                             {.list = "?Browse:1", .file = &Relate.APVOID,
                              .columnFields = {"APVD:CheckNumber", "APVD:VendorID", "APV:VendorName",
                                               "APVD:NetAmount"},
                              .sendTo = "?SENDTO",
                              .form = {UpdateAPVoid}}) {
        files.Add(Access.APVOID);
        files.Add(Access.APVENDOR);
        files.Add(Access.NETUSER);
        files.Add(Access.USERFILE);
    }

protected:
    Level SetUp() override {
        browse_.SetUpdateControls(control("?Insert"), control("?Change"), control("?Delete"));
        browse_.AddSortOrder(APVD.key("KEYPOSTED"));
        browse_.AddRange(APVD.Posted, rt::FilterValue(rt::Decimal(0)));
        browse_.AddJoin(APV, APV.key("KEYVENDORID"), {"APVD:VendorID"});
        browse_.AddField(APVD.CheckNumber, 1);
        browse_.AddField(APVD.VendorID, 2);
        browse_.AddField(APV.VendorName, 3);
        browse_.AddField(APVD.NetAmount, 4);
        browse_.AddField(APVD.RecordID, 0);
        browse_.AddField(APVD.Posted, 0);
        browse_.AddField(APV.VendorID, 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        toolbar.AddTarget({.list = list(), .insert = control("?Insert"), .change = control("?Change"),
                           .remove = control("?Delete")});
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Insert", [this] { fillVoidQueue(); }, Needs::Change},
                {"?Change", [this] { fillVoidQueue(); }, Needs::Change},
                {"?Delete", Needs::Change},
                {"?POST", [this] { post(); }, Needs::Change},
                {"?BACKUP", [this] { backUp(); }},
                {"?TRAINING", [] { PLAYTRAINING("APCkVoid"); }},
                {"?SENDTO", [this] { sendList("Unposted AP Check Voids"); }},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { closeBrowse(); }}};
    }

    void TakeAlertKey(int key) override {
        if (key == rt::keys::Insert && MayChange()) window.post(rt::ev::Accepted, control("?Insert"));
    }

private:
    // Every check awaiting its void, so that the form offers none of them
    // again (the whole file, not only the rows of the page shown).
    static void fillVoidQueue() {
        std::vector<VoidQueueEntry> entries;
        for (const APVOIDRecord& row : waitingVoids())
            entries.push_back(
                {row.VendorID, row.CheckNumber.str(), row.CheckingAccount.str(), row.PaymentID, row.JournalNo});
        SetVoidQueue(std::move(entries));
    }

    void backUp() {
        Update();
        PREPOSTBACKUP();
        Reset(true);
    }

    void post() {
        if (browse_.Records() == 0) return;
        Update();
        bool toBatch = false;
        for (const APVOIDRecord& row : waitingVoids()) toBatch = toBatch || row.VoidMethod == "B";
        if (!PostCheckVoids(toBatch)) return;
        Reset(true);
        if (toBatch) BrowseAPBatch();
    }

    VoidList browse_;
};

}  // namespace

}  // namespace vlmap

void BrowseAPVoid() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::VoidsWindow().Run()); }
