// UpdateAPDetail: one distribution line of an unposted trade invoice.

#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/invoices/update_ap_detail.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "classlib/record_copy.h"
#include "runtime/picture.h"
#include "runtime/store/bind.h"
#include "runtime/store/view.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/eq/lookups.h"
#include "suite/gl/lookups.h"
#include "suite/in/lookups.h"
#include "suite/jc/job_picker.h"
#include "suite/jc/lookups.h"
#include "suite/misc/field_editors.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/number_limits.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/invoices/detail_rules.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/invoice_lookups.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/invoices/serial_register.h"
#include "vlmap/invoices/update_ap_detail_window.h"

namespace vlmap {
namespace {

using cl::Level;

constexpr int kHistoryKey = 704;  // Ctrl + grave accent
// The numeric keypad: 1 to 9 are 97 to 105, the decimal point 110.
constexpr int keypad(int digit) { return 96 + digit; }
constexpr int kKeypadPoint = 110;

// The lookups the form runs by number.
// The lookups' rows, as Lookups lists them.
enum LookupRow { kAccounts = 1, kEquipment, kJobs, kCostCodes, kCategories, kLocations, kAreas };

// The controls each detail type shows besides those all types share.
const std::vector<const char*> kAccountControls = {"?AccountPrompt", "?APDB:ControlAccount", "?LookupAccount"};
const std::vector<const char*> kJobControls = {"?JobPrompt",     "?APDB:JobID",      "?LookupJob",
                                               "?CostCodePrompt", "?APDB:CostCode",   "?LookupCostCode",
                                               "?UnitNamePrompt", "?APDB:UnitName"};
const std::vector<const char*> kEquipmentControls = {"?EquipmentPrompt", "?APDB:EquipmentID", "?LookupEquipment",
                                                     "?CategoryPrompt",  "?APDB:CostCategory", "?LookupCategory",
                                                     "?UnitNamePrompt",  "?APDB:UnitName"};
const std::vector<const char*> kInventoryControls = {"?ItemPrompt", "?APDB:ItemID",     "?LookupItem",
                                                     "?LocationPrompt", "?APDB:LocationID", "?LookupLocation",
                                                     "?AreaPrompt", "?APDB:BinID",      "?LookupArea",
                                                     "?UnitNamePrompt", "?LocalUnitName"};
const std::vector<const char*> kMeterControls = {"?MeterPrompt", "?APDB:Meter"};
const std::vector<const char*> kSerialControls = {"?SerialPrompt", "?SerialNumber", "?SerialList"};

const std::vector<std::string> kHistoryFields = {
    "?APDB:DetailType", "?APDB:ControlAccount", "?APDB:EquipmentID", "?APDB:JobID",     "?APDB:CostCode",
    "?APDB:CostCategory", "?APDB:ItemID",     "?APDB:LocationID",  "?APDB:BinID",     "?APDB:Meter",
    "?APDB:Quantity",   "?APDB:UnitName",     "?APDB:UnitCost",    "?APDB:Amount",    "?APDB:Taxable",
    "?APDB:Description", "?APDB:TaxAmount",   "?APDB:TotalAmount"};

bool isCanada() { return rt::CLIP(COUNTRY().str()) == "Canada"; }

class DetailWindow : public ModuleWindow {
public:
    DetailWindow()
        : ModuleWindow(UpdateAPDetailWindow(GENERIC() != 0),
                       {.enterAsTab = true,
                        .enterTabExcluded = {"?OK", "?APDB:DetailType", "?APDB:CostCode"},
                        .toolbar = false,
                        .helpTopic = "html/AP_Invoices.htm#ap_trade_invoice_insert_invoice_detail_screen",
                        .autoEntry = {"?APDB:ControlAccount", "?APDB:EquipmentID", "?APDB:JobID", "?APDB:CostCode",
                                      "?APDB:CostCategory", "?APDB:ItemID", "?APDB:LocationID", "?APDB:BinID",
                                      "?APDB:Description", "?SerialNumber"},
                        .neededEntries = {{"?APDB:ControlAccount", "G/L Account", "a general ledger account number"},
                                          {"?APDB:DetailType", "Detail Type",
                                           "the kind of the line: G/L Account, Job, Equipment or Inventory"}}}) {
        for (cl::FileManager* f :
             {&Access.APDETB, &Access.GLMASTER, &Access.JCHEADER, &Access.JCCOST, &Access.APVENDORALIAS,
              &Access.EQHEADER, &Access.EQCODE, &Access.EQCOST, &Access.INMASTER, &Access.INVENDOR, &Access.INCNVRT,
              &Access.INLOC, &Access.INBIN, &Access.INPURCH, &Access.INSERIAL, &Access.SYSTEMS})
            files.Add(*f);
    }

protected:
    Level SetUp() override {
        readCompany();
        bindFields();
        invoiceID_ = APDB.InvoiceID;
        return PrimeForm(
            *this, window, {.file = &Access.APDETB,
             .historyKey = kHistoryKey,
             .historyFields = kHistoryFields,
             .titles = {.insert = "Adding Invoice Detail", .change = "Changing Invoice Detail", .view = "View Record"}});
    }

    // A new line: its type and defaults from the invoice, vendor, batch and
    // company.
    void PrimeFields() override {
        WindowManager::PrimeFields();
        APDB.InvoiceID = invoiceID_;
        distribution1_ = "";
        distribution2_ = "";
        jobDefaulted_ = false;
        SelectTaxPending = 1;
        APDB.Taxable = 1;
        if (GENERIC() != 0) {
            APDB.DetailType = "G/L Account";
        } else if (!APIB.JobID.empty()) {
            APDB.DetailType = "Job";
        } else if (!APV.DefaultAccount.empty()) {
            APDB.DetailType = "G/L Account";
            APDB.ControlAccount = APV.DefaultAccount;
        } else {
            APDB.DetailType = APB.DefaultDetailType;
        }
        if (company_.CopyDescriptionToLines == 1) APDB.Description = APIB.Description;
        if (isCanada()) APDB.Taxable = 0;
    }

    void WindowOpened() override {
        rt::Control& type = window.control("?APDB:DetailType");
        for (int key : {keypad(5), keypad(6), keypad(3), kKeypadPoint, rt::keys::Enter}) type.alert(key);
        rt::Control& costCode = window.control("?APDB:CostCode");
        for (int key : {keypad(1), keypad(2), keypad(3), keypad(6), keypad(9), kKeypadPoint})
            costCode.alert(rt::keys::Ctrl + key);
        costCode.alert(rt::keys::Enter);
        window.control("?OK").alert(rt::keys::Enter);
        textCase_.Apply();
    }

    void Ready() override {
        if (OriginalRequest == cl::ChangeRecord) jobDefaulted_ = true;
        showTypeFields();
        fillDescriptions();
        if (isCanada()) {
            for (const char* use : {"?APDB:Taxable", "?APDB:TaxAmount", "?APDB:TotalAmount", "?TaxAmountPrompt",
                                    "?TotalAmountPrompt"})
                window.control(use).hidden = true;
            window.control("?LOC:GST").hidden = false;
            window.control("?LOC:PST").hidden = false;
        }
        gst_ = SubjectToGST(APDB.Taxable) ? 1 : 0;
        pst_ = SubjectToPST(APDB.Taxable) ? 1 : 0;
        taxableAtOpen_ = APDB.Taxable;
        totalAtOpen_ = APDB.TotalAmount;
        REPORTFILTER = "";
        refresh();
    }

    // The lookups, numbered as LookupRow says, and the item's button. A
    // button's lookup takes what the window shows first; a choice is shown
    // and checked as its field's rule says, a cancel puts the cursor back.
    std::vector<Lookup> Lookups() override {
        auto row = [this](const char* button, const char* entry, void (*procedure)(), std::function<void()> seed,
                          std::function<void()> takeBack, std::function<void()> after) {
            return Lookup{.button = button,
                          .entry = entry,
                          .procedure = procedure,
                          .seed = std::move(seed),
                          .takeBack = std::move(takeBack),
                          .then =
                              [this, entry, after = std::move(after)](bool chosen) {
                                  if (!chosen) return window.select(control(entry));
                                  refresh();
                                  after();
                              },
                          .updateFirst = true,
                          .needs = Needs::Change};
        };
        auto acceptAgain = [this](const char* entry) {
            return [this, entry] { window.post(rt::ev::Accepted, control(entry)); };
        };
        return {row("?LookupAccount", "?APDB:ControlAccount", BROWSEGLMASTER, &seedAccount,
                    [] { APDB.ControlAccount = GLM.Account; },
                    acceptAgain("?APDB:ControlAccount")),
                row("?LookupEquipment", "?APDB:EquipmentID", BROWSEEQHEADER,
                    [] { EQH.EquipmentID = APDB.EquipmentID; }, [] { APDB.EquipmentID = EQH.EquipmentID; },
                    [this] {
                        EQUIPFIELD = APDB.EquipmentID;
                        if (askInactiveEquipment() == Level::Benign) window.select(control("?APDB:CostCategory"));
                    }),
                row("?LookupJob", "?APDB:JobID", BROWSEJCHEADER,
                    [this] {
                        JCH.JobID = APDB.JobID;
                        handOverJob();
                    },
                    [] { APDB.JobID = JCH.JobID; }, acceptAgain("?APDB:JobID")),
                row("?LookupCostCode", "?APDB:CostCode", BROWSEJCCOST,
                    [this] {
                        handOverJob();
                        JCC.EntryMask = APDB.CostCode;
                    },
                    [] { APDB.CostCode = JCC.EntryMask; },
                    [this] {
                        if (costCodeChecks() == Level::Benign) window.select(control("?APDB:Quantity"));
                    }),
                row("?LookupCategory", "?APDB:CostCategory", BROWSEEQCOST,
                    [] {
                        EQUIPFIELD = APDB.EquipmentID;
                        EQC.CostCategory = APDB.CostCategory;
                    },
                    [] { APDB.CostCategory = EQC.CostCategory; },
                    [this] {
                        categoryRefresh();
                        refresh();
                        window.select(control(window.control("?APDB:Meter").hidden ? "?APDB:Quantity" : "?APDB:Meter"));
                    }),
                row("?LookupLocation", "?APDB:LocationID", BROWSEINLOC, [] { INL.LocationID = APDB.LocationID; },
                    [] { APDB.LocationID = INL.LocationID; }, acceptAgain("?APDB:LocationID")),
                row("?LookupArea", "?APDB:BinID", BROWSEINBIN,
                    [] {
                        JOBFIELD = APDB.LocationID;
                        INBN.LocationID = APDB.LocationID;
                        INBN.BinID = APDB.BinID;
                    },
                    [] { APDB.BinID = INBN.BinID; }, acceptAgain("?APDB:BinID")),
                {.button = "?LookupItem", .entry = "?APDB:ItemID"}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?APDB:DetailType", [this] { return typeAccepted(); }},
                {"?APDB:ControlAccount", [this] { return accountAccepted(); }},
                {"?APDB:JobID", [this] { return jobAccepted(); }},
                {"?APDB:CostCode", [this] { return costCodeAccepted(); }},
                {"?APDB:EquipmentID", [this] { return equipmentAccepted(); }},
                {"?APDB:CostCategory", [this] { return categoryAccepted(); }},
                {"?APDB:ItemID", [this] { itemAccepted(); }},
                {"?APDB:LocationID", [this] { return locationAccepted(); }},
                {"?APDB:BinID", [this] { return areaAccepted(); }},
                {"?APDB:Quantity", [this] { return quantityAccepted(); }},
                {"?APDB:UnitCost", [this] { return amountRule(); }},
                {"?APDB:Amount", [this] { total(); }},
                {"?SerialNumber", [this] { return serialAccepted(); }},
                {"?LocalUnitName", [this] { APDB.UnitName = localUnitName_; }},
                {"?LookupItem", [this] { itemLookup(); }},
                {"?Cancel", [] { InsertLinePending = 0; }},
                {"?Help", [this] { pressHelp(); }}};
    }

    // The OK pass has accepted every field: the line's checks, then its
    // serial number, flags and account display before the line is written.
    Level TakeCompleted() override {
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        if (!checkLine() || !registerSerial()) return Level::Notify;
        RecalcDiscountPending = 1;
        if (isCanada()) APDB.Taxable = CanadianTaxable(gst_ != 0, pst_ != 0);
        if (APDB.Taxable != taxableAtOpen_ || APDB.TotalAmount.value() != totalAtOpen_) ApportionTaxPending = 1;
        APDB.AccountDisplay = AccountDisplay(APDB, serialNumber_.str());
        DECIMALVARIABLE = APDB.TotalAmount.value();
        return WindowManager::TakeCompleted();
    }

    Level TakeSelected() override {
        const int selected = window.event().control;
        if (selected == control("?APDB:DetailType") && !jobDefaulted_ && OriginalRequest == cl::InsertRecord) {
            jobDefaulted_ = true;
            if (!APIB.JobID.empty() && GENERIC() == 0) {
                APDB.DetailType = "Job";
                APDB.JobID = APIB.JobID;
                showTypeFields();
                distribution1_ = jobName(APDB.JobID);
                refresh();
                window.select(control("?APDB:JobID"));
                return Level::Notify;
            }
        }
        const bool endsEntry = (selected == control("?APDB:CostCode") && APDB.JobID.empty()) ||
                               (selected == control("?APDB:CostCategory") && APDB.EquipmentID.empty()) ||
                               (selected == control("?APDB:Quantity") && APDB.DetailType == "G/L Account" &&
                                APDB.ControlAccount.empty());
        if (endsEntry) {
            cancel();
            return Level::Notify;
        }
        if (selected == control("?APDB:CostCode")) handOverJob();
        if (selected == control("?APDB:CostCategory")) EQUIPFIELD = APDB.EquipmentID;
        return ModuleWindow::TakeSelected();
    }

    Level TakeNewSelection() override {
        if (window.event().control == control("?SerialList")) {
            const rt::ListBox& list = window.control("?SerialList").list();
            if (list.selected > 0) serialNumber_ = list.cell(list.selected, 1);
            refresh();
        }
        return ModuleWindow::TakeNewSelection();
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (textCase_.TakeEvent()) return Level::Notify;
        if (e.code == rt::ev::AlertKey && takeKey(e.control, window.keyCode())) return Level::Notify;
        return ModuleWindow::TakeFieldEvent();
    }

    void TakeAlertKey(int key) override {
        if (key == rt::keys::F10) window.post(rt::ev::Accepted, control("?OK"));
    }

    void Reset(bool force) override {
        WindowManager::Reset(force);
        if (Opened() && !window.inAcceptAll()) DECIMALVARIABLE = APDB.TotalAmount.value();
    }

private:
    // ---- Set-up ----------------------------------------------------------

    void readCompany() {
        ReadCompanyRecord();
        company_ = SYS;
    }

    void bindFields() {
        BindFields(window, APDB);
        window.bind("?Distribution1", distribution1_);
        window.bind("?Distribution2", distribution2_);
        window.bind("?Distribution3", distribution3_);
        window.bind("?SerialNumber", serialNumber_);
        window.bind("?LocalUnitName", localUnitName_);
        window.bind("?LOC:GST", gst_);
        window.bind("?LOC:PST", pst_);
    }

    // ---- Fields by detail type -------------------------------------------

    void show(const std::vector<const char*>& uses, bool shown) {
        for (const char* use : uses) window.control(use).hidden = !shown;
    }

    // The fields of the line's type shown, the others hidden (their values
    // stay in the record).
    void showTypeFields() {
        const std::string type = APDB.DetailType.str();
        show(kAccountControls, false);
        show(kJobControls, false);
        show(kEquipmentControls, false);
        show(kInventoryControls, false);
        if (type == "G/L Account") show(kAccountControls, true);
        if (type == "Job") show(kJobControls, true);
        if (type == "Equipment") show(kEquipmentControls, true);
        if (type == "Inventory") show(kInventoryControls, true);
        if (type != "Equipment") show(kMeterControls, false);
        if (type != "Inventory") show(kSerialControls, false);
    }

    // The descriptions of the line as it opens.
    void fillDescriptions() {
        const std::string type = APDB.DetailType.str();
        if (type == "Job") {
            distribution1_ = jobName(APDB.JobID);
            costCodeRefresh();
        } else if (type == "G/L Account") {
            distribution1_ = accountDescription();
        } else if (type == "Equipment") {
            distribution1_ = equipmentDescription();
            categoryRefresh();
        } else if (type == "Inventory") {
            localUnitName_ = APDB.UnitName;
            rebuildUnitList();
            if (readItem() && INM.Serialized != 0) {
                serialNumber_ = serialText(APDB.SerialID);
                show({"?SerialPrompt", "?SerialNumber"}, true);
            }
            itemRefresh();
            distribution2_ = locationDescription();
            distribution3_ = areaDescription();
        }
    }

    Level typeAccepted() {
        if (window.inAcceptAll()) return Level::Benign;
        showTypeFields();
        const std::string type = APDB.DetailType.str();
        if (type != "Inventory") distribution3_ = "";
        const char* focus = nullptr;
        if (type == "G/L Account") {
            distribution1_ = APDB.ControlAccount.empty() ? "" : accountDescription();
            if (APDB.ControlAccount.empty()) distribution2_ = "";
            focus = "?APDB:ControlAccount";
        } else if (type == "Job") {
            distribution1_ = jobName(APDB.JobID);
            distribution2_ = costLine() ? JCC.Description.str() : "";
            focus = "?APDB:JobID";
        } else if (type == "Equipment") {
            distribution1_ = equipmentDescription();
            categoryRefresh();
            focus = "?APDB:EquipmentID";
        } else if (type == "Inventory") {
            focus = "?APDB:ItemID";
        }
        refresh();
        if (focus) window.select(control(focus));
        return Level::Benign;
    }

    // ---- Keys ------------------------------------------------------------

    bool takeKey(int at, int key) {
        if (at == control("?OK") && key == rt::keys::Enter) {
            SelectTaxPending = 1;
            window.post(rt::ev::Accepted, control("?OK"));
            return true;
        }
        if (at == control("?APDB:DetailType")) return typeKey(key);
        if (at == control("?APDB:CostCode")) return costCodeKey(key);
        return false;
    }

    // The keypad's 5, 6, 3 and point choose "Job", "G/L Account",
    // "Inventory" and "Equipment"; Enter moves on, or cancels with no type.
    bool typeKey(int key) {
        rt::Control& list = window.control("?APDB:DetailType");
        if (key == rt::keys::Enter) {
            window.update(list.number());
            if (APDB.DetailType.empty())
                cancel();
            else
                window.pressKey(rt::keys::Tab);
            return true;
        }
        const char letter = key == keypad(5) ? 'J' : key == keypad(6) ? 'G' : key == keypad(3) ? 'I' : 'E';
        for (int row = 1; row <= list.list().rowCount(); ++row)
            if (list.list().cell(row, 1).front() == letter) {
                list.list().selected = row;
                window.change(list.number(), list.list().cell(row, 1));
                window.post(rt::ev::Accepted, list.number());
            }
        return true;
    }

    // Ctrl with the keypad types a cost-type letter; Enter on a blank code
    // cancels, on a code of the significant length completes it with "M".
    bool costCodeKey(int key) {
        rt::Control& code = window.control("?APDB:CostCode");
        if (key == rt::keys::Enter) {
            window.update(code.number());
            const std::string typed = rt::CLIP(APDB.CostCode.str());
            if (typed.empty()) {
                cancel();
                return true;
            }
            if (int(rt::charCount(typed)) == int(COSTCODELEN())) {
                APDB.CostCode = typed + "M";
                completedByEnter_ = true;
                window.display(code.number());
                window.post(rt::ev::Accepted, code.number());
            } else {
                window.pressKey(rt::keys::Tab);
            }
            return true;
        }
        static const std::pair<int, char> letters[] = {{keypad(1), 'L'}, {keypad(2), 'M'}, {keypad(3), 'S'},
                                                       {keypad(6), 'G'}, {keypad(9), 'B'}, {kKeypadPoint, 'E'}};
        for (const auto& [pad, letter] : letters)
            if (key == rt::keys::Ctrl + pad) window.change(code.number(), rt::CLIP(code.text) + letter);
        return true;
    }

    void cancel() {
        InsertLinePending = 0;
        SetResponse(cl::RequestCancelled);
    }

    // ---- The lookup rule ---------------------------------------------------

    // A code that is not found opens its lookup: a choice replaces it, a
    // cancelled lookup puts the focus back. False when the handling ends.
    template <class Exists, class Prime, class Take>
    bool lookupRule(const char* field, bool blank, Exists exists, Prime prime, Take take, int number) {
        if (blank || exists()) return true;
        prime();
        if (Run(number, cl::SelectRecord) != cl::RequestCompleted) {
            window.select(control(field));
            return false;
        }
        take();
        refresh();
        return true;
    }

    // ---- G/L Account -------------------------------------------------------

    // A line's account may be of any kind.
    static void seedAccount() {
        AskForAccounts(AccountKind::Any);
        GLM.Account = APDB.ControlAccount;
    }

    Level accountAccepted() {
        APDB.ControlAccount = EDITACCOUNTNUM(APDB.ControlAccount.str());
        refresh();
        if (window.inAcceptAll()) return Level::Benign;
        if (!lookupRule(
                "?APDB:ControlAccount", APDB.ControlAccount.empty(), [] { return ReadAccount(APDB.ControlAccount); },
                &seedAccount, [] { APDB.ControlAccount = GLM.Account; }, kAccounts))
            return Level::Notify;
        readCompany();
        if (std::optional<ControlAccount> control = ControlAccountOf(APDB.ControlAccount.str(), company_)) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE(std::string("You have entered an account number which|is currently set up as a Control "
                                    "Account|for ") +
                            control->description + ".||" + "If you post directly to this account, by-|" +
                            "passing the " + control->ledger + ", |" + "you run the risk of losing the balance |" +
                            "between the General Ledger and the |" + control->ledger + "!",
                        "Control Account Entered", rt::Icon::Exclamation);
        }
        if (isCurrentEarnings()) {
            warnCurrentEarnings();
            APDB.ControlAccount = "";
            window.select(this->control("?APDB:ControlAccount"));
        }
        distribution1_ = accountDescription();
        refresh();
        return Level::Benign;
    }

    bool isCurrentEarnings() const {
        return !APDB.ControlAccount.empty() && APDB.ControlAccount.str() == company_.CurrentEarningsAccount.str();
    }

    static void warnCurrentEarnings() {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("You have entered the account number which is |currently set up as the Current Earnings "
                    "account.  |This account CANNOT be posted to directly.",
                    "Current Earnings Account Entered", rt::Icon::Exclamation);
    }

    std::string accountDescription() const {
        return ReadAccount(APDB.ControlAccount) ? rt::SUB(GLM.Description.str(), 1, 30) : "";
    }

    // ---- Job and cost code -------------------------------------------------

    static std::string jobName(const rt::Text<10>& job) { return ReadJob(job) ? JCH.JobName.str() : ""; }

    void handOverJob() {
        JOBFIELD = APDB.JobID;
        REPORTFILTER = "UpdateAPDetail";
    }

    Level jobAccepted() {
        if (!window.inAcceptAll() && !APDB.JobID.empty() && !ReadJob(APDB.JobID) && !searchJobByName())
            return Level::Notify;
        APDB.JobID = ZeroFillJob(APDB.JobID.str(), JOBIDLEN());
        handOverJob();
        refresh();
        if (window.inAcceptAll()) return Level::Benign;
        if (!lookupRule(
                "?APDB:JobID", APDB.JobID.empty(), [] { return ReadJob(APDB.JobID); },
                [] { JCH.JobID = APDB.JobID; }, [] { APDB.JobID = JCH.JobID; }, kJobs))
            return Level::Notify;
        if (!APDB.JobID.empty() && ReadJob(APDB.JobID)) {
            if (JCH.Closed == 1) {
                rt::BEEP(rt::Icon::Exclamation);
                rt::MESSAGE("Job " + rt::CLIP(APDB.JobID.str()) +
                                " is closed to new transactions, please select a different Job ID.",
                            "Job is Closed", rt::Icon::Exclamation);
                return clearJob();
            }
            if (JCH.Active == 0) {
                rt::BEEP(rt::Icon::Exclamation);
                if (rt::MESSAGE("Job " + rt::CLIP(APDB.JobID.str()) +
                                    " has been marked 'Inactive', are you sure you want to assign this line item "
                                    "to this job",
                                "Assign to Inactive Job?", rt::Icon::Question, "&Yes|&No") != 1)
                    return clearJob();
            }
        }
        distribution1_ = jobName(APDB.JobID);
        refresh();
        return Level::Benign;
    }

    Level clearJob() {
        APDB.JobID = "";
        distribution1_ = "";
        refresh();
        window.select(control("?APDB:JobID"));
        return Level::Notify;
    }

    // A job typed by the start of its name: one candidate is taken, several
    // are offered in the job picker. False when the picker was dismissed.
    bool searchJobByName() {
        if (std::optional<std::string> chosen = JobByName(APDB.JobID.str(), JobPickerPlace(window, "?APDB:JobID"))) {
            APDB.JobID = *chosen;
            return true;
        }
        APDB.JobID = "";
        refresh();
        window.select(control("?APDB:JobID"));
        return false;
    }

    // The job-cost line of the line's job and cost code.
    static bool costLine() { return ReadJobCostLine(APDB.JobID, APDB.CostCode); }

    // The cost code by its record id: job, code, type letter, group.
    static bool costCodeExists() {
        const int len = COSTCODELEN();
        const std::string code = APDB.CostCode.str();
        JCC.CLEAR();
        JCC.JobID = APDB.JobID;
        JCC.CostCode = rt::SUB(code, 1, len);
        JCC.CostType = rt::SUB(code, len + 1, 1);
        JCC.CostGroup = rt::SUB(code, len + 2, 3);
        return Access.JCCOST.TryFetch(JCC.key("KEYRECORDID")) == 0;
    }

    Level costCodeAccepted() {
        handOverJob();
        APDB.CostCode = CompleteCostCode(APDB.CostCode.str(), COSTCODELEN(), APV.Type == "S");
        refresh();
        if (!window.inAcceptAll() &&
            !lookupRule(
                "?APDB:CostCode", APDB.CostCode.empty(), [] { return costCodeExists(); },
                [] { JCC.EntryMask = APDB.CostCode; }, [] { APDB.CostCode = JCC.EntryMask; }, kCostCodes))
            return Level::Notify;
        return costCodeChecks();
    }

    // The job-cost line's inactive mark, its subcontractor and its
    // description and unit.
    Level costCodeChecks() {
        if (costLine() && JCC.Inactive != 0) {
            rt::MESSAGE("Cost Code " + rt::CLIP(APDB.CostCode.str()) + " - " + rt::CLIP(JCC.Description.str()) +
                            "|has been marked inactive.",
                        "Cannot Select Inactive Cost Code", rt::Icon::Stop);
            APDB.CostCode = "";
            refresh();
            window.select(control("?APDB:CostCode"));
            return Level::Notify;
        }
        if (window.inAcceptAll()) return Level::Benign;
        const bool found = costLine();
        if (found && JCC.VendorNo != 0 && JCC.VendorNo != APIB.VendorID) {
            APVA.CLEAR();
            APVA.VendorID = JCC.VendorNo;
            if (Access.APVENDORALIAS.TryFetch(APVA.key("KEYVENDORID")) != 0) APVA.VendorName = "";
            rt::MESSAGE("Cost Code " + rt::CLIP(APDB.CostCode.str()) + " on this job has been associated with|vendor " +
                            std::to_string(JCC.VendorNo) + " (" + rt::CLIP(APVA.VendorName.str()) + ").",
                        "Vendor Preference Reminder", rt::Icon::Information);
            costLine();
        }
        costCodeRefresh();
        refresh();
        if (completedByEnter_) {
            completedByEnter_ = false;
            window.pressKey(rt::keys::Tab);
        }
        return Level::Benign;
    }

    void costCodeRefresh() {
        const bool found = costLine();
        distribution2_ = found ? rt::SUB(JCC.Description.str(), 1, 30) : "";
        APDB.UnitName = found ? JCC.UnitName : rt::Text<8>();
    }

    // ---- Equipment ---------------------------------------------------------

    static bool equipmentExists() {
        EQH.CLEAR();
        EQH.EquipmentID = APDB.EquipmentID;
        return !APDB.EquipmentID.empty() && Access.EQHEADER.TryFetch(EQH.key("KEYEQUIPMENTID")) == 0;
    }

    static std::string equipmentDescription() { return equipmentExists() ? EQH.Description.str() : ""; }

    Level equipmentAccepted() {
        EQUIPFIELD = APDB.EquipmentID;
        if (window.inAcceptAll()) return Level::Benign;
        if (!lookupRule(
                "?APDB:EquipmentID", APDB.EquipmentID.empty(), [] { return equipmentExists(); },
                [] { EQH.EquipmentID = APDB.EquipmentID; }, [] { APDB.EquipmentID = EQH.EquipmentID; }, kEquipment))
            return Level::Notify;
        EQUIPFIELD = APDB.EquipmentID;
        return askInactiveEquipment();
    }

    Level askInactiveEquipment() {
        if (equipmentExists() && EQH.Active == 0) {
            rt::BEEP(rt::Icon::Exclamation);
            if (rt::MESSAGE("Equipment " + rt::CLIP(APDB.EquipmentID.str()) +
                                " has been marked 'Inactive', are you sure you want to assign this line item to "
                                "this piece of equipment",
                            "Assign to Inactive Equipment?", rt::Icon::Question, "&Yes|&No") != 1) {
                APDB.EquipmentID = "";
                distribution1_ = "";
                refresh();
                window.select(control("?APDB:EquipmentID"));
                return Level::Notify;
            }
        }
        distribution1_ = equipmentDescription();
        refresh();
        return Level::Benign;
    }

    static bool equipmentCostExists() {
        EQC.CLEAR();
        EQC.EquipmentID = APDB.EquipmentID;
        EQC.CostCategory = APDB.CostCategory;
        return Access.EQCOST.TryFetch(EQC.key("KEYRECORDID")) == 0;
    }

    Level categoryAccepted() {
        EQUIPFIELD = APDB.EquipmentID;
        if (window.inAcceptAll()) return Level::Benign;
        if (!lookupRule(
                "?APDB:CostCategory", APDB.CostCategory.empty(),
                [] {
                    EQC.CLEAR();
                    EQC.CostCategory = APDB.CostCategory;
                    return Access.EQCOST.TryFetch(EQC.key("KEYCOSTCATEGORY")) == 0;
                },
                [] { EQC.CostCategory = APDB.CostCategory; }, [] { APDB.CostCategory = EQC.CostCategory; },
                kCategories))
            return Level::Notify;
        categoryRefresh();
        refresh();
        return Level::Benign;
    }

    // The category's description, its unit and the meter field of a metered
    // category.
    void categoryRefresh() {
        EQD.CLEAR();
        EQD.CategoryID = APDB.CostCategory;
        distribution2_ = Access.EQCODE.TryFetch(EQD.key("KEYCATEGORYID")) == 0 ? EQD.Description.str() : "";
        const bool found = equipmentCostExists();
        APDB.UnitName = found ? EQC.Unit.str() : "";
        show(kMeterControls, found && (EQC.MeterCode == "M" || EQC.MeterCode == "B"));
    }

    // ---- Inventory ---------------------------------------------------------

    static bool readItem() {
        INM.CLEAR();
        INM.ItemID = APDB.ItemID;
        return !APDB.ItemID.empty() && Access.INMASTER.TryFetch(INM.key("KEYITEMID")) == 0;
    }

    static std::string serialText(uint32_t serialID) {
        INS.CLEAR();
        INS.SerialID = serialID;
        return serialID != 0 && Access.INSERIAL.TryFetch(INS.key("KEYSERIALID")) == 0 ? INS.SerialNo.str() : "";
    }

    void itemAccepted() {
        if (window.inAcceptAll() || !readItem()) return;
        itemRefresh();
        if (!INM.DefaultLocation.empty()) {
            APDB.LocationID = INM.DefaultLocation;
            distribution2_ = locationDescription();
            if (!INM.DefaultBin.empty()) {
                APDB.BinID = INM.DefaultBin;
                distribution3_ = areaDescription();
            }
        }
        readItem();
        rebuildUnitList();
        APDB.Description = INM.Description.str();
        localUnitName_ = INM.StockUnit;
        APDB.UnitName = INM.StockUnit;
        APDB.UnitCost = INM.Cost.value();
        INV.CLEAR();
        INV.ItemID = APDB.ItemID;
        INV.VendorID = APIB.VendorID;
        if (Access.INVENDOR.TryFetch(INV.key("KEYITEMVENDOR")) == 0) {
            APDB.UnitName = INV.PurchaseUnit;
            localUnitName_ = INV.PurchaseUnit;
            APDB.UnitCost = INV.Price.value();
        }
        APDB.Amount = LineAmount(APDB.Quantity, APDB.UnitCost);
        total();
    }

    // The item's description and its serial numbers.
    void itemRefresh() {
        if (!readItem()) return;
        distribution1_ = rt::SUB(INM.Description.str(), 1, 30);
        if (INM.Serialized != 0) {
            fillSerialList();
            show({"?SerialPrompt", "?SerialNumber"}, true);
            const rt::Decimal one(1);
            if (APDB.Quantity.value() != one && APDB.Quantity.value() != -one) APDB.Quantity = 1;
        } else {
            show(kSerialControls, false);
            serialNumber_ = "";
            APDB.SerialID = 0;
        }
        refresh();
    }

    // The item's stock unit, then its other units with their factors.
    void rebuildUnitList() {
        rt::ListBox& units = window.control("?LocalUnitName").list();
        units.rows.clear();
        if (!readItem()) return;
        units.rows.push_back({{INM.StockUnit.str()}, {""}});
        INC.CLEAR();
        INC.ItemID = APDB.ItemID;
        const rt::KeyRef key = INC.key("KEYITEMUNIT");
        if (INC.SET(key, key) != 0) return;
        while (RowRead(INC.NEXT()) && INC.ItemID == APDB.ItemID)
            units.rows.push_back({{INC.Unit.str()}, {"(" + rt::FORMAT(INC.Factor, "@n-12.4") + ")"}});
    }

    // The serial numbers of the item not yet taken, each once, in order.
    void fillSerialList() {
        SerialNumberList.clear();
        INPU.CLEAR();
        INPU.ItemID = APDB.ItemID;
        const rt::KeyRef key = INPU.key("KEYITEMID");
        if (INPU.SET(key, key) == 0) {
            while (RowRead(INPU.NEXT()) && INPU.ItemID == APDB.ItemID) {
                if (INPU.SerialID == 0 || !INPU.Quantity.value().isZero()) continue;
                const rt::Text<40> serial = serialText(INPU.SerialID);
                if (!serial.empty() &&
                    std::find(SerialNumberList.begin(), SerialNumberList.end(), serial) == SerialNumberList.end())
                    SerialNumberList.push_back(serial);
            }
        }
        std::sort(SerialNumberList.begin(), SerialNumberList.end(),
                  [](const rt::Text<40>& a, const rt::Text<40>& b) { return a.str() < b.str(); });
        rt::ListBox& list = window.control("?SerialList").list();
        list.rows.clear();
        for (const rt::Text<40>& serial : SerialNumberList) list.rows.push_back({{serial.str()}});
    }

    // The item lookup: all items, or only the vendor's when the user asks.
    void itemLookup() {
        if (!MayChange()) return;
        Update();
        INV.CLEAR();
        INV.VendorID = APV.VendorID;
        const bool vendorItems = Access.INVENDOR.TryFetch(INV.key("KEYVENDORID")) == 0;
        int answer = 1;
        if (vendorItems)
            answer = rt::MESSAGE("Select from all items or just items supplied by |Vendor (" +
                                     std::to_string(APV.VendorID) + ") " + rt::CLIP(APV.VendorName.str()) + "?",
                                 "Limit by Vendor?", rt::Icon::Question, "&All Items|&Vendor Only|&Cancel");
        if (answer == 3) return;
        GLOBALREQUEST = cl::SelectRecord;
        if (answer == 1) {
            INM.ItemID = APDB.ItemID;
            BROWSEINMASTER();
            if (GLOBALRESPONSE != cl::RequestCompleted) return;
            APDB.ItemID = INM.ItemID;
        } else {
            REPORTFILTER = "Vendor " + std::to_string(APIB.VendorID);
            INV.ItemID = APDB.ItemID;
            INV.VendorID = APIB.VendorID;
            BROWSEINVENDOR();
            REPORTFILTER = "";
            if (GLOBALRESPONSE != cl::RequestCompleted) return;
            APDB.ItemID = INV.ItemID;
        }
        refresh();
        window.post(rt::ev::Accepted, control("?APDB:ItemID"));
    }

    static bool locationExists() {
        INL.CLEAR();
        INL.LocationID = APDB.LocationID;
        return !APDB.LocationID.empty() && Access.INLOC.TryFetch(INL.key("KEYLOCATIONID")) == 0;
    }

    static std::string locationDescription() { return locationExists() ? INL.Description.str() : ""; }

    std::string areaDescription() const {
        INBN.CLEAR();
        INBN.BinID = APDB.BinID;
        return !APDB.BinID.empty() && Access.INBIN.TryFetch(INBN.key("KEYBINID")) == 0 ? INBN.Description.str() : "";
    }

    Level locationAccepted() {
        JOBFIELD = APDB.LocationID;
        if (window.inAcceptAll()) return Level::Benign;
        if (!lookupRule(
                "?APDB:LocationID", APDB.LocationID.empty(), [] { return locationExists(); },
                [] { INL.LocationID = APDB.LocationID; }, [] { APDB.LocationID = INL.LocationID; }, kLocations))
            return Level::Notify;
        JOBFIELD = APDB.LocationID;
        distribution2_ = locationDescription();
        refresh();
        return Level::Benign;
    }

    Level areaAccepted() {
        JOBFIELD = APDB.LocationID;
        if (window.inAcceptAll()) return Level::Benign;
        if (!lookupRule(
                "?APDB:BinID", APDB.BinID.empty(),
                [] {
                    INBN.CLEAR();
                    INBN.LocationID = APDB.LocationID;
                    INBN.BinID = APDB.BinID;
                    return Access.INBIN.TryFetch(INBN.key("KEYLOCBIN")) == 0;
                },
                [] {
                    INBN.LocationID = APDB.LocationID;
                    INBN.BinID = APDB.BinID;
                },
                [] { APDB.BinID = INBN.BinID; }, kAreas))
            return Level::Notify;
        distribution3_ = areaDescription();
        refresh();
        return Level::Benign;
    }

    // ---- Quantity, cost and amount ----------------------------------------

    // Quantity times unit cost becomes the amount when both are given. A
    // product wider than the Amount entry is told, the amount stays as it
    // was and the focus goes back to the figure just typed.
    Level amountRule() {
        if (!window.inAcceptAll() && !APDB.Quantity.value().isZero() && !APDB.UnitCost.value().isZero()) {
            const rt::Decimal amount = LineAmount(APDB.Quantity, APDB.UnitCost);
            const rt::Picture& shown = *window.control("?APDB:Amount").parsedPicture();
            if (!NumberEntryHolds(shown, amount)) {
                const std::string product = rt::FORMAT(amount, "@n-31.2");
                rt::MESSAGE("Quantity times Unit Cost comes to " + rt::CLIP(rt::LEFT(product, product.size())) +
                                ".|Amount takes " + NumberEntryTakes(shown) + ".",
                            "Amount Too Large", rt::Icon::Exclamation);
                window.select(window.event().control);
                return Level::Notify;
            }
            APDB.Amount = amount;
        }
        total();
        return Level::Benign;
    }

    void total() {
        APDB.TotalAmount = APDB.Amount.value() + APDB.TaxAmount.value();
        refresh();
    }

    bool serializedLine() { return APDB.DetailType == "Inventory" && readItem() && INM.Serialized != 0; }

    static bool quantityIsOne(int sign) { return APDB.Quantity.value() == rt::Decimal(sign); }

    Level quantityAccepted() {
        if (const Level refused = amountRule(); refused != Level::Benign) return refused;
        if (window.inAcceptAll()) return Level::Benign;
        if (serializedLine()) {
            if (quantityIsOne(1)) {
                show({"?SerialPrompt", "?SerialNumber"}, true);
                show({"?SerialList"}, false);
            } else if (quantityIsOne(-1)) {
                show({"?SerialPrompt", "?SerialList"}, true);
                show({"?SerialNumber"}, false);
            } else {
                invalidQuantity();
                APDB.Quantity = 1;
                refresh();
                window.select(control("?APDB:Quantity"));
                return Level::Notify;
            }
        }
        if (APDB.DetailType == "Inventory" && !quantityIsOne(1)) window.select(control("?APDB:UnitCost"));
        return Level::Benign;
    }

    static void invalidQuantity() {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("Quantity must be '1' for Serialized Inventory.", "Invalid Quantity", rt::Icon::Exclamation);
    }

    Level serialAccepted() {
        if (APDB.DetailType == "Inventory" && !quantityIsOne(1) && !quantityIsOne(-1) && APDB.SerialID != 0) {
            invalidQuantity();
            APDB.SerialID = 0;
            window.select(control("?SerialNumber"));
            return Level::Notify;
        }
        return Level::Benign;
    }

    // ---- OK ----------------------------------------------------------------

    // The checks of the line's type; a failure shows its message and puts
    // the focus on the field. A line of no type books to its own account,
    // which it shows no entry for: without one it goes back to its type.
    bool checkLine() {
        const std::string type = APDB.DetailType.str();
        if (type != "G/L Account" && type != "Job" && type != "Equipment" && type != "Inventory")
            return accountOnFile("?APDB:DetailType");
        if (type == "G/L Account") {
            if (!accountOnFile("?APDB:ControlAccount")) return false;
            readCompany();
            if (isCurrentEarnings()) {
                warnCurrentEarnings();
                APDB.ControlAccount = "";
                refresh();
                return refuse("?APDB:ControlAccount");
            }
        } else if (type == "Job") {
            if (APDB.JobID.empty()) return refuse("?APDB:JobID");
            if (!ReadJob(APDB.JobID)) {
                rt::MESSAGE("Job " + rt::CLIP(APDB.JobID.str()) + " is not a valid job.", "Invalid Job ID",
                            rt::Icon::Information);
                return refuse("?APDB:JobID");
            }
            if (APDB.CostCode.empty()) return refuse("?APDB:CostCode");
            if (!costLine()) {
                rt::MESSAGE("Cost Code " + rt::CLIP(APDB.CostCode.str()) + " is not budgeted|" + "on Job " +
                                rt::CLIP(APDB.JobID.str()) + ".",
                            "Invalid Cost Code", rt::Icon::Information);
                return refuse("?APDB:CostCode");
            }
            if (APB.WarnOverBudget != 0 && OverBudget(JCC.CurrentBudget, JCC.CostToDate, APDB.Amount) &&
                !confirmOverBudget())
                return false;
        } else if (type == "Equipment") {
            if (APDB.EquipmentID.empty()) return refuse("?APDB:EquipmentID");
            if (!equipmentExists()) {
                rt::MESSAGE("Equipment " + rt::CLIP(APDB.EquipmentID.str()) + " is not a valid Equipment ID.",
                            "Invalid Equipment ID", rt::Icon::Information);
                return refuse("?APDB:EquipmentID");
            }
            if (APDB.CostCategory.empty()) return refuse("?APDB:CostCategory");
            if (!equipmentCostExists()) {
                rt::MESSAGE("Cost Category " + rt::CLIP(APDB.CostCategory.str()) + " is not set up|" +
                                "on Equipment " + rt::CLIP(APDB.EquipmentID.str()) + ".",
                            "Invalid Cost Category", rt::Icon::Information);
                return refuse("?APDB:CostCategory");
            }
        } else if (type == "Inventory") {
            if (APDB.ItemID.empty()) return refuse("?APDB:ItemID");
            if (!readItem()) {
                rt::MESSAGE("Item " + rt::CLIP(APDB.ItemID.str()) + " is not a valid Item ID.", "Invalid Item ID",
                            rt::Icon::Information);
                return refuse("?APDB:ItemID");
            }
            if (APDB.LocationID.empty()) return refuse("?APDB:LocationID");
            if (APDB.BinID.empty()) return refuse("?APDB:BinID");
            if (APDB.SerialID != 0 && !quantityIsOne(1) && !quantityIsOne(-1)) {
                invalidQuantity();
                APDB.Quantity = 1;
                refresh();
                return refuse("?APDB:Quantity");
            }
        }
        return true;
    }

    bool refuse(const char* field) {
        window.select(control(field));
        return false;
    }

    // The line's account given and in the chart, else the focus to `field`.
    bool accountOnFile(const char* field) {
        if (APDB.ControlAccount.empty()) {
            tellNeeded(field);
            return refuse(field);
        }
        if (ReadAccount(APDB.ControlAccount)) return true;
        rt::MESSAGE("Account " + rt::CLIP(APDB.ControlAccount.str()) + " is not a valid |" +
                        "General Ledger account number.",
                    "Invalid Account", rt::Icon::Information);
        return refuse(field);
    }

    bool confirmOverBudget() {
        static const rt::Picture blankZero = rt::Picture::parse("@n$-15.2b"), money = rt::Picture::parse("@n$-15.2");
        auto left = [](const std::string& s) { return rt::CLIP(rt::LEFT(s, s.size())); };
        const int answer = rt::MESSAGE(
            "Applying this cost of " + left(rt::format(APDB.Amount.value(), blankZero)) + " to cost code " +
                rt::CLIP(APDB.CostCode.str()) + " on|" + "job " + rt::CLIP(APDB.JobID.str()) +
                " will cause the cost code to go over budget.|" + "The current budget is " +
                left(rt::format(JCC.CurrentBudget.value(), money)) + ".|" + "The current cost to date is " +
                left(rt::format(JCC.CostToDate.value(), money)) + ".|" +
                "Do you wish to continue to save this line item?",
            "Confirm Over-Budget", rt::Icon::Question, "&Yes|&No");
        return answer == 1;
    }

    // A serialized item's line needs its serial number, registered in
    // INSERIAL when it is new. A serial that cannot be registered stops the
    // save with its message, so the line never points at a serial that is
    // not there.
    bool registerSerial() {
        if (!serializedLine()) return true;
        if (rt::CLIP(serialNumber_.str()).empty()) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("You must supply a serial number for serialized inventory", "No Serial Number",
                        rt::Icon::Exclamation);
            return refuse("?SerialNumber");
        }
        SerialFailure failure = SerialFailure::None;
        const uint32_t serial = RegisterSerial(serialNumber_, failure);
        if (serial == 0) {
            rt::MESSAGE(failure == SerialFailure::Numbering ? "Error AutoIncrementing INSerial"
                                                            : "Error Inserting INSerial");
            return refuse("?SerialNumber");
        }
        APDB.SerialID = serial;
        return true;
    }

    void refresh() {
        if (!Opened()) return;
        window.display();
        if (!window.inAcceptAll()) DECIMALVARIABLE = APDB.TotalAmount.value();
    }

    uint32_t invoiceID_ = 0;  // the invoice of a new line, as the caller primed it
    SYSTEMSRecord company_;
    TextCase textCase_{window, {{"?APDB:Description", "APDB:Description"}}};
    rt::Text<30> distribution1_, distribution2_;
    rt::Text<40> distribution3_;
    rt::Text<40> serialNumber_;
    rt::Text<8> localUnitName_;
    uint8_t gst_ = 0, pst_ = 0;
    uint8_t taxableAtOpen_ = 0;
    rt::Decimal totalAtOpen_;
    bool jobDefaulted_ = false;
    bool completedByEnter_ = false;
};

}  // namespace
}  // namespace vlmap

void UpdateAPDetail() { GLOBALRESPONSE = vlmap::DetailWindow().Run(); }
