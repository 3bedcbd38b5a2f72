// DateChangeLimits: the window, and the run over the tagged batches' invoices
// that its OK starts.

#include "vlmap/frame/row_reads.h"
#include "vlmap/invoices/date_change_limits.h"

#include <string>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

// Outlives each window: SetUp copies it into the window's own fields and Closing copies them back,
// so between those two calls edits show only in the window's copy.
suite::Shared<DateChangeFields> DateChangeLimitsFields;

namespace {

using cl::Level;

// The lambda runs once, when the constant is built, and keeps the `using enum` names for control
// kinds inside itself. The `.use` strings are the keys by which the class below binds, hides and
// compares controls, so a renamed control must be renamed there too.
const rt::WindowDecl kDateChangeWindow = [] {
    using enum rt::ControlKind;
    // ?Days and ?NewDate, with their prompts, stand on the same spot; showByFields hides one set
    // or the other according to the change type.
    return rt::WindowDecl{
        .title = "Invoice Date Change",
        .procedure = "DateChangeLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 260, 236},
        .controls = {
            {.kind = Group, .use = "?VendorGroup", .text = "Vendor ID", .at = {8, 6, 244, 44}},
            {.kind = Check, .use = "?SelVend", .text = "Select Vendors", .at = {14, 16, 80, 10}},
            {.kind = Prompt, .use = "?FirstVendor:Prompt", .text = "from", .at = {14, 32, 20, 10}},
            {.kind = Entry, .use = "?FirstVendor", .at = {36, 32, 50, 10}, .picture = "@s10"},
            {.kind = Button, .use = "?FirstVendor:Lookup", .text = "...", .at = {88, 31, 12, 12},
             .tip = "Vendor Lookup"},
            {.kind = Prompt, .use = "?LastVendor:Prompt", .text = "to", .at = {130, 32, 14, 10}},
            {.kind = Entry, .use = "?LastVendor", .at = {146, 32, 50, 10}, .picture = "@s10"},
            {.kind = Button, .use = "?LastVendor:Lookup", .text = "...", .at = {198, 31, 12, 12},
             .tip = "Vendor Lookup"},
            {.kind = Group, .use = "?DateGroup", .text = "Invoice Date", .at = {8, 54, 244, 44}},
            {.kind = Check, .use = "?SelDate", .text = "Select Dates", .at = {14, 64, 80, 10}},
            {.kind = Prompt, .use = "?FirstDate:Prompt", .text = "from", .at = {14, 80, 20, 10}},
            {.kind = Entry, .use = "?FirstDate", .at = {36, 80, 50, 10}, .picture = "@d1b"},
            {.kind = Button, .use = "?FirstDate:Calendar", .text = "...", .at = {88, 79, 12, 12},
             .tip = "Select a Date"},
            {.kind = Prompt, .use = "?LastDate:Prompt", .text = "to", .at = {130, 80, 14, 10}},
            {.kind = Entry, .use = "?LastDate", .at = {146, 80, 50, 10}, .picture = "@d1b"},
            {.kind = Button, .use = "?LastDate:Calendar", .text = "...", .at = {198, 79, 12, 12},
             .tip = "Select a Date"},
            {.kind = Option, .use = "?ChangeType", .text = "Type of Date Change", .at = {8, 102, 244, 52}},
            {.kind = Radio, .use = "?ChangeType:Add", .text = "Add a number of days to each invoice date",
             .at = {14, 114, 200, 10}, .parent = "?ChangeType", .value = "A"},
            {.kind = Radio, .use = "?ChangeType:Change", .text = "Change to a specific date",
             .at = {14, 126, 200, 10}, .parent = "?ChangeType", .value = "C"},
            {.kind = Radio, .use = "?ChangeType:Months", .text = "Add a number of months to each invoice date",
             .at = {14, 138, 200, 10}, .parent = "?ChangeType", .value = "M"},
            {.kind = Prompt, .use = "?Days:Prompt", .text = "Number of Days to add", .at = {14, 162, 110, 10}},
            {.kind = Prompt, .use = "?NewDate:Prompt", .text = "Change all invoice dates to",
             .at = {14, 162, 110, 10}},
            {.kind = Entry, .use = "?Days", .at = {128, 162, 40, 10}, .picture = "@n-7b"},
            {.kind = Entry, .use = "?NewDate", .at = {128, 162, 50, 10}, .picture = "@d1b"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {146, 214, 50, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {202, 214, 50, 14}},
            {.kind = Button, .use = "?NewDate:Calendar", .text = "...", .at = {180, 161, 12, 12},
             .tip = "Select a Date"},
        }};
}();

// The new date of one invoice date under the fields' method; `invoiceDate`
// is the invoice's own date before the change (method C moves by how far
// it lies from the new date).
rt::Date moved(rt::Date date, rt::Date invoiceDate, const DateChangeFields& f) {
    // A blank due or discount date stays blank under every method instead of becoming a date
    // counted from zero.
    if (date == 0) return 0;
    const std::string type = f.ChangeType.str();
    if (type == "A") return date + f.Days;
    // Only the month is added to: November plus 3 hands rt::DATE month 14 with the old day and
    // year, so carrying into the next year is left to rt::DATE.
    if (type == "M") return rt::DATE(rt::MONTH(date) + f.Days, rt::DAY(date), rt::YEAR(date));
    // Keeps the distance between the dates: an invoice of March 1 due March 31, changed to March
    // 10, moves by 9 days and falls due April 9.
    if (type == "C") return date + (f.NewDate - invoiceDate);
    return date;
}

// Tests the invoice in the APINVB buffer, so a row must have been read first. Each range counts
// only while its check box is on, both ends belong to it, and with both boxes on an invoice must
// pass both.
bool inRanges(const DateChangeFields& f) {
    if (f.SelVend != 0) {
        // The ends are compared as numbers, not as text, so that vendor 9 comes before vendor 10.
        const long long from = rt::Decimal::fromText(rt::CLIP(f.FirstVendor.str())).toInt();
        const long long to = rt::Decimal::fromText(rt::CLIP(f.LastVendor.str())).toInt();
        if (APIB.VendorID < from || APIB.VendorID > to) return false;
    }
    if (f.SelDate != 0 && (APIB.InvoiceDate < f.FirstDate || APIB.InvoiceDate > f.LastDate)) return false;
    return true;
}

// Moves the dates of one invoice row in the APINVB buffer. An undated
// invoice has nothing to move to a new date from, so method C leaves it.
void changeDates(const DateChangeFields& f) {
    // Kept aside because the shift of method C is measured from the old invoice date. The row's
    // own invoice date is overwritten last; written first, it would make that shift 0 and the due
    // and discount dates would stay put.
    const rt::Date invoiceDate = APIB.InvoiceDate;
    if (f.ChangeType.str() == "C" && invoiceDate == 0) return;
    APIB.DueDate = moved(APIB.DueDate, invoiceDate, f);
    APIB.DiscountExpires = moved(APIB.DiscountExpires, invoiceDate, f);
    APIB.InvoiceDate = f.ChangeType.str() == "C" ? f.NewDate : moved(invoiceDate, invoiceDate, f);
}

// The window edits its own copy of the remembered fields. Field events and accepted controls
// adjust that copy, and OK hands it to run, which rewrites the invoices and then sets the response
// that Run returns to DateChangeLimits.
class DateChangeWindow : public ModuleWindow {
public:
    DateChangeWindow()
        : ModuleWindow(kDateChangeWindow, {.enterAsTab = true,
                                           .enterTabExcluded = {"?OK"},
                                           .toolbar = false,
                                           .autoEntry = {"?FirstVendor", "?LastVendor"}}) {
        files.Add(Access.APBATCH);
        files.Add(Access.APVENDOR);
        // run reads and writes its rows through this file, while the vendor checks and lookups
        // need APVENDOR.
        files.Add(Access.APINVB);
    }

    // The defaults are filled in when a field gains the focus, before the base class handles the
    // same event, so that it already finds them in place.
    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::Selected) takeSelected(e.control);
        return WindowManager::TakeFieldEvent();
    }

protected:
    // The controls are bound to members of f_, not to the shared value. From here on what is typed
    // lands in f_, and code that changes f_ itself has to call display to show it.
    Level SetUp() override {
        f_ = DateChangeLimitsFields();
        window.bind("?SelVend", f_.SelVend);
        window.bind("?FirstVendor", f_.FirstVendor);
        window.bind("?LastVendor", f_.LastVendor);
        window.bind("?SelDate", f_.SelDate);
        window.bind("?FirstDate", f_.FirstDate);
        window.bind("?LastDate", f_.LastDate);
        window.bind("?ChangeType", f_.ChangeType);
        // The picture of this entry admits a minus sign, so a negative number moves the dates
        // back. The same field counts days under method A and months under method M.
        window.bind("?Days", f_.Days);
        window.bind("?NewDate", f_.NewDate);
        return Level::Benign;
    }

    void WindowOpened() override { showByFields(); }

    // The calendar buttons name the date they fill. The vendor buttons name none, and their work
    // is done by the lookUpVendor entries in Accepted.
    std::vector<Lookup> Lookups() override {
        return {{.button = "?FirstVendor:Lookup", .entry = "?FirstVendor"},
                {.button = "?LastVendor:Lookup", .entry = "?LastVendor"},
                {.button = "?FirstDate:Calendar", .entry = "?FirstDate", .calendar = &f_.FirstDate},
                {.button = "?LastDate:Calendar", .entry = "?LastDate", .calendar = &f_.LastDate},
                {.button = "?NewDate:Calendar", .entry = "?NewDate", .calendar = &f_.NewDate}};
    }

    // The check boxes and the change type only redraw the window. The vendor entries and OK return
    // a level instead, so that a refused value can hold the user in the window.
    std::vector<OnAccepted> Accepted() override {
        return {{"?SelVend", [this] { showByFields(); }},
                {"?SelDate", [this] { showByFields(); }},
                {"?ChangeType", [this] { showByFields(); }},
                {"?FirstVendor", [this] { return checkVendor("?FirstVendor", f_.FirstVendor); }},
                {"?LastVendor", [this] { return checkVendor("?LastVendor", f_.LastVendor); }},
                {"?FirstVendor:Lookup", [this] { lookUpVendor("?FirstVendor", f_.FirstVendor); }},
                {"?LastVendor:Lookup", [this] { lookUpVendor("?LastVendor", f_.LastVendor); }},
                {"?OK", [this] { return run(); }},
                {"?Cancel", [this] { SetResponse(cl::RequestCancelled); }}};
    }

    // What was typed stays for the next use, whichever way the window closes.
    void Closing() override { DateChangeLimitsFields = f_; }

private:
    // Brings the controls in line with f_; it runs when the window opens and after each change of
    // a box or the method. Disabling a range leaves its values in f_, where inRanges ignores them
    // until the box is on again.
    void showByFields() {
        for (const char* use : {"?FirstVendor:Prompt", "?FirstVendor", "?FirstVendor:Lookup", "?LastVendor:Prompt",
                                "?LastVendor", "?LastVendor:Lookup"})
            window.control(use).disabled = f_.SelVend == 0;
        for (const char* use : {"?FirstDate:Prompt", "?FirstDate", "?FirstDate:Calendar", "?LastDate:Prompt",
                                "?LastDate", "?LastDate:Calendar"})
            window.control(use).disabled = f_.SelDate == 0;
        const std::string type = f_.ChangeType.str();
        const bool toDate = type == "C";
        // One entry serves methods A and M, so its prompt has to say which unit the number is in.
        window.control("?Days:Prompt").text = type == "M" ? "Number of Months to add" : "Number of Days to add";
        for (const char* use : {"?Days:Prompt", "?Days"}) window.control(use).hidden = toDate;
        for (const char* use : {"?NewDate:Prompt", "?NewDate", "?NewDate:Calendar"})
            window.control(use).hidden = !toDate;
        window.display();
    }

    void takeSelected(int control) {
        auto is = [&](const char* use) { return control == this->control(use); };
        if (is("?LastVendor")) {
            f_.LastVendor = f_.FirstVendor;
            window.display(control);
        }
        // Only an empty date is filled with today, so a date typed earlier or remembered from the
        // last use survives another visit to the field.
        if ((is("?FirstDate") || is("?NewDate")) && (is("?FirstDate") ? f_.FirstDate : f_.NewDate) == 0) {
            (is("?FirstDate") ? f_.FirstDate : f_.NewDate) = rt::TODAY();
            window.display(control);
        }
        // An empty end date starts as the first date, which makes a range of a single day until
        // the user widens it.
        if (is("?LastDate") && f_.LastDate == 0) {
            f_.LastDate = f_.FirstDate;
            window.display(control);
        }
    }

    // A vendor id not on file is chosen in the vendor browse; without a
    // choice the focus stays in the field.
    Level checkVendor(const char* use, rt::Text<10>& vendor) {
        return SettleEntry(
            use,
            [&vendor] {
                // A blank entry passes. Text that comes to number 0 does not, and so goes to the
                // browse without a look at the file.
                const uint32_t number = vendorNumber(vendor);
                return rt::CLIP(vendor.str()).empty() || (number != 0 && VendorOnFile(number));
            },
            [&vendor] { return chooseVendor(vendor); });
    }

    void lookUpVendor(const char* use, rt::Text<10>& vendor) {
        if (chooseVendor(vendor)) window.display(control(use));
    }

    // The vendor entries hold the number as text.
    static uint32_t vendorNumber(const rt::Text<10>& vendor) {
        return uint32_t(rt::Decimal::fromText(rt::CLIP(vendor.str())).toInt());
    }

    // The number now in the field is handed to the browse, and the text is replaced only after a
    // choice; a cancelled browse leaves the entry as typed.
    static bool chooseVendor(rt::Text<10>& vendor) {
        uint32_t number = vendorNumber(vendor);
        if (!ChooseVendor(number)) return false;
        vendor = std::to_string(number);
        return true;
    }

    // OK: every invoice of each tagged batch in the ranges gets its dates
    // moved and is written back at once; a row that cannot be written is
    // reported, counted and left.
    Level run() {
        // Without this stop method C would run with a new date of 0, blanking the invoice dates
        // and moving the due and discount dates back by the whole value of the old invoice date.
        // The return comes before any row is read.
        if (f_.ChangeType.str() == "C" && f_.NewDate == 0) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("Enter the date to change all invoice dates to.", "Invoice Date Change",
                        rt::Icon::Exclamation);
            window.select(control("?NewDate"));
            return Level::Notify;
        }
        rt::SETCURSOR("wait");
        int unwritten = 0;
        // The queue counts from 1. Each batch number should stand in it once: a batch listed twice
        // is walked twice, and adding 30 days would then move its dates by 60.
        for (std::size_t i = 1; i <= TAGQUE.records(); ++i) {
            if (!TAGQUE.get(i)) break;
            const uint32_t batch = TAGQUE.TAGQUE;
            // Starts again at the front of the file for each tagged batch. No key is set, so the
            // whole file is read per batch and the test below picks out the rows.
            APIB.SET();
            while (RowRead(APIB.NEXT())) {
                // The batch number is text in the invoice and a number in the queue; comparing
                // numbers keeps padding from mattering.
                if (rt::Decimal::fromText(rt::CLIP(APIB.BatchNo.str())).toInt() != batch || !inRanges(f_)) continue;
                changeDates(f_);
                // Each row is written before the next is read, because the next read replaces the
                // buffer. Rows written before a failure keep their new dates, as there is nothing
                // to roll back.
                if (APIB.PUT() != 0) {
                    rt::MESSAGE(rt::ERROR());
                    ++unwritten;
                }
            }
        }
        rt::SETCURSOR();
        std::string text = "The invoice dates in the tagged batches have been modified.";
        if (unwritten != 0)
            text += "||" + std::to_string(unwritten) + (unwritten == 1 ? " invoice" : " invoices") +
                    " could not be written and kept " + (unwritten == 1 ? "its" : "their") + " dates.";
        rt::MESSAGE(text, "Process Complete", unwritten != 0 ? rt::Icon::Exclamation : rt::Icon::Information);
        // Rows that could not be written do not change the answer: the run counts as completed,
        // and the message above is what tells the user about them.
        SetResponse(cl::RequestCompleted);
        return Level::Benign;
    }

    DateChangeFields f_;
};

}  // namespace
}  // namespace vlmap

// The window lives only for this statement, and its response becomes the global one that callers
// read.
void DateChangeLimits() { GLOBALRESPONSE = vlmap::DateChangeWindow().Run(); }
