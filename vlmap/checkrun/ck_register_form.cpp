// UpdateAPCheckRegisterLimits: one check register format, added, changed,
// deleted or viewed as GLOBALREQUEST says (the format in the GLLIMITS
// buffer). A format locked by another user can be looked at and printed,
// not changed.

#include "vlmap/checkrun/ck_register_form.h"

#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "vlmap/checkrun/ck_register_formats.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/formats/period_label.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/vendors/services.h"

namespace vlmap::checkrun {

namespace {

using cl::Level;

constexpr const char* kHelpTopic =
    "html/AP_Check_Register_Listing.htm#ap_insert_or_change_an_ap_check_register_report_screen";
constexpr int kHistoryKey = 734;  // Ctrl+'

const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    auto range = [g](const char* from, const char* to, int y, const char* picture, int kind, const char* button,
                     const char* fromTip, const char* toTip) {
        std::vector<rt::ControlDecl> c;
        for (int i = 0; i < 2; ++i) {
            const std::string use = i == 0 ? from : to;
            const int x = i == 0 ? 16 : 186;
            c.push_back({.kind = Prompt, .use = use + ":Prompt", .text = i == 0 ? "From" : "To",
                         .at = {x, y, 20, 10}, .parent = g});
            c.push_back({.kind = static_cast<rt::ControlKind>(kind), .use = use, .at = {x + 22, y, 50, 10},
                         .picture = picture, .parent = g, .tip = i == 0 ? fromTip : toTip,
                         .alerts = {rt::keys::F2}});
            if (button)
                c.push_back({.kind = Button, .use = use + ":Lookup", .text = button, .at = {x + 74, y - 1, 12, 12},
                             .parent = g});
            c.push_back({.kind = String, .use = use + ":Name", .at = {x + 88, y, 80, 10}, .parent = g});
        }
        return c;
    };
    rt::WindowDecl decl{
        .title = "Update the GLLimits File",
        .procedure = "UpdateAPCheckRegisterLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 360, 300},
        .controls = {
            {.kind = Group, .use = "?Format", .at = {4, 4, 352, 268}},
            {.kind = Prompt, .use = "?ReportTitle:Prompt", .text = "Report Title", .at = {10, 10, 60, 10},
             .parent = g},
            {.kind = Entry, .use = "?GLL:ReportTitle", .at = {72, 10, 170, 10}, .picture = "@s40", .parent = g,
             .tip = "Assign a Title to This Set of Limits"},
            {.kind = Prompt, .use = "?UserID:Prompt", .text = "User", .at = {250, 10, 20, 10}, .parent = g},
            {.kind = DropList, .use = "?GLL:UserID", .at = {272, 10, 40, 10}, .picture = "@s10", .parent = g},
            {.kind = Check, .use = "?GLL:Locked", .text = "Lock", .at = {316, 10, 34, 10}, .parent = g},
            {.kind = Prompt, .use = "?AccountFrom:Prompt", .text = "Checking Account", .at = {10, 24, 60, 10},
             .parent = g},
            {.kind = Entry, .use = "?GLL:AccountFrom", .at = {72, 24, 50, 10}, .picture = "@s10", .parent = g,
             .alerts = {rt::keys::F2}},
            {.kind = Button, .use = "?GLL:AccountFrom:Lookup", .text = "...", .at = {124, 23, 12, 12}, .parent = g},
            {.kind = String, .use = "?AccountDescription", .at = {140, 24, 150, 10}, .picture = "@s35",
             .parent = g},
            {.kind = Check, .use = "?GLL:SelectedFP", .text = "Select Fiscal Periods:", .at = {10, 40, 100, 10},
             .parent = g},
            {.kind = Check, .use = "?GLL:SelectedDates", .text = "Select Dates:", .at = {10, 70, 100, 10},
             .parent = g},
            {.kind = Option, .use = "?GLL:SelectedRef", .text = "Vendors", .at = {10, 100, 340, 52}, .parent = g},
            {.kind = Radio, .use = "?GLL:SelectedRef:All", .text = "All", .at = {16, 110, 30, 10},
             .parent = "?GLL:SelectedRef", .value = "0"},
            {.kind = Radio, .use = "?GLL:SelectedRef:Range", .text = "Range", .at = {50, 110, 36, 10},
             .parent = "?GLL:SelectedRef", .value = "1"},
            {.kind = Radio, .use = "?GLL:SelectedRef:List", .text = "List", .at = {90, 110, 30, 10},
             .parent = "?GLL:SelectedRef", .value = "2"},
            {.kind = Button, .use = "?EditVendorList", .text = "Edit Vendor List", .at = {130, 108, 64, 14},
             .parent = g},
            {.kind = Button, .use = "?UserDefined", .text = "User Defined", .at = {200, 108, 60, 14}, .parent = g},
            {.kind = Check, .use = "?GLL:SelectedChecks", .text = "Select Check Numbers:", .at = {10, 160, 100, 10},
             .parent = g},
            {.kind = Option, .use = "?GLL:Orientation", .text = "Orientation", .at = {10, 190, 160, 24},
             .parent = g},
            {.kind = Radio, .use = "?GLL:Orientation:Portrait", .text = "Portrait", .at = {16, 200, 50, 10},
             .parent = "?GLL:Orientation", .value = "P"},
            {.kind = Radio, .use = "?GLL:Orientation:Landscape", .text = "Landscape", .at = {70, 200, 50, 10},
             .parent = "?GLL:Orientation", .value = "L"},
            {.kind = Group, .use = "?Options", .text = "Options", .at = {180, 190, 170, 24}, .parent = g},
            {.kind = Check, .use = "?GLL:ColorBars", .text = "Readability Bars", .at = {186, 200, 80, 10},
             .parent = g},
            {.kind = Button, .use = "?BarSample", .at = {270, 199, 30, 12}, .parent = g, .tip = "Bar Colour"},
            {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 250, 60, 14}, .parent = g},
            {.kind = Button, .use = "?SaveAndPrint", .text = "Save and &Print", .at = {90, 278, 60, 14}},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {160, 278, 46, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {210, 278, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {260, 278, 46, 14}},
        }};
    for (auto part : {range("?GLL:FPFrom", "?GLL:FPTo", 54, "@n4b", int(Spin), "...", "", ""),
                      range("?GLL:DateFrom", "?GLL:DateTo", 84, "@d1b", int(Entry), "...", "First Date in Range",
                            "Last Date in Range"),
                      range("?GLL:RefFrom", "?GLL:RefTo", 126, "@n8b", int(Entry), "...", "", ""),
                      range("?GLL:CheckFrom", "?GLL:CheckTo", 174, "@s12", int(Entry), nullptr,
                            "First Check Number in Range", "Last Check Number in Range")})
        decl.controls.insert(decl.controls.end() - 5, part.begin(), part.end());
    return decl;
}();

std::string vendorName(uint32_t vendor) {
    return vendor != 0 && VendorOnFile(vendor) ? rt::CLIP(APV.VendorName.str()) : std::string();
}

bool selectWith(void (*lookup)()) {
    GLOBALREQUEST = cl::SelectRecord;
    lookup();
    return GLOBALRESPONSE == cl::RequestCompleted;
}

class RegisterForm : public FormatForm {
public:
    RegisterForm()
        : FormatForm(kFormWindow, {.enterAsTab = true,
                                     .enterTabExcluded = {"?OK"},
                                     .toolbar = false,
                                     .helpTopic = kHelpTopic,
                                     .autoEntry = {"?GLL:ReportTitle", "?GLL:AccountFrom", "?GLL:CheckFrom",
                                                   "?GLL:CheckTo"},
                                     .editMenu = true},
                     RegisterFamily()) {
        for (cl::FileManager* file : {&Access.APVENDOR, &Access.GLFISCAL, &Access.GLLIMITS, &Access.SYSTEMS,
                                      &Access.USERFILE, &Access.GLMASTER, &Access.LIMLIST})
            files.Add(*file);
    }

    // A new format: the register's, owned by the signed-on user, with the
    // company's checking account and the default bars, and empty lists.
    // Without the company record the add goes on after saying so.
    void PrimeFields() override {
        ClearLeftoverLists(formats, GLL.LimitID);
        if (!SetFormatDefaults()) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Accesing Systems");
        WindowManager::PrimeFields();
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::NewSelection) takeSpin(e.control);
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        const std::string title = rt::CLIP(GLL.ReportTitle.str());
        window.title = OriginalRequest == cl::DeleteRecord
                           ? kFormWindow.title + "  (" + title + ")"
                           : FormTitle("Adding an AP Check Register Report", "Changing an AP Check Register Report",
                                       title);
        BindFields(window, GLL);
        window.bind("?AccountDescription", accountDescription_);
        window.bind("?GLL:FPFrom:Name", fromPeriod_);
        window.bind("?GLL:FPTo:Name", toPeriod_);
        window.bind("?GLL:RefFrom:Name", fromVendor_);
        window.bind("?GLL:RefTo:Name", toVendor_);
        return PrimeForm(*this, window, {.file = &Access.GLLIMITS,
                          .historyKey = kHistoryKey,
                          .historyFields = {"?GLL:ReportTitle", "?GLL:UserID", "?GLL:Locked", "?GLL:AccountFrom",
                                            "?GLL:SelectedFP", "?GLL:FPFrom", "?GLL:FPTo", "?GLL:SelectedDates",
                                            "?GLL:DateFrom", "?GLL:DateTo", "?GLL:SelectedRef", "?GLL:RefFrom",
                                            "?GLL:RefTo", "?GLL:SelectedChecks", "?GLL:CheckFrom", "?GLL:CheckTo",
                                            "?GLL:Orientation", "?GLL:ColorBars"}});
    }

    void WindowOpened() override {
        FillUsers("?GLL:UserID");
        describeAccount();
        if (OriginalRequest == cl::ChangeRecord) {
            fromPeriod_ = PeriodLabel(GLL.FPFrom.value().toInt());
            toPeriod_ = PeriodLabel(GLL.FPTo.value().toInt());
        }
        setPeriodRange();
        if (GLL.Orientation.empty()) GLL.Orientation = "P";
        if (GLL.BarColor == 0) GLL.BarColor = kDefaultBarColour;
        if (GLL.UserID.empty()) GLL.UserID = USERID().str();
        ShowBarColour("?BarSample");
        showVendorGroup();
        enableRanges();
        // Another user's locked format: looked at and printed, not changed.
        if (LockedByAnother()) window.control("?Format").disabled = true;
    }

    void Ready() override { window.display(); }

    std::vector<Lookup> Lookups() override {
        std::vector<Lookup> rows = FormatForm::Lookups();
        OfferCalendar(rows, "?GLL:DateFrom", GLL.DateFrom);
        OfferCalendar(rows, "?GLL:DateTo", GLL.DateTo);
        return rows;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?GLL:AccountFrom", [this] { return checkAccount(); }},
                {"?GLL:AccountFrom:Lookup", [this] { lookUpAccount(); }, Needs::Change},
                {"?GLL:FPFrom", [this] { fromPeriod_ = PeriodLabel(GLL.FPFrom.value().toInt()); }},
                {"?GLL:FPTo", [this] { toPeriod_ = PeriodLabel(GLL.FPTo.value().toInt()); }},
                {"?GLL:FPFrom:Lookup", [this] { lookUpPeriod(GLL.FPFrom, "?GLL:FPFrom"); }, Needs::Change},
                {"?GLL:FPTo:Lookup", [this] { lookUpPeriod(GLL.FPTo, "?GLL:FPTo"); }, Needs::Change},
                {"?GLL:SelectedFP", [this] { enableRanges(); }},
                {"?GLL:SelectedDates", [this] { enableRanges(); }},
                {"?GLL:SelectedChecks", [this] { enableRanges(); }},
                {"?GLL:SelectedRef", [this] { chooseVendors(); }},
                {"?GLL:RefFrom", [this] { return checkVendor(GLL.RefFrom, fromVendor_, "?GLL:RefFrom"); }},
                {"?GLL:RefTo", [this] { return checkVendor(GLL.RefTo, toVendor_, "?GLL:RefTo"); }},
                {"?GLL:RefFrom:Lookup", [this] { lookUpVendor(GLL.RefFrom, fromVendor_); }, Needs::Change},
                {"?GLL:RefTo:Lookup", [this] { lookUpVendor(GLL.RefTo, toVendor_); }, Needs::Change},
                {"?EditVendorList", [this] { Update(), EditFormatList(formats, "VendorID"); }, Needs::Change},
                {"?UserDefined", [this] { Update(), EditFormatConditions(formats, "APVendorUD"); }, Needs::Change},
                {"?BarSample", [this] { ChooseBarColour("?BarSample"); }, Needs::Change},
                {"?LoadDefaults", [this] { loadDefaults(); }, Needs::Change},
                {"?SaveAndPrint", [this] { SaveAndPrint(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    // The description of the first account at or after the one entered.
    void describeAccount() {
        GLM.CLEAR();
        GLM.Account = GLL.AccountFrom;
        const rt::KeyRef key = GLM.key("KEYACCOUNT");
        accountDescription_ = "";
        if (GLM.SET(key, key) == 0 && GLM.NEXT() == 0) accountDescription_ = rt::CLIP(GLM.Description.str());
        window.display(control("?AccountDescription"));
    }

    void setPeriodRange() {
        int first = 0, last = 0;
        GLF.CLEAR();
        if (GLF.SET() == 0 && GLF.NEXT() == 0) first = GLF.FiscalPeriod;
        if (GLF.SET() == 0 && GLF.PREVIOUS() == 0) last = GLF.FiscalPeriod;
        for (const char* use : {"?GLL:FPFrom", "?GLL:FPTo"}) window.control(use).range = {first, last};
    }

    Level checkAccount() {
        if (window.inAcceptAll() || GLL.AccountFrom.empty() || ViewOnly()) return Level::Benign;
        GLM.CLEAR();
        GLM.Account = GLL.AccountFrom;
        if (GLM.GET(GLM.key("KEYACCOUNT")) != 0) {
            if (!selectWith(BROWSEGLMASTER)) {
                window.select(control("?GLL:AccountFrom"));
                return Level::Notify;
            }
            GLL.AccountFrom = GLM.Account;
        }
        describeAccount();
        window.display(control("?GLL:AccountFrom"));
        return Level::Benign;
    }

    void lookUpAccount() {
        GLM.CLEAR();
        GLM.Account = GLL.AccountFrom;
        if (selectWith(BROWSEGLMASTER)) GLL.AccountFrom = GLM.Account;
        describeAccount();
        window.display(control("?GLL:AccountFrom"));
    }

    void takeSpin(int control) {
        if (control == this->control("?GLL:FPFrom") || control == this->control("?GLL:FPTo")) {
            window.update(control);
            fromPeriod_ = PeriodLabel(GLL.FPFrom.value().toInt());
            toPeriod_ = PeriodLabel(GLL.FPTo.value().toInt());
            window.display(this->control("?GLL:FPFrom:Name"));
            window.display(this->control("?GLL:FPTo:Name"));
        }
    }

    void lookUpPeriod(rt::Dec<5, 0>& period, const char* use) {
        GLF.CLEAR();
        GLF.FiscalPeriod = static_cast<uint16_t>(period.value().toInt());
        if (!selectWith(BROWSEGLFISCAL)) return;
        period = rt::Decimal(GLF.FiscalPeriod);
        window.display(control(use));
        window.post(rt::ev::Accepted, control(use));
    }

    void enableRanges() {
        auto enable = [this](bool on, std::initializer_list<const char*> fields) {
            for (const char* field : fields)
                for (const char* part : {":Prompt", "", ":Lookup", ":Name"}) {
                    const std::string use = std::string(field) + part;
                    if (rt::Control* c = window.find(use)) c->disabled = !on;
                }
        };
        enable(GLL.SelectedFP == 1, {"?GLL:FPFrom", "?GLL:FPTo"});
        enable(GLL.SelectedDates == 1, {"?GLL:DateFrom", "?GLL:DateTo"});
        enable(GLL.SelectedChecks == 1, {"?GLL:CheckFrom", "?GLL:CheckTo"});
    }

    // All hides the range and the list button, Range shows the range, List the list button.
    void showVendorGroup() {
        for (const char* field : {"?GLL:RefFrom", "?GLL:RefTo"})
            for (const char* part : {":Prompt", "", ":Lookup", ":Name"})
                window.control(std::string(field) + part).hidden = GLL.SelectedRef != 1;
        window.control("?EditVendorList").hidden = GLL.SelectedRef != 2;
        if (GLL.SelectedRef == 1) {
            fromVendor_ = vendorName(GLL.RefFrom);
            toVendor_ = vendorName(GLL.RefTo);
        }
        window.display();
    }

    void chooseVendors() {
        if (GLL.SelectedRef != 1) fromVendor_ = toVendor_ = "";
        showVendorGroup();
    }

    Level checkVendor(uint32_t& vendor, rt::Text<50>& name, const char* use) {
        if (window.inAcceptAll() || vendor == 0 || ViewOnly()) return Level::Benign;
        name = vendorName(vendor);
        if (name.str().empty()) {
            if (!ChooseVendor(vendor)) {
                window.select(control(use));
                return Level::Notify;
            }
            name = rt::CLIP(APV.VendorName.str());
        }
        window.display();
        return Level::Benign;
    }

    void lookUpVendor(uint32_t& vendor, rt::Text<50>& name) {
        ChooseVendor(vendor);
        name = vendorName(vendor);
        window.display();
    }

    void loadDefaults() {
        if (!ConfirmLoadDefaults()) return;
        const uint32_t number = GLL.LimitID;
        const std::string title(rt::cutChars(GLL.ReportTitle.str(), 32));
        GLL.CLEAR();
        GLL.LimitID = number;
        GLL.ReportTitle = title;
        SetFormatDefaults();
        describeAccount();
        fromPeriod_ = toPeriod_ = "";
        fromVendor_ = toVendor_ = "";
        ShowBarColour("?BarSample");
        showVendorGroup();
        enableRanges();
        window.display();
    }

    rt::Text<35> accountDescription_;
    rt::Text<20> fromPeriod_, toPeriod_;
    rt::Text<50> fromVendor_, toVendor_;
};

}  // namespace

}  // namespace vlmap::checkrun

void UpdateAPCheckRegisterLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::checkrun::RegisterForm().Run()); }
