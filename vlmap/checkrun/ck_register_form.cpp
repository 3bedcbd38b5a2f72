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
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/period_label.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/vendors/form_services.h"
#include "vlmap/vendors/services.h"

namespace vlmap::checkrun {

namespace {

using cl::Level;

constexpr const char* kHelpTopic =
    "html/AP_Check_Register_Listing.htm#ap_insert_or_change_an_ap_check_register_report_screen";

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
            FormRadio("?GLL:SelectedRef", "All", 16, 110, "0"),
            FormRadio("?GLL:SelectedRef", "Range", 50, 110, "1"),
            FormRadio("?GLL:SelectedRef", "List", 90, 110, "2"),
            {.kind = Button, .use = "?EditVendorList", .text = "Edit Vendor List", .at = {130, 108, 64, 14},
             .parent = g},
            {.kind = Button, .use = "?UserDefined", .text = "User Defined", .at = {200, 108, 60, 14}, .parent = g},
            {.kind = Check, .use = "?GLL:SelectedChecks", .text = "Select Check Numbers:", .at = {10, 160, 100, 10},
             .parent = g},
            {.kind = Option, .use = "?GLL:Orientation", .text = "Orientation", .at = {10, 190, 160, 24},
             .parent = g},
            FormRadio("?GLL:Orientation", "Portrait", 16, 200, "P"),
            FormRadio("?GLL:Orientation", "Landscape", 70, 200, "L"),
            {.kind = Group, .use = "?Options", .text = "Options", .at = {180, 190, 170, 24}, .parent = g},
            {.kind = Check, .use = "?GLL:ColorBars", .text = "Readability Bars", .at = {186, 200, 80, 10},
             .parent = g},
            {.kind = Button, .use = "?BarSample", .at = {270, 199, 30, 12}, .parent = g, .tip = "Bar Colour"},
            {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 250, 60, 14}, .parent = g},
        }};
    for (const rt::ControlDecl& button : FormButtons(278, 90)) decl.controls.push_back(button);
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

// The register's differences from the other range forms: the checking
// account with its description, the fiscal periods with theirs, the vendor
// range shown (not enabled) by its choice with the vendors' names, a
// message when the company record cannot be read for a new format, no
// letter case kept for the title, and "Load Defaults" keeping 32 characters
// of the title and leaving the orientation blank.
class RegisterForm : public RangeForm {
public:
    RegisterForm()
        : RangeForm(kFormWindow,
                    {.enterAsTab = true,
                     .enterTabExcluded = {"?OK"},
                     .toolbar = false,
                     .helpTopic = kHelpTopic,
                     .autoEntry = {"?GLL:ReportTitle", "?GLL:AccountFrom", "?GLL:CheckFrom", "?GLL:CheckTo"},
                     .editMenu = true},
                    RegisterFamily(), FormVendorServices()) {
        for (cl::FileManager* file : {&Access.APVENDOR, &Access.GLFISCAL, &Access.GLLIMITS, &Access.SYSTEMS,
                                      &Access.USERFILE, &Access.GLMASTER, &Access.LIMLIST})
            files.Add(*file);
        defaultsKeepTitle = 32;
        defaultsPortrait = false;
        titleCase = false;
    }

    // A new format without the company record: the add goes on after saying so.
    void PrimeFields() override {
        RangeForm::PrimeFields();
        if (!companyRead_) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Accesing Systems");
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::NewSelection) takeSpin(e.control);
        return RangeForm::TakeFieldEvent();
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
        return SetUpReportForm({"?GLL:ReportTitle", "?GLL:UserID", "?GLL:Locked", "?GLL:AccountFrom",
                                "?GLL:SelectedFP", "?GLL:FPFrom", "?GLL:FPTo", "?GLL:SelectedDates", "?GLL:DateFrom",
                                "?GLL:DateTo", "?GLL:SelectedRef", "?GLL:RefFrom", "?GLL:RefTo",
                                "?GLL:SelectedChecks", "?GLL:CheckFrom", "?GLL:CheckTo", "?GLL:Orientation",
                                "?GLL:ColorBars"});
    }

    // The report, its owner, the bar colour and the company's checking account.
    void SetDefaults() override { companyRead_ = SetFormatDefaults(); }

    void WindowOpened() override {
        describeAccount();
        if (OriginalRequest == cl::ChangeRecord) {
            fromPeriod_ = PeriodLabel(GLL.FPFrom.value().toInt());
            toPeriod_ = PeriodLabel(GLL.FPTo.value().toInt());
        }
        LimitToPeriodsOnFile({"?GLL:FPFrom", "?GLL:FPTo"});
        RangeForm::WindowOpened();
    }

    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> handlers{
            {"?GLL:AccountFrom", [this] { return checkAccount(); }},
            {"?GLL:AccountFrom:Lookup", [this] { lookUpAccount(); }, Needs::Change},
            {"?GLL:FPFrom", [this] { fromPeriod_ = PeriodLabel(GLL.FPFrom.value().toInt()); }},
            {"?GLL:FPTo", [this] { toPeriod_ = PeriodLabel(GLL.FPTo.value().toInt()); }},
            {"?GLL:FPFrom:Lookup", [this] { lookUpPeriod(GLL.FPFrom, "?GLL:FPFrom"); }, Needs::Change},
            {"?GLL:FPTo:Lookup", [this] { lookUpPeriod(GLL.FPTo, "?GLL:FPTo"); }, Needs::Change},
            {"?GLL:SelectedFP", [this] { ShowChoices(); }},
            {"?GLL:SelectedChecks", [this] { ShowChoices(); }},
            {"?GLL:SelectedRef", [this] { chooseVendors(); }},
            {"?GLL:RefFrom", [this] { return acceptVendor(GLL.RefFrom, fromVendor_); }},
            {"?GLL:RefTo", [this] { return acceptVendor(GLL.RefTo, toVendor_); }},
            {"?GLL:RefFrom:Lookup", [this] { lookUpVendor(GLL.RefFrom, fromVendor_); }, Needs::Change},
            {"?GLL:RefTo:Lookup", [this] { lookUpVendor(GLL.RefTo, toVendor_); }, Needs::Change},
            {"?EditVendorList", [this] { EditList("VendorID"); }, Needs::Change},
            {"?UserDefined", [this] { EditConditions("APVendorUD"); }, Needs::Change}};
        for (auto part : {DateHandlers(), FormHandlers()}) handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // The three selections open their ranges; All hides the vendor range and
    // the list button, Range shows the range with the vendors' names, List
    // the list button.
    void ShowChoices() override {
        ShowChoice(GLL.SelectedRef, "?GLL:RefFrom", "?GLL:RefTo", "?EditVendorList");
        if (GLL.SelectedRef == 1) {
            fromVendor_ = vendorName(GLL.RefFrom);
            toVendor_ = vendorName(GLL.RefTo);
        }
        EnableRange(GLL.SelectedFP == 1, "?GLL:FPFrom", "?GLL:FPTo");
        EnableRange(GLL.SelectedDates == 1, "?GLL:DateFrom", "?GLL:DateTo");
        EnableRange(GLL.SelectedChecks == 1, "?GLL:CheckFrom", "?GLL:CheckTo");
        window.display();
    }

    bool LoadDefaults() override {
        if (!RangeForm::LoadDefaults()) return false;
        describeAccount();
        fromPeriod_ = toPeriod_ = "";
        fromVendor_ = toVendor_ = "";
        window.display();
        return true;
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

    Level checkAccount() {
        if (window.inAcceptAll() || GLL.AccountFrom.empty() || ViewOnly()) return Level::Benign;
        if (!AccountOfKind(GLL.AccountFrom.str(), AccountKind::Checking)) {
            if (!selectAccount()) {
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
        if (selectAccount()) GLL.AccountFrom = GLM.Account;
        describeAccount();
        window.display(control("?GLL:AccountFrom"));
    }

    static bool selectAccount() {
        AskForAccounts(AccountKind::Checking);
        GLOBALREQUEST = cl::SelectRecord;
        BROWSEGLMASTER();
        return GLOBALRESPONSE == cl::RequestCompleted;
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

    // A period chosen is accepted, so its description follows.
    void lookUpPeriod(rt::Dec<5, 0>& period, const char* use) {
        const std::optional<int> chosen = ChoosePeriod(period.value().toInt());
        if (!chosen) return;
        period = rt::Decimal(*chosen);
        window.display(control(use));
        window.post(rt::ev::Accepted, control(use));
    }

    void chooseVendors() {
        if (GLL.SelectedRef != 1) fromVendor_ = toVendor_ = "";
        ShowChoices();
    }

    // A vendor is checked as on the other forms, but not while the form
    // only views; its name shows beside it.
    Level acceptVendor(uint32_t& vendor, rt::Text<50>& name) {
        if (window.inAcceptAll() || ViewOnly()) return Level::Benign;
        const Level level = AcceptVendor(vendor);
        name = vendorName(vendor);
        window.display();
        return level;
    }

    void lookUpVendor(uint32_t& vendor, rt::Text<50>& name) {
        LookUpVendor(vendor);
        name = vendorName(vendor);
        window.display();
    }

    bool companyRead_ = true;
    rt::Text<35> accountDescription_;
    rt::Text<20> fromPeriod_, toPeriod_;
    rt::Text<50> fromVendor_, toVendor_;
};

}  // namespace

}  // namespace vlmap::checkrun

void UpdateAPCheckRegisterLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::checkrun::RegisterForm().Run()); }
