// UpdateAPVoid: the form of one check awaiting its void.

#include "vlmap/voids/update_ap_void.h"

#include <optional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/vendors/services.h"
#include "vlmap/voids/check_detail.h"
#include "vlmap/voids/vendor_checks.h"
#include "vlmap/voids/void_queue.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr int kHistoryKey = 734;  // Ctrl+' puts a field back from the void saved last

// The code reaches controls by these use names, and a misspelt one is not caught by the compiler.
// Lists are filled by column position with the pictures declared here, so moving a column means
// changing loadChecks or showDetail too. The radios carry no text; their captions are separate
// prompts, which lets setUpMethod reword them.
const rt::WindowDecl kVoidForm = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    using rt::Align;
    // Each of these names is used twice, as the group's own name and as the parent of its
    // controls.
    const std::string ap = "?APGroup", gl = "?GLGroup", method = "?APVD:VoidMethod";
    return rt::WindowDecl{
        .title = "Update the APVoid File",
        .procedure = "UpdateAPVoid",
        .icon = "Ap.ico",
        .help = "UpdateAPVoid",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 420, 330},
        .controls = {
            {.kind = Prompt, .use = "?APVD:VendorID:Prompt", .text = "Vendor", .at = {8, 8, 50, 10}},
            {.kind = Entry, .use = "?APVD:VendorID", .at = {62, 8, 40, 10}, .picture = "@n_6b"},
            {.kind = Button, .use = "?CallLookup", .text = "...", .at = {104, 7, 12, 12}},
            {.kind = String, .use = "?VENDORNAME", .at = {120, 8, 200, 10}, .picture = "@s40"},
            {.kind = Prompt, .use = "?AVQCHECKNO:Prompt", .text = "Check Number", .at = {8, 22, 50, 10}},
            {.kind = DropList, .use = "?AVQCHECKNO", .at = {62, 22, 160, 10},
             .columns = {{.header = "Check #", .width = 60, .picture = "@s15"},
                         {.header = "Date", .width = 44, .align = Align::Right, .picture = "@d1b"},
                         {.header = "Amount", .width = 56, .align = Align::Right, .picture = "@n-15.2"}}},
            {.kind = Prompt, .use = "?APVD:CheckDate:Prompt", .text = "Check Date", .at = {8, 36, 50, 10}},
            {.kind = Entry, .use = "?APVD:CheckDate", .at = {62, 36, 50, 10}, .picture = "@d1b"},
            {.kind = Button, .use = "?PopCalendar", .text = "...", .at = {114, 35, 12, 12}, .tip = "Select a Date"},
            {.kind = Group, .use = ap, .text = "Accounts Payable History File Information", .at = {4, 50, 412, 100}},
            {.kind = Prompt, .use = "?APVD:NetAmount:Prompt", .text = "Total", .at = {300, 58, 30, 10}, .parent = ap},
            {.kind = String, .use = "?APVD:NetAmount", .at = {332, 58, 80, 10}, .picture = "@n-21.2", .parent = ap},
            {.kind = List, .use = "?LIST3", .at = {8, 70, 404, 76}, .parent = ap,
             .columns = {{.header = "Rec #", .width = 36, .align = Align::Right, .picture = "@n6_"},
                         {.header = "Invoice No.", .width = 90, .picture = "@s20"},
                         {.header = "Description", .width = 160, .picture = "@s35"},
                         {.header = "Amount Paid", .width = 80, .align = Align::Right, .picture = "@n-21.2"}}},
            {.kind = Group, .use = gl, .text = "General Ledger Transaction File Information", .at = {4, 152, 412, 100}},
            {.kind = Prompt, .use = "?NETGLTAMOUNT:Prompt", .text = "Total", .at = {300, 160, 30, 10}, .parent = gl},
            {.kind = String, .use = "?NETGLTAMOUNT", .at = {332, 160, 80, 10}, .picture = "@n-21.2", .parent = gl},
            {.kind = List, .use = "?LIST", .at = {8, 172, 404, 76}, .parent = gl,
             .columns = {{.header = "Date", .width = 44, .align = Align::Right, .picture = "@d1b"},
                         {.header = "FP", .width = 24, .picture = "@s5"},
                         {.header = "Description", .width = 200, .picture = "@s35"},
                         {.header = "Amount", .width = 80, .align = Align::Right, .picture = "@n-21.2"}}},
            {.kind = Prompt, .use = "?APVD:VoidReason:Prompt", .text = "Reason for Void", .at = {8, 258, 60, 10}},
            {.kind = Entry, .use = "?APVD:VoidReason", .at = {72, 258, 150, 10}, .picture = "@s30"},
            {.kind = Option, .use = method, .text = "Void Method", .at = {4, 272, 300, 48}},
            {.kind = Radio, .use = "?APVD:VoidMethod:Radio1", .at = {10, 282, 10, 10}, .parent = method, .value = "V"},
            {.kind = Radio, .use = "?APVD:VoidMethod:Radio2", .at = {10, 294, 10, 10}, .parent = method, .value = "R"},
            {.kind = Radio, .use = "?APVD:VoidMethod:Radio3", .at = {10, 306, 10, 10}, .parent = method, .value = "B"},
            {.kind = Prompt, .use = "?VOIDINVOICEPROMPT", .text = "Void Both Check and Invoice", .at = {22, 282, 270, 10}},
            {.kind = Prompt, .use = "?RESETINVOICEPROMPT", .text = "Void Check and Reset Invoice to 'Open'",
             .at = {22, 294, 270, 10}},
            {.kind = Prompt, .use = "?BATCHINVOICEPROMPT",
             .text = "Void Check and Invoice and Place Unposted Invoice in Batch", .at = {22, 306, 270, 10}},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {310, 310, 34, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {346, 310, 34, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {382, 310, 34, 14}},
        }};
}();

// The three method prompts, for one invoice and for several.
constexpr const char* kPrompts[] = {"?VOIDINVOICEPROMPT", "?RESETINVOICEPROMPT", "?BATCHINVOICEPROMPT"};
// Index for index with kPrompts, kPlural and kRadios: 0 is method V, 1 is R, 2 is B. setUpMethod
// relies on this order when it disables 0 and 2.
constexpr const char* kSingular[] = {"Void Both Check and Invoice", "Void Check and Reset Invoice to 'Open'",
                                     "Void Check and Invoice and Place Unposted Invoice in Batch"};
constexpr const char* kPlural[] = {"Void Both Check and Invoices", "Void Check and Reset Invoices to 'Open'",
                                   "Void Check and Invoices and Place Unposted Invoices in Batch"};
constexpr const char* kRadios[] = {"?APVD:VoidMethod:Radio1", "?APVD:VoidMethod:Radio2", "?APVD:VoidMethod:Radio3"};

// Numbers such as 1001:2 count here; setUpMethod hides the choice of method for them.
bool hasColon(const std::string& number) { return number.find(':') != std::string::npos; }

// The form works on the shared APVD buffer, with the vendor's checks in checks_ and the chosen
// check's detail in detail_. On an insert, a vendor fills checks_, a choice from it fills the APVD
// check fields, the detail is loaded from those, and only a check whose two totals agree stays.
// checkOk then admits the save and TakeCompleted adds period and date. On a stored row,
// WindowOpened rebuilds the same state from APVD instead.
class VoidFormWindow : public ModuleWindow {
public:
    VoidFormWindow()
        : ModuleWindow(kVoidForm, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .helpTopic = "html/AP_Check_Voiding.htm#ap_change_or_insert_a_voided_check_screen",
                                   .autoEntry = {"?APVD:VoidReason"},
                                   .autoSizeLists = {"?LIST3", "?LIST"},
                                   .editMenu = true}) {
        files.Add(Access.APVOID);
        files.Add(Access.APVENDOR);
        files.Add(Access.APINV);
        files.Add(Access.APINVPMT);
        files.Add(Access.GLTRANS);
    }

    // The default comes after the base's priming, so that priming cannot overwrite it. A partly
    // paid check later turns it into R.
    void PrimeFields() override {
        WindowManager::PrimeFields();
        APVD.VoidMethod = "V";
    }

    // The row is written with the period of the check's earliest ledger
    // line, and without a date of its own with that line's date.
    Level TakeCompleted() override {
        // A view must leave the row alone, and without ledger lines there is no first line to
        // read.
        if (OriginalRequest != cl::ViewRecord && !detail_.lines.empty()) {
            // A date the user gave is kept; only a blank one is filled. With lines of 3 March and
            // 5 April the row gets 3 March, and the period of that line.
            if (APVD.CheckDate == 0) APVD.CheckDate = detail_.lines.front().GQDATE;
            APVD.FiscalPeriod = uint16_t(detail_.lines.front().GQFP);
        }
        // Last, because the base completes the request and the row must carry its period and date
        // by then.
        return WindowManager::TakeCompleted();
    }

protected:
    Level SetUp() override {
        BindFields(window, APVD);
        // These three show members of the form, not fields of the APVOID row.
        window.bind("?VENDORNAME", vendorName_);
        window.bind("?NETGLTAMOUNT", ledgerTotal_);
        window.bind("?AVQCHECKNO", checkShown_);
        DeleteAction = cl::DeleteMode::Ask;  // a delete asks and deletes, without the form
        return PrimeForm(
            *this, window, {.file = &Access.APVOID,
             .historyKey = kHistoryKey,
             .historyFields = {"?APVD:VendorID", "?APVD:CheckDate", "?APVD:NetAmount", "?APVD:VoidReason",
                               "?APVD:VoidMethod"},
             .titles = {.insert = "Adding a Voided Check", .change = "Changing a Voided Check", .view = "View Record"}});
    }

    void WindowOpened() override {
        // A new void has no vendor or check to load yet; the accepted handlers fill the form.
        if (OriginalRequest == cl::InsertRecord) return;
        // A stored void: its check as it was recorded, not compared again.
        own_ = VoidQueueEntry{APVD.VendorID, APVD.CheckNumber.str(), APVD.CheckingAccount.str(), APVD.PaymentID,
                              APVD.JournalNo};
        readVendorName();
        loadDetail();
        loadChecks();
        const std::string number = rt::CLIP(APVD.CheckNumber.str());
        // Only after loadChecks, which blanks the shown number and the selection. If the check is
        // no longer in the list, the number still shows and no row is selected.
        checkShown_ = number;
        rt::ListBox& list = window.control("?AVQCHECKNO").list();
        // The list counts its rows from 1 and 0 means none, so checks_[0] is row 1.
        for (std::size_t row = 0; row < checks_.size(); ++row)
            if (Awaits(*own_, {APVD.VendorID, checks_[row].AVQCHECKNO, checks_[row].AVQCHECKINGACCOUNT,
                               checks_[row].AVAPIPID, checks_[row].AVJOURNAL}))
                list.selected = int(row + 1);
        // A recorded void keeps its vendor, check and date; another check means another void.
        // chooseCheck also ignores every request but an insert.
        for (const char* use : {"?APVD:VendorID", "?CallLookup", "?AVQCHECKNO", "?APVD:CheckDate"})
            window.control(use).disabled = true;
        setUpMethod();
    }

    // The vendor browse and this form exchange the id through the APV buffer: seed hands over the
    // current vendor, takeBack fetches the one picked. The calendar works on APVD.CheckDate
    // directly.
    std::vector<Lookup> Lookups() override {
        return {{.button = "?CallLookup",
                 .entry = "?APVD:VendorID",
                 .procedure = BrowseAPVendor,
                 .seed = [] { APV.VendorID = APVD.VendorID; },
                 .takeBack = [] { APVD.VendorID = APV.VendorID; },
                 .needs = Needs::Change},
                {.button = "?PopCalendar", .calendar = &APVD.CheckDate, .needs = Needs::Change}};
    }

    // A handler that returns a Level can refuse the entry or the OK; the others just act. The
    // check date leads to chooseCheck because a check's detail is matched on that date, so a new
    // date needs a new comparison.
    std::vector<OnAccepted> Accepted() override {
        return {{"?APVD:VendorID", [this] { return takeVendor(); }},
                {"?CallLookup", [this] { lookUpVendor(); }, Needs::Change},
                {"?AVQCHECKNO", [this] { chooseCheck(); }},
                {"?APVD:CheckDate", [this] { chooseCheck(); }},
                {"?PopCalendar", [this] { pickDate(); }, Needs::Change},
                {"?OK", [this] { return checkOk(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    void readVendorName() {
        // This moves the shared APV buffer to the vendor. Vendor 0 is not looked up, and like a
        // vendor not on file it gives a blank name.
        APV.VendorID = APVD.VendorID;
        vendorName_ = APVD.VendorID != 0 && Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0
                          ? std::string(rt::cutChars(APV.VendorName.str(), 40))
                          : "";
    }

    // The checks awaiting their void are left out of the list, the one this
    // row records kept.
    void loadChecks() {
        rt::SETCURSOR("wait");
        std::vector<VoidQueueEntry> awaiting = VoidQueueEntries();
        // One entry only is dropped, since own_ stands for one row; the loop must stop there
        // because erasing invalidates the iterator.
        if (own_) {
            for (auto it = awaiting.begin(); it != awaiting.end(); ++it)
                if (Awaits(*it, *own_)) {
                    awaiting.erase(it);
                    break;
                }
        }
        checks_ = vlmap::LoadVendorChecks(APVD.VendorID, awaiting);
        rt::ListBox& list = window.control("?AVQCHECKNO").list();
        list.rows.clear();
        // Row n of the list is checks_[n - 1], and chooseCheck depends on it, so the two must be
        // filled together and in the same order.
        for (const VendorCheck& c : checks_)
            list.rows.push_back({{c.AVQCHECKNO},
                                 {rt::FORMAT(c.AVDATE, list.columns[1].picture)},
                                 {rt::FORMAT(c.AVAMOUNT, list.columns[2].picture)}});
        list.selected = 0;
        checkShown_ = "";
        rt::SETCURSOR();
    }

    // The match reads the vendor, check number, account, payment and journal from APVD, so callers
    // set those first. The payment total goes into the row itself, the ledger total only onto the
    // form.
    void loadDetail() {
        detail_ = LoadCheckDetail(APVD);
        APVD.NetAmount = detail_.netAmount;
        ledgerTotal_ = detail_.ledgerTotal;
        showDetail();
    }

    void showDetail() {
        // Both lists are rebuilt from detail_, so an emptied detail_ clears them.
        rt::ListBox& invoices = window.control("?LIST3").list();
        invoices.rows.clear();
        for (const InvoicePaid& i : detail_.invoices)
            invoices.rows.push_back({{rt::FORMAT(i.IQRECORDID, invoices.columns[0].picture)},
                                     {i.IQINVOICENO},
                                     {i.IQDESCRIPTION},
                                     {rt::FORMAT(i.IQAMOUNTPAID, invoices.columns[3].picture)}});
        rt::ListBox& lines = window.control("?LIST").list();
        lines.rows.clear();
        for (const CheckLedgerLine& l : detail_.lines)
            lines.rows.push_back({{rt::FORMAT(l.GQDATE, lines.columns[0].picture)},
                                  {l.GQFPLABEL},
                                  {l.GQDESC},
                                  {rt::FORMAT(l.GQAMOUNT, lines.columns[3].picture)}});
    }

    // Nothing of a check stays on the form once it no longer stands.
    void forgetCheck() {
        // The vendor, the date and the loaded checks stay, so another check can be picked at once.
        // With the number and the ledger lines gone, checkOk refuses the form until that happens.
        APVD.CheckNumber = "";
        APVD.CheckingAccount = "";
        APVD.PaymentID = 0;
        APVD.JournalNo = 0;
        APVD.NetAmount = rt::Decimal();
        APVD.FiscalPeriod = 0;
        detail_ = {};
        ledgerTotal_ = rt::Decimal();
        checkShown_ = "";
        window.control("?AVQCHECKNO").list().selected = 0;
        showDetail();
    }

    // The method the check allows, and the prompts for one invoice or more.
    void setUpMethod() {
        const bool colon = hasColon(APVD.CheckNumber.str());
        // detail_ holds one entry per invoice, so two payments on one invoice still count as one.
        const bool several = detail_.invoices.size() >= 2;
        for (int k = 0; k < 3; ++k) {
            rt::Control& prompt = window.control(kPrompts[k]);
            prompt.text = several ? kPlural[k] : kSingular[k];
            prompt.hidden = colon;
        }
        window.control("?APVD:VoidMethod").hidden = colon;
        if (colon) APVD.VoidMethod = "V";
        // After the colon rule on purpose of effect: a check that meets both conditions ends with
        // R, not V.
        if (detail_.partialPayment) APVD.VoidMethod = "R";
        // V and B are closed to a partly paid check, leaving R. The flag is written either way, so
        // choosing a fully paid check next opens them again.
        for (int k : {0, 2}) {
            window.control(kRadios[k]).disabled = detail_.partialPayment;
            window.control(kPrompts[k]).disabled = detail_.partialPayment;
        }
        window.display();
    }

    // The vendor typed: its name and checks; a vendor the file does not
    // hold opens the lookup. Whatever check was chosen goes.
    Level takeVendor() {
        // The pass that accepts all controls calls this again with the vendor unchanged; going on
        // would drop the chosen check just before the save.
        if (window.inAcceptAll()) return Level::Benign;
        if (APVD.VendorID != 0) {
            APV.VendorID = APVD.VendorID;
            // The lookup opens only when the read fails. If it is left without a choice, the focus
            // goes back to the vendor and the earlier check is not touched.
            if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0 && !lookUp("?CallLookup")) {
                window.select(control("?APVD:VendorID"));
                return Level::Notify;
            }
        }
        vendorChanged();
        return Level::Benign;
    }

    void lookUpVendor() {
        // Brings what was typed into APVD first, so the lookup is seeded with it.
        Update();
        if (lookUp("?CallLookup")) vendorChanged();
        window.display();
    }

    void vendorChanged() {
        readVendorName();
        // Dropped before the new list is loaded, so no check of the former vendor stays in the
        // row.
        forgetCheck();
        loadChecks();
        window.display();
    }

    // The check of the list's current row, matched on the date shown.
    void chooseCheck() {
        if (window.inAcceptAll() || OriginalRequest != cl::InsertRecord) return;
        const int row = window.control("?AVQCHECKNO").list().selected;
        // Nothing selected gives 0, which must not reach the index below.
        if (row < 1 || row > int(checks_.size())) return;
        const VendorCheck& chosen = checks_[std::size_t(row - 1)];
        // All four are needed before loadDetail, which matches on them. The list's own date is not
        // copied: a blank check date stays blank and does not narrow the match.
        APVD.CheckNumber = chosen.AVQCHECKNO;
        APVD.CheckingAccount = chosen.AVQCHECKINGACCOUNT;
        APVD.PaymentID = chosen.AVAPIPID;
        APVD.JournalNo = chosen.AVJOURNAL;
        checkShown_ = chosen.AVQCHECKNO;
        loadDetail();
        // Payments of 500.00 against ledger lines of 450.00 are refused here, and the check is
        // taken off the form again.
        if (APVD.NetAmount.value() != ledgerTotal_.value()) {
            rt::MESSAGE("The amount stored in the General Ledger for this check |number is $" +
                            ledgerTotal_.value().toText(2) + ".  The amount stored in the |" +
                            "Accounts Payable History File is $" + APVD.NetAmount.value().toText(2) + ".||" +
                            "Since these amounts do not match, this check CANNOT be|" +
                            "automatically voided by the system.",
                        "Auto Void Not Available!", rt::Icon::Exclamation);
            forgetCheck();
            window.display();
            return;
        }
        // The totals agree by now, so zero means that nothing was found or that both sides cancel
        // out, such as a credit and a debit of 75.00.
        if (APVD.NetAmount.value().isZero() && ledgerTotal_.value().isZero()) {
            std::string text = "No detail has been found for check number " + rt::CLIP(chosen.AVQCHECKNO);
            if (APVD.CheckDate != 0) {
                const std::string date = rt::FORMAT(APVD.CheckDate, "@d1");
                // LEFT moves the padding of the formatted date to its end, where CLIP removes it.
                text += " dated " + rt::CLIP(rt::LEFT(date, date.size()));
            }
            rt::MESSAGE(text + ".|Please enter another check number.", "No Check Detail Found!",
                        rt::Icon::Exclamation);
            forgetCheck();
            window.select(control("?AVQCHECKNO"));
            window.display();
            return;
        }
        // Reached only by an accepted check, since the method depends on its number and its
        // detail.
        setUpMethod();
    }

    void pickDate() {
        Update();
        // A cancelled calendar changes nothing; a picked date has the current check matched and
        // compared again.
        if (lookUp("?PopCalendar")) {
            window.display();
            chooseCheck();
        }
    }

    // A vendor, a check and a ledger line are needed.
    Level checkOk() {
        if (OriginalRequest == cl::ViewRecord) return Level::Benign;
        Update();
        if (APVD.VendorID == 0) {
            window.select(control("?APVD:VendorID"));
            return Level::Notify;
        }
        // The ledger line is required because TakeCompleted takes the fiscal period from it. A
        // number of blanks counts as none.
        if (rt::CLIP(APVD.CheckNumber.str()).empty() || detail_.lines.empty()) {
            window.select(control("?AVQCHECKNO"));
            return Level::Notify;
        }
        return Level::Benign;
    }

    rt::Text<40> vendorName_;
    rt::Dec<15, 2> ledgerTotal_;
    rt::Text<15> checkShown_;
    std::vector<VendorCheck> checks_;
    CheckDetail detail_;
    // The stored void being shown; empty during an insert, when no waiting check may be offered.
    std::optional<VoidQueueEntry> own_;
};

}  // namespace

}  // namespace vlmap

void UpdateAPVoid() {
    vlmap::VoidFormWindow form;
    GLOBALRESPONSE = static_cast<uint8_t>(form.Run());
    // Viewing saves nothing, so the caller is told of a cancelled request whatever Run returned.
    if (form.OriginalRequest == cl::ViewRecord) GLOBALRESPONSE = cl::RequestCancelled;
}
