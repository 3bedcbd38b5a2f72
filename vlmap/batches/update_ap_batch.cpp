// UpdateAPBatch: the batch form.

#include "vlmap/batches/update_ap_batch.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "kits/auto_entry.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/gl/lookups.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/text_case_popup.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr int kHistoryKey = 734;  // Ctrl+' puts a field back from the batch saved last
constexpr const char* kSecurity[] = {"Allow access to other users", "Disallow access to other users",
                                     "Hide from other users"};

const rt::WindowDecl kBatchForm = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    const std::string lock = "?LockGroup";
    const std::string job = "?JobGroup";
    return rt::WindowDecl{
        .title = "Update the APBatch File",
        .procedure = "UpdateAPBatch",
        .icon = "Ap.ico",
        .help = "UpdateAPBatch",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 300, 262},
        .controls = {
            {.kind = Group, .use = lock, .at = {4, 4, 292, 220}},
            {.kind = Prompt, .use = "?APB:BatchID:Prompt", .text = "Batch ID", .at = {10, 10, 80, 10}, .parent = lock},
            {.kind = Entry, .use = "?APB:BatchID", .at = {96, 10, 40, 10}, .picture = "@n_6", .parent = lock},
            {.kind = Prompt, .use = "?APB:UserID:Prompt", .text = "User ID", .at = {10, 24, 80, 10}, .parent = lock},
            {.kind = Entry, .use = "?APB:UserID", .at = {96, 24, 50, 10}, .picture = "@s10", .flags = Upper,
             .parent = lock},
            {.kind = Prompt, .use = "?APB:Description:Prompt", .text = "Description", .at = {10, 38, 80, 10},
             .parent = lock},
            {.kind = Entry, .use = "?APB:Description", .at = {96, 38, 120, 10}, .picture = "@s25", .parent = lock},
            {.kind = Prompt, .use = "?LOC:Secure:Prompt", .text = "Security", .at = {10, 52, 80, 10}, .parent = lock},
            {.kind = DropList, .use = "?LOC:Secure", .at = {96, 52, 130, 10}, .picture = "@s40", .parent = lock,
             .from = "Allow access to other users|Disallow access to other users|Hide from other users"},
            {.kind = Prompt, .use = "?APB:CheckingAccount:Prompt", .text = "Default Checking Account",
             .at = {10, 66, 84, 10}, .parent = lock},
            {.kind = Entry, .use = "?APB:CheckingAccount", .at = {96, 66, 60, 10}, .picture = "@s12",
             .parent = lock},
            {.kind = Button, .use = "?CallLookup", .text = "...", .at = {158, 65, 12, 12}, .parent = lock},
            {.kind = Prompt, .use = "?APB:CreditCardAccount:Prompt", .text = "Default Credit Card Account",
             .at = {10, 80, 84, 10}, .parent = lock},
            {.kind = Entry, .use = "?APB:CreditCardAccount", .at = {96, 80, 60, 10}, .picture = "@s12",
             .parent = lock},
            {.kind = Button, .use = "?CallLookup:2", .text = "...", .at = {158, 79, 12, 12}, .parent = lock},
            {.kind = Check, .use = "?APB:Reinsert", .text = "Repetitive Insert", .at = {10, 94, 130, 10},
             .parent = lock},
            {.kind = Check, .use = "?APB:DefaultPayType", .text = "Remember Pay Type from Previous Invoice",
             .at = {10, 106, 180, 10}, .parent = lock},
            {.kind = Check, .use = "?APB:WarnPrepaid", .text = "Warn of Pre-paid Invoices", .at = {10, 118, 130, 10},
             .parent = lock},
            {.kind = Group, .use = job, .at = {8, 130, 284, 40}, .flags = Hidden, .parent = lock},
            {.kind = Check, .use = "?APB:WarnOverBudget", .text = "Warn of Over Budget Line Items",
             .at = {12, 134, 150, 10}, .parent = job},
            {.kind = Prompt, .use = "?APB:DefaultDetailType:Prompt", .text = "Default Detail Type",
             .at = {12, 146, 80, 10}, .parent = job},
            {.kind = DropList, .use = "?APB:DefaultDetailType", .at = {96, 146, 80, 10}, .picture = "@s11",
             .parent = job, .from = "Job|G/L Account|Equipment|Inventory"},
            {.kind = Check, .use = "?APB:RememberJobID", .text = "Remember Job Number from Previous Invoice",
             .at = {12, 158, 180, 10}, .parent = job},
            {.kind = Option, .use = "?APB:DefaultInvoiceType", .text = "Default Invoice Type",
             .at = {8, 172, 140, 42}, .parent = lock},
            {.kind = Radio, .use = "?APB:DefaultInvoiceType:Radio1", .text = "Trade Invoice", .at = {12, 182, 120, 10},
             .parent = "?APB:DefaultInvoiceType", .value = "T"},
            {.kind = Radio, .use = "?APB:DefaultInvoiceType:Radio2", .text = "Subcontract Invoice",
             .at = {12, 192, 120, 10}, .parent = "?APB:DefaultInvoiceType", .value = "S"},
            {.kind = Radio, .use = "?APB:DefaultInvoiceType:Radio3", .text = "Retention Payment Invoice",
             .at = {12, 202, 120, 10}, .parent = "?APB:DefaultInvoiceType", .value = "R"},
            {.kind = Check, .use = "?APB:Repeating", .text = "Repeating Batch", .at = {154, 174, 80, 10},
             .parent = lock},
            {.kind = Prompt, .use = "?Frequency:Prompt", .text = "Frequency", .at = {154, 186, 40, 10}, .parent = lock},
            {.kind = Entry, .use = "?APB:Frequency", .at = {196, 186, 24, 10}, .picture = "@n3", .parent = lock},
            {.kind = Prompt, .use = "?APB:Frequency:Prompt", .text = "Days", .at = {222, 186, 20, 10}, .parent = lock},
            {.kind = Entry, .use = "?APB:Frequency2", .at = {196, 198, 24, 10}, .picture = "@n2", .parent = lock},
            {.kind = Prompt, .use = "?APB:Frequency2:Prompt", .text = "Months", .at = {222, 198, 24, 10},
             .parent = lock},
            {.kind = Option, .use = "?APB:FrequencyType", .at = {248, 182, 40, 28}, .parent = lock},
            {.kind = Radio, .use = "?APB:FrequencyType:Radio1", .text = "Days", .at = {250, 186, 36, 10},
             .parent = "?APB:FrequencyType", .value = "0"},
            {.kind = Radio, .use = "?APB:FrequencyType:Radio2", .text = "Months", .at = {250, 198, 36, 10},
             .parent = "?APB:FrequencyType", .value = "1"},
            {.kind = Prompt, .use = "?APB:DateLastPosting:Prompt", .text = "Date of Last Posting:",
             .at = {154, 212, 70, 10}},
            {.kind = String, .use = "?APB:DateLastPosting", .at = {226, 212, 50, 10}, .picture = "@d1b"},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {196, 244, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {246, 244, 46, 14}},
            {.kind = Button, .use = "?OverrideSecurity", .text = "Override Security Setting", .at = {4, 228, 100, 14},
             .flags = Hidden},
            {.kind = Prompt, .use = "?PasswordPrompt", .text = "Enter System Password:", .at = {4, 246, 80, 10},
             .flags = Hidden},
            {.kind = Entry, .use = "?EnteredPassword", .at = {86, 246, 60, 10}, .picture = "@s20",
             .flags = Hidden},
            {.kind = Button, .use = "?GoPassword", .text = "Go", .at = {148, 245, 20, 12}, .flags = Hidden},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {146, 228, 46, 14}, .flags = DefaultButton},
        }};
}();

// The two account fields: the entry, its lookup button and the kind of
// account it takes.
struct AccountField {
    const char* entry;
    const char* button;
    AccountKind kind;
    int lookup;  // its row of the lookup table
};
constexpr AccountField kAccounts[] = {
    {"?APB:CheckingAccount", "?CallLookup", AccountKind::Checking, 1},
    {"?APB:CreditCardAccount", "?CallLookup:2", AccountKind::CreditCard, 2},
};

const std::vector<std::string> kHistoryFields{
    "?APB:BatchID",       "?APB:UserID",         "?APB:Description",       "?APB:CheckingAccount",
    "?APB:CreditCardAccount", "?APB:Reinsert",   "?APB:DefaultPayType",    "?APB:WarnPrepaid",
    "?APB:WarnOverBudget", "?APB:DefaultDetailType", "?APB:RememberJobID", "?APB:DefaultInvoiceType",
    "?APB:Repeating",     "?APB:Frequency",      "?APB:Frequency2",        "?APB:FrequencyType",
    "?APB:DateLastPosting"};

class BatchFormWindow : public ModuleWindow {
public:
    BatchFormWindow()
        : ModuleWindow(kBatchForm, {.enterAsTab = true,
                                    .enterTabExcluded = {"?OK"},
                                    .helpTopic = "html/AP_Invoices.htm",
                                    .autoEntry = {"?APB:CheckingAccount", "?APB:CreditCardAccount",
                                                  "?APB:Description", "?APB:UserID"},
                                    .editMenu = true}) {
        files.Add(Access.APBATCH);
        files.Add(Access.CONTROL);
        files.Add(Relate.GLMASTER);
        files.Add(Access.APINVB);
    }

    Level TakeSelected() override {
        for (const AccountField& a : kAccounts)
            if (window.event().control == control(a.entry)) AskForAccounts(a.kind);
        return WindowManager::TakeSelected();
    }

    Level TakeFieldEvent() override {
        if (textCase_.TakeEvent()) return Level::Notify;
        return WindowManager::TakeFieldEvent();
    }

    // A new batch: its owner, its defaults, and the next number and place
    // in the list.
    void PrimeFields() override {
        WindowManager::PrimeFields();
        APB.UserID = USERID();
        APB.DefaultInvoiceType = "T";
        APB.DefaultDetailType = GENERIC() ? "G/L Account" : "Job";
        APB.WarnPrepaid = 1;
        APB.WarnOverBudget = 1;
        APB.Reinsert = 1;
        const auto [highestID, highestSort] = highestBatch();
        APB.BatchID = highestID + 1;
        APB.SortID = highestSort + 1;
    }

    void AfterSave(bool written) override {
        if (!written) return;
        const std::string batch = "(" + std::to_string(APB.BatchID) + ") " + rt::CLIP(APB.Description.str());
        if (OriginalRequest == cl::InsertRecord)
            suite::data::LogUserActivity("AP Invoices", "Added invoice batch " + batch);
        else if (OriginalRequest == cl::ChangeRecord && changed_)
            suite::data::LogUserActivity("AP Invoices", "Changed invoice batch " + batch);
    }

    // The change is noted before the write, while the copy of the batch as
    // read still stands.
    Level TakeCompleted() override {
        changed_ = OriginalRequest == cl::ChangeRecord && HasChanges();
        return WindowManager::TakeCompleted();
    }

protected:
    Level SetUp() override {
        BindFields(window, APB);
        window.bind("?LOC:Secure", secure_);
        return PrimeForm(*this, window, {.file = &Access.APBATCH,
                          .historyKey = kHistoryKey,
                          .historyFields = kHistoryFields,
                          .titles = {.insert = "Adding a Batch", .change = "Changing a Batch", .view = "View Record"}});
    }

    void WindowOpened() override {
        autoEntry().registerEntry(Procedure(), "?EnteredPassword", kits::Entry::Secret);
        window.control("?JobGroup").hidden = GENERIC() != 0;
        textCase_.Apply();
        secure_ = APB.Secure < 3 ? kSecurity[APB.Secure] : "";
        window.display(control("?LOC:Secure"));
        lockedForOthers_ = rt::CLIP(APB.UserID.str()) != rt::CLIP(USERID().str()) && APB.Secure != 0;
        if (lockedForOthers_) {
            window.control("?LockGroup").disabled = true;
            window.control("?OverrideSecurity").hidden = false;
        }
        if (OriginalRequest == cl::ChangeRecord && batchHasInvoices()) window.control("?APB:BatchID").disabled = true;
        window.control("?EnteredPassword").alert(rt::keys::Enter);
    }

    // Both account lookups, each over the accounts of its kind; nothing
    // from a view.
    std::vector<Lookup> Lookups() override {
        std::vector<Lookup> rows;
        for (const AccountField& a : kAccounts)
            rows.push_back({.button = a.button,
                            .entry = a.entry,
                            .procedure = BROWSEGLMASTER,
                            .seed =
                                [a] {
                                    AskForAccounts(a.kind);
                                    GLM.Account = account(a).str();
                                },
                            .takeBack = [a] { account(a) = GLM.Account.str(); },
                            .then = [this](bool) { window.display(); },
                            .needs = Needs::Change});
        return rows;
    }

    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> table{
            {"?LOC:Secure", [this] { takeSecurity(); }},
            {"?OverrideSecurity", [this] { askPassword(); }},
            {"?EnteredPassword", [this] { takePassword(); }},
            {"?GoPassword", [this] { checkPassword(); }},
            {"?Help", [this] { pressHelp(); }}};
        for (const AccountField& a : kAccounts) table.push_back({a.entry, [this, a] { return checkAccount(a); }});
        return table;
    }

private:
    // The highest batch number and place in the list, read aside.
    static std::pair<uint16_t, uint32_t> highestBatch() {
        rt::File<APBATCHRecord> batches(APBATCHDeclaration(), "APBATCHHIGHEST", "APBH");
        std::pair<uint16_t, uint32_t> highest{0, 0};
        if (batches.OPEN() != 0) return highest;
        if (batches.SET(batches.key("KeyBatchID")) == 0 && batches.PREVIOUS() == 0) highest.first = batches.BatchID;
        if (batches.SET(batches.key("KeySortID")) == 0 && batches.PREVIOUS() == 0) highest.second = batches.SortID;
        batches.CLOSE();
        return highest;
    }

    static bool batchHasInvoices() {
        const std::string number = BatchNoText(APB.BatchID);
        APIB.CLEAR();
        APIB.BatchNo = number;
        const rt::KeyRef key = APIB.key("KEYBATCHNO");
        return APIB.SET(key, key) == 0 && APIB.NEXT() == 0 && APIB.BatchNo == number;
    }

    void takeSecurity() {
        for (uint8_t k = 0; k < 3; ++k)
            if (rt::CLIP(secure_.str()) == kSecurity[k]) APB.Secure = k;
    }

    void askPassword() {
        for (const char* use : {"?PasswordPrompt", "?EnteredPassword", "?GoPassword"})
            window.control(use).hidden = false;
        window.select(control("?EnteredPassword"));
    }

    // What was typed is taken aside and the entry shows asterisks only.
    void takePassword() {
        rt::Control& entry = window.control("?EnteredPassword");
        if (!entry.text.empty() && entry.text.find_first_not_of('*') != std::string::npos) password_ = entry.text;
        entry.text = std::string(rt::charCount(password_), '*');
        if (!window.inAcceptAll()) window.post(rt::ev::Accepted, control("?GoPassword"));
    }

    void checkPassword() {
        if (window.inAcceptAll()) return;
        CTRL.CLEAR();
        const bool read = CTRL.SET() == 0 && CTRL.NEXT() == 0;
        const bool match = read && rt::UPPER(rt::CLIP(password_)) == rt::UPPER(rt::CLIP(CTRL.SystemPassword.str()));
        password_.assign(password_.size(), '\0');
        password_.clear();
        window.control("?EnteredPassword").text.clear();
        if (!match) {
            rt::MESSAGE("Please enter the correct System Password.", "Incorrect Password", rt::Icon::Information);
            window.select(control("?EnteredPassword"));
            return;
        }
        window.control("?LockGroup").disabled = false;
        for (const char* use : {"?PasswordPrompt", "?EnteredPassword", "?GoPassword", "?OverrideSecurity"})
            window.control(use).hidden = true;
    }

    Level checkAccount(const AccountField& a) {
        if (window.inAcceptAll()) return Level::Benign;
        rt::Text<12>& field = account(a);
        if (rt::CLIP(field.str()).empty() && !window.control(a.entry).required) return Level::Benign;
        if (!AccountOfKind(field.str(), a.kind) && !lookUp(a.button)) {
            window.select(control(a.entry));
            return Level::Notify;
        }
        window.display();
        return Level::Benign;
    }

    static rt::Text<12>& account(const AccountField& a) {
        return a.lookup == 1 ? APB.CheckingAccount : APB.CreditCardAccount;
    }

    rt::Text<40> secure_;
    std::string password_;
    bool lockedForOthers_ = false;
    bool changed_ = false;
    TextCase textCase_{window, {{.use = "?APB:Description", .name = "APB:Description"}}, "DEF"};
};

}  // namespace

}  // namespace vlmap

void UpdateAPBatch() {
    vlmap::BatchFormWindow form;
    GLOBALRESPONSE = static_cast<uint8_t>(form.Run());
    if (form.OriginalRequest == cl::ViewRecord) GLOBALRESPONSE = cl::RequestCancelled;
}
