// BrowseAPCheckRegisterLimits: the check register's formats, added, changed,
// deleted, filed under the user's favourite reports and printed. Opened from
// the favourites (GLOBALREPORTLIMIT a format's number) it lists that format
// alone and offers no insert, delete or favourite.

#include "vlmap/checkrun/ck_register_browse.h"

#include "classlib/browse_shading.h"
#include "classlib/locator.h"
#include "runtime/store/errors.h"
#include "runtime/store/filter_text.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"
#include "vlmap/checkrun/ck_register_form.h"
#include "vlmap/checkrun/ck_register_formats.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/print_menu.h"

namespace vlmap::checkrun {

namespace {

using cl::Level;

constexpr const char* kHelpTopic = "html/AP_Check_Register_Listing.htm";
constexpr const char* kFavouriteCategory = "A/P Check Register";
constexpr int kFormatForm = 1;

const rt::WindowDecl kListingWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Accounts Payable Check Register Listing",
        .procedure = "BrowseAPCheckRegisterLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 245, 205},
        .controls = {
            {.kind = List, .use = "?Browse:1", .at = {8, 8, 229, 150}, .tip = "Check Register Listings",
             .columns = {{.header = "Report Title", .width = 126, .picture = "@s40", .flags = Colours | Resizable},
                         {.header = "User ID", .width = 44, .picture = "@s10", .flags = Colours | Resizable},
                         {.header = "Modify Date", .width = 57, .align = Align::Right, .picture = "@d1b",
                          .flags = Colours}}},
            {.kind = Button, .use = "?Insert:2", .text = "&Insert", .at = {8, 164, 45, 14},
             .tip = "Add a Check Register"},
            {.kind = Button, .use = "?Change:2", .text = "&Change", .at = {56, 164, 45, 14},
             .tip = "Change Highlighted Check Register"},
            {.kind = Button, .use = "?Delete:2", .text = "&Delete", .at = {104, 164, 45, 14},
             .tip = "Delete Highlighted Check Register"},
            {.kind = Button, .use = "?Favorite", .at = {152, 164, 16, 14}, .tip = "Add to Favorite Reports",
             .icon = "Fave.ico"},
            {.kind = Button, .use = "?Print", .text = "&Print", .at = {8, 184, 45, 14},
             .alerts = {rt::keys::MouseRight}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {144, 184, 45, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {192, 184, 45, 14}},
        }};
}();

// Odd rows on the default background, even rows on the button face.
class FormatBrowse : public HeaderSortedBrowse {
public:
    using HeaderSortedBrowse::HeaderSortedBrowse;

    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        rt::ListBox& list = Window().control(ListControl()).list();
        for (int row = 1; row <= list.rowCount(); ++row)
            for (rt::ListCell& cell : list.row(row)) cell.bg = row % 2 == 0 ? rt::kButtonFace : rt::kNoColour;
    }
};

class ListingWindow : public ModuleBrowseWindow {
public:
    ListingWindow()
        : ModuleBrowseWindow(kListingWindow, {.helpTopic = kHelpTopic}, browse,
                             {.list = "?Browse:1", .file = &Relate.GLLIMITS,
                              .columnFields = {"GLL:ReportTitle", "GLL:UserID", "GLL:ModifyDate"}}) {
        files.Add(Access.GLLIMITS);
        files.Add(Access.MEMLIMIT);
        files.Add(Access.LIMLIST);
    }

    using WindowManager::Run;
    int Run(int number, int request) override {
        if (int answer = WindowManager::Run(number, request)) return answer;
        GLOBALREQUEST = static_cast<uint8_t>(request);
        UpdateAPCheckRegisterLimits();
        return GLOBALRESPONSE;
    }

    // A right click on Print offers preview or a direct print.
    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::MouseRight && e.control == control("?Print"))
            printMenu();
        return ModuleBrowseWindow::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        favourite_ = GLOBALREPORTLIMIT;
        rt::BIND("GlobalReportLimit", favourite_);
        browse.AskProcedure = kFormatForm;
        browse.SetUpdateControls(control("?Insert:2"), control("?Change:2"), control("?Delete:2"));
        browse.AddSortOrder(GLL.key("KEYREPORT"));
        browse.AppendOrder("+GLL:ReportTitle");
        locator.Init(0, "GLL:ReportTitle");
        browse.AddLocator(locator);
        std::string filter = "GLL:Report = " + rt::filterText(kCheckRegisterReport);
        if (favourite_ != 0) filter += " AND (GLL:LimitID=GlobalReportLimit)";
        browse.SetFilter(filter);
        browse.AddField(GLL.ReportTitle, 1);
        browse.AddField(GLL.UserID, 2);
        browse.AddField(GLL.ModifyDate, 3);
        browse.AddField(GLL.LimitID, 0);
        browse.AddField(GLL.Locked, 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        if (favourite_ != 0)
            for (const char* use : {"?Insert:2", "?Delete:2", "?Favorite"}) window.control(use).hidden = true;
        toolbar.AddTarget({.list = list(), .insert = control("?Insert:2"), .change = control("?Change:2"),
                           .remove = control("?Delete:2")});
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Insert:2", Needs::Change},
                {"?Change:2", Needs::Change},
                {"?Delete:2", [this] { return refuseLockedDelete(); }, Needs::Change},
                {"?Favorite", [this] { addFavourite(); }},
                {"?Print", [this] { print(); }},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { closeBrowse(); }}};
    }

private:
    void printMenu() {
        if (AskPrintDestination()) window.post(rt::ev::Accepted, control("?Print"));
    }

    bool highlighted() { return browse.Records() > 0 && browse.UpdateViewRecord() == Level::Benign; }

    Level refuseLockedDelete() {
        if (!highlighted() || !LockedByAnother()) return Level::Benign;
        rt::MESSAGE("This report is locked and can only be modified or deleted by user " + rt::CLIP(GLL.UserID.str()) +
                        ".",
                    "Report Cannot Be Deleted", rt::Icon::Exclamation);
        return Level::Notify;
    }

    void addFavourite() {
        if (!highlighted()) return;
        const uint32_t format = GLL.LimitID;
        ML.CLEAR();
        if (ML.SET() == 0)
            while (ML.NEXT() == 0)
                if (ML.LimitID == format && ML.LimitFile == kLimitsFile && ML.UserID == USERID().str()) {
                    rt::BEEP(rt::Icon::Exclamation);
                    rt::MESSAGE("This report has already been added to your Favorite Report list.",
                                "Report Already Added", rt::Icon::Exclamation);
                    return;
                }
        ML.CLEAR();
        if (ML.primeAutoNumber() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing MemLimit");
            return;
        }
        ML.LimitID = format;
        ML.UserID = USERID().str();
        ML.LimitFile = kLimitsFile;
        ML.ReportName = kFavouriteCategory;
        ML.ReportTitle = GLL.ReportTitle;
        if (ML.ADD() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting MemLimit");
            ML.releaseAutoNumber();
            return;
        }
        rt::MESSAGE("This report has now been added to your Favorite Report list", "Report Added");
    }

    void print() {
        if (!highlighted()) {
            rt::MESSAGE("This report cannot be printed without first creating |a 'Report Format' with the desired "
                        "report limits.|Press the Insert button to create a report format.",
                        "No Report Format Selected", rt::Icon::Exclamation);
            return;
        }
        uint32_t format = GLL.LimitID;
        if (format == 0) {
            const std::string position = GLL.POSITION();
            format = DrawFormatNumber();
            if (format == 0 || !StoreFormatNumber(position, format)) return;
        }
        PrintRegisterFormat(format);
        browse.ResetFromFile();
    }

    uint32_t favourite_ = 0;
    cl::StepLocatorClass locator;
    FormatBrowse browse{locator};
};

}  // namespace

}  // namespace vlmap::checkrun

void BrowseAPCheckRegisterLimits() {
    GLOBALRESPONSE = static_cast<uint8_t>(vlmap::checkrun::ListingWindow().Run());
}
