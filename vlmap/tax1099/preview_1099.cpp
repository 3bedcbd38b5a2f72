// Preview1099Misc and Preview1099Int: one vendor's year laid out as its
// 1099 form, the year's amount reported in one box or spread over the boxes
// by hand. One design; the forms differ in the table below.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/tax1099/form_boxes.h"
#include "vlmap/tax1099/recipient_lines.h"
#include "vlmap/tax1099/preview_1099.h"

namespace vlmap::tax1099 {

namespace {

using cl::Level;

// What sets the two forms apart.
struct PreviewForm {
    std::uint8_t form;  // APV:Print1099
    const char* procedure;
    const char* name;     // "1099-MISC"
    const char* heading;  // "Miscellaneous Income"
    // This table drives the form: the entries, the drop list, the clearing in refill and the sum
    // checked at OK all run over it. A box added here takes part in all four.
    std::vector<std::pair<int, const char*>> boxes;  // the amount boxes with their captions
    // Shown when the boxes spread by hand do not add up; the bar starts a new line.
    const char* mismatch;
};

// Box 9 is absent because on this form it is a check box and holds no amount. Boxes 15a and 15b
// are entered in the right-hand column, and summed adds them apart from the table.
const PreviewForm kMisc{1, "Preview1099Misc", "1099-MISC", "Miscellaneous Income",
                        {{1, "1 Rents"}, {2, "2 Royalties"}, {3, "3 Other income"},
                         {4, "4 Federal income tax withheld"}, {5, "5 Fishing boat proceeds"},
                         {6, "6 Medical and health care pmts"}, {7, "7 Nonemployee compensation"},
                         {8, "8 Substitute payments in lieu of dividends or interest"},
                         {10, "10 Crop insurance proceeds"}, {11, "11"}, {12, "12"},
                         {13, "13 Excess golden parachute payments"}, {14, "14 Gross proceeds paid to an attorney"}},
                        "Please make sure the total of all the boxes is equal|to the amount at the top of the window."};

// Boxes 7 and 9 are absent: 7 is a text, and 9 has an entry of its own that stays out of the sum.
const PreviewForm kInt{2, "Preview1099Int", "1099-INT", "Interest Income",
                       {{1, "1 Interst income"}, {2, "2 Early withdrawal penalty"},
                        {3, "3 Interest on U.S. Savings Bonds and Treas. obligations"},
                        {4, "4 Federal income tax withheld"}, {5, "5 Investment expenses"}, {6, "6 Foreign tax paid"},
                        {8, "8 Tax-exempt interest"}, {10, "10 Market discount"}, {11, "11 Bond premium"}},
                       "Please make sure the total of boxes 1-11 is equal|to the amount at the top of the window."};

// Box 5 gives "?APH:Box5". The layout, the enabling and the read-only marks all find an entry by
// this name.
std::string boxUse(int box) { return "?APH:Box" + std::to_string(box); }

// A reference into the history record's own buffer, so assigning to it changes the record that the
// window shows and edits.
rt::Dec<11, 2>& boxField(int box) { return BoxOf(APH.record(), box); }

// Lays out payer and recipient on the left, the amount, the allocation and the table's boxes in
// the middle, and what only one of the forms has on the right.
rt::WindowDecl previewWindow(const PreviewForm& f) {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    std::vector<rt::ControlDecl> c;
    auto shown = [&](std::string use, int x, int y, int w, std::string picture = "@s40") {
        c.push_back({.kind = String, .use = std::move(use), .at = {x, y, w, 10}, .picture = std::move(picture)});
    };
    auto caption = [&](std::string use, std::string text, int x, int y, int w, int h = 10) {
        c.push_back({.kind = Prompt, .use = std::move(use), .text = std::move(text), .at = {x, y, w, h}});
    };
    caption("?Payer:Prompt",
            "PAYER\u2019S name, street address, city or town, state or province, country, ZIP or foreign postal "
            "code, and telephone no.",
            8, 8, 250, 20);
    shown("?SYS:COMPANYNAME", 8, 30, 250);
    shown("?SYS:ADDRESS1", 8, 40, 250, "@s30");
    shown("?SYS:ADDRESS2", 8, 50, 250, "@s30");
    shown("?CompanyCityStateZip", 8, 60, 250);
    shown("?SYS:PHONE", 8, 70, 250, "@s14");
    caption("?PayerID:Prompt", "PAYER'S Federal identification number", 8, 86, 140);
    shown("?SYS:FEDTAXID", 8, 96, 120, "@s12");
    caption("?RecipientID:Prompt", "RECIPIENT'S identification number", 150, 86, 130);
    shown("?APV:FederalID", 150, 96, 100, "@s15");
    caption("?Name:Prompt", "RECIPIENT'S name", 8, 112, 250);
    for (int i = 0; i < 5; ++i) {
        static const char* const kLines[] = {"?FirstVendorField", "?SecondVendorField", "?ThirdVendorField",
                                             "?FourthVendorField", "?FifthVendorField"};
        // Leaves a gap of 12 before the third line and another before the fifth, for the street
        // and city captions. The five lines stand at 122, 132, 154, 164 and 186, the captions at
        // 144 and 176.
        const int y = 122 + i * 10 + (i >= 2 ? 12 : 0) + (i >= 4 ? 12 : 0);
        shown(kLines[i], 8, y, 250);
    }
    caption("?Street:Prompt", "Street address (including apt. no.)", 8, 144, 250);
    caption("?City:Prompt", "City, state and ZIP code", 8, 176, 250);
    caption("?Account:Prompt", "Account number (see instructions)", 8, 200, 250);

    caption("?Form:Prompt", std::string("Form  ") + f.name, 270, 8, 100);
    caption("?Heading:Prompt", f.heading, 380, 8, 160);
    shown("?APH:Year", 270, 20, 40, "@n_4");
    caption("?APH:Amount:Prompt", "Total Amount Paid to Vendor This Year", 270, 34, 150);
    c.push_back({.kind = Entry, .use = "?APH:Amount", .at = {424, 33, 100, 11}, .picture = "@n-21.2"});
    // The radios' values "0" and "1" are what custom_ receives: 0 for the whole amount in one box,
    // 1 for amounts spread by hand.
    c.push_back({.kind = Option, .use = "?CustomAllocation", .at = {270, 46, 260, 28}});
    c.push_back({.kind = Radio, .use = "?CustomAllocation:Radio1", .text = "Report full amount in box",
                 .at = {274, 50, 130, 10}, .parent = "?CustomAllocation", .value = "0"});
    c.push_back({.kind = Radio, .use = "?CustomAllocation:Radio2", .text = "Allocate to multiple boxes by hand",
                 .at = {274, 61, 160, 10}, .parent = "?CustomAllocation", .value = "1"});
    // Joins the box numbers with bars, so the interest form offers 1|2|3|4|5|6|8|10|11. The
    // entries must stay plain numbers, because takeBoxFromList converts the chosen text back.
    std::string choices;
    for (const auto& [box, text] : f.boxes) choices += (choices.empty() ? "" : "|") + std::to_string(box);
    c.push_back({.kind = DropList, .use = "?BoxList", .at = {410, 50, 40, 10}, .from = choices});

    int y = 78;
    // The caption takes the entry's name with ":Prompt" added, and the entry stands 184 to its
    // right.
    auto amountBox = [&](std::string use, std::string text, int x, int row) {
        caption(use + ":Prompt", std::move(text), x, row, 180, 20);
        c.push_back({.kind = Entry, .use = use, .at = {x + 184, row, 80, 11}, .picture = "@n-21.2"});
    };
    for (const auto& [box, text] : f.boxes) {
        amountBox(boxUse(box), text, 270, y);
        y += 22;
    }
    // These controls exist on one form only. Code that looks them up by name has to ask for the
    // form first, as WindowOpened and allocationControls do.
    if (f.form == 2) {
        caption("?APH:Box7String:Prompt", "7 Foreign country or U.S. possession", 540, 78, 180, 20);
        c.push_back({.kind = Entry, .use = "?APH:Box7String", .at = {724, 78, 80, 11}, .picture = "@s20"});
        amountBox("?APH:Box9", "9 Specified private activity bond interest", 540, 100);
        caption("?Box12:Prompt", "12 Tax-exempt bond CUSIP no.", 540, 122, 180);
        caption("?Box13:Prompt", "13 State", 540, 134, 180);
        caption("?Box14:Prompt", "14 State identification no.", 540, 146, 180);
        caption("?RTN:Prompt", "Payer's RTN (optional)", 540, 158, 180);
    } else {
        c.push_back({.kind = Check, .use = "?APH:Box9Check",
                     .text = "9 Payer made direct sales of $5,000 or more of consumer products to a buyer "
                             "(recipient) for resale",
                     .at = {540, 78, 264, 20}});
        amountBox("?APH:Box15a", "15a  Section 409A deferrals", 540, 100);
        amountBox("?APH:Box15b", "15b  Section 409A income", 540, 122);
        amountBox("?APH:Box16a", "16 State tax withheld", 540, 144);
        c.push_back({.kind = Entry, .use = "?APH:Box16b", .at = {724, 156, 80, 11}, .picture = "@n-21.2"});
        caption("?APH:Box17a:Prompt", "17 State/Payer's state no.", 540, 170, 180);
        c.push_back({.kind = Entry, .use = "?APH:Box17a", .at = {724, 170, 80, 11}, .picture = "@s20"});
        c.push_back({.kind = Entry, .use = "?APH:Box17b", .at = {724, 182, 80, 11}, .picture = "@s20"});
        amountBox("?APH:Box18a", "18 State income", 540, 196);
        c.push_back({.kind = Entry, .use = "?APH:Box18b", .at = {724, 208, 80, 11}, .picture = "@n-21.2"});
    }
    // Puts the buttons under the longer column. The 13 boxes of the MISC form end at 364, giving
    // 372, and the 9 of the interest form at 276, giving 284. The floor of 230 clears the
    // right-hand column, whose lowest entry ends at 219.
    const int bottom = std::max(y, 230) + 8;
    c.push_back({.kind = Button, .use = "?OK", .text = "&OK", .at = {644, bottom, 50, 14}, .flags = DefaultButton});
    c.push_back({.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {698, bottom, 50, 14}});
    c.push_back({.kind = Button, .use = "?Help", .text = "&Help", .at = {752, bottom, 50, 14}});
    return rt::WindowDecl{.title = std::string("Previewing ") + f.name,
                          .procedure = f.procedure,
                          .icon = "ap.ico",
                          .font = {.name = "Segoe UI", .size = 9},
                          .at = {0, 0, 812, bottom + 22},
                          .controls = std::move(c)};
}

// Edits one vendor's history record for the year. The vendor's Print1099Box holds either the box
// that takes the whole amount or kSpreadByHand, and custom_ and boxText_ are its two halves on the
// screen; SetUp splits it and TakeCompleted puts it together again.
class PreviewWindow : public ModuleWindow {
public:
    // The autoEntry names differ because each form has text entries that the other window does not
    // contain.
    PreviewWindow(const PreviewForm& form, const rt::WindowDecl& decl)
        : ModuleWindow(decl, {.enterAsTab = true,
                              .enterTabExcluded = {"?OK"},
                              .toolbar = false,
                              .helpTopic = "html/AP_Vendors.htm#ap_terms_and_misc_tab_preview_1099_form_button",
                              .autoEntry = form.form == 2 ? std::vector<std::string>{"?APH:Box7String"}
                                                          : std::vector<std::string>{"?APH:Box17a", "?APH:Box17b"}}),
          form_(form) {
        files.Add(Access.APHIST);
        files.Add(Access.SYSTEMS);
    }

    // OK: spread by hand, the boxes must add up to the year's amount.
    Level TakeCompleted() override {
        // A record that is only viewed skips the checks and the rebuilding of the boxes and goes
        // straight to the base class.
        if (OriginalRequest == cl::ChangeRecord) {
            Update();
            if (custom_ == 1) {
                // An exact comparison of decimals: for a year of 1000.00, boxes of 600.00 and
                // 400.00 pass, while 600.00 and 399.99 keep the window open.
                if (summed() != APH.Amount.value()) {
                    rt::MESSAGE(form_.mismatch, "Figure Mismatch", rt::Icon::Exclamation);
                    return Level::Notify;
                }
                // Marks the vendor as spread by hand, which is what SetUp looks for when it
                // chooses the allocation to show.
                APV.Print1099Box = kSpreadByHand;
            } else {
                takeBoxFromList();
                // The boxes are made again from the amount, because it may have been edited since
                // the box was chosen. If it no longer fits, the window stays open after refill's
                // message.
                if (!refill(APV.Print1099Box)) return Level::Notify;
            }
        }
        return WindowManager::TakeCompleted();
    }

protected:
    Level SetUp() override {
        if (RefusedInsertOrDelete(OriginalRequest)) return Level::Notify;
        ReadCompanyRecord();
        companyCityStateZip_ = rt::CLIP(SYS.City.str()) + ", " + SYS.State.str() + "  " + SYS.ZipCode.str();
        const std::array<std::string, 5> lines = RecipientLines(APV.record());
        for (std::size_t i = 0; i < lines.size(); ++i) recipient_[i] = lines[i];
        // Connects the controls named after fields of the three records. The composed lines and
        // the allocation controls have no such field and are bound one by one.
        BindFields(window, SYS, APV, APH);
        window.bind("?CompanyCityStateZip", companyCityStateZip_);
        const char* const kLines[] = {"?FirstVendorField", "?SecondVendorField", "?ThirdVendorField",
                                      "?FourthVendorField", "?FifthVendorField"};
        for (int i = 0; i < 5; ++i) window.bind(kLines[i], recipient_[std::size_t(i)]);
        window.bind("?CustomAllocation", custom_);
        window.bind("?BoxList", boxText_);
        if (PrimeForm(*this, window, {.file = &Access.APHIST}) != Level::Benign) return Level::Notify;
        // Set after PrimeForm, and before refill, which must not run for a vendor spread by hand:
        // it would wipe the amounts entered earlier.
        custom_ = APV.Print1099Box == kSpreadByHand ? 1 : 0;
        if (custom_ == 0) refill(APV.Print1099Box);
        // Stays blank when the vendor's box is not one this form offers, and takeBoxFromList then
        // leaves the vendor's box alone.
        boxText_ = isChoice(APV.Print1099Box) ? std::to_string(APV.Print1099Box) : "";
        return Level::Benign;
    }

    void WindowOpened() override {
        // Done for each kind of request; for a view the controls are then locked on top of it.
        enableAllocation();
        if (OriginalRequest != cl::ViewRecord) return;
        window.control("?APH:Amount").readOnly = true;
        for (const std::string& use : allocationControls()) window.control(use).readOnly = true;
        // The right-hand entries of the MISC form are not among the allocation controls, so they
        // are locked here by name.
        if (form_.form == 1)
            for (const char* use : {"?APH:Box15a", "?APH:Box15b", "?APH:Box16a", "?APH:Box16b", "?APH:Box17a",
                                    "?APH:Box17b", "?APH:Box18a", "?APH:Box18b"})
                window.control(use).readOnly = true;
        window.control("?BoxList").disabled = true;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?CustomAllocation", [this] { allocationChosen(); }},
                {"?BoxList", [this] { boxChosen(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    // Depends on the form: box 7 is a choice on the MISC form but not on the interest form, and
    // box 9 on neither.
    bool isChoice(int box) const {
        return std::any_of(form_.boxes.begin(), form_.boxes.end(), [box](const auto& b) { return b.first == box; });
    }

    // The controls that open only when spreading by hand. On the interest form this takes in boxes
    // 7 and 9, although neither counts in the sum.
    std::vector<std::string> allocationControls() const {
        std::vector<std::string> uses;
        for (const auto& [box, text] : form_.boxes) uses.push_back(boxUse(box));
        if (form_.form == 2) {
            uses.push_back("?APH:Box7String");
            uses.push_back("?APH:Box9");
        }
        return uses;
    }

    // The box list or the boxes, as the allocation chosen says.
    void enableAllocation() {
        // The two sides exclude each other: with custom_ at 0 the list is open and the boxes are
        // closed, with 1 the reverse.
        for (const std::string& use : allocationControls()) window.control(use).disabled = custom_ == 0;
        window.control("?BoxList").disabled = custom_ == 1;
    }

    // The form's boxes cleared and the year's amount put in `box`, when it
    // is one of the form's. A year wider than the box is refused, with the
    // vendor, the box and the amount, and leaves the boxes empty: false.
    bool refill(int box) {
        for (const auto& [b, text] : form_.boxes) boxField(b) = rt::Decimal();
        // No box chosen counts as success: the boxes stay empty and OK can go on. False is kept
        // for an amount that does not fit.
        if (!isChoice(box)) return true;
        if (const std::string refusal = YearTooWideForBox(APV.record(), box, APH.Amount.value()); !refusal.empty()) {
            rt::MESSAGE(refusal + ".|Spread the year over the boxes by hand.", std::string("Previewing ") + form_.name,
                        rt::Icon::Exclamation);
            return false;
        }
        boxField(box) = APH.Amount.value();
        return true;
    }

    // Adds up the table's boxes, box 4 with the tax withheld among them, and on the MISC form 15a
    // and 15b as well. The state amounts in boxes 16 and 18 are left out.
    rt::Decimal summed() const {
        rt::Decimal total;
        for (const auto& [box, text] : form_.boxes) total += boxField(box).value();
        if (form_.form == 1) total += APH.Box15a.value() + APH.Box15b.value();
        return total;
    }

    void takeBoxFromList() {
        const std::string chosen = rt::CLIP(boxText_.str());
        // The test for an empty text is needed because std::stoi throws on one. A blank list keeps
        // the vendor's present box.
        if (!chosen.empty()) APV.Print1099Box = static_cast<std::uint8_t>(std::stoi(chosen));
    }

    // Neither acts in OK's pass over the fields.
    void allocationChosen() {
        if (window.inAcceptAll()) return;
        Update();
        enableAllocation();
        // Going back to the single box replaces the amounts spread by hand. Going the other way
        // keeps the boxes as they are, as a starting point for the spreading.
        if (custom_ == 0) refill(APV.Print1099Box);
        window.display();
    }

    void boxChosen() {
        // The refill below clears the boxes whatever custom_ says, so running it in OK's pass
        // could wipe amounts spread by hand just before they are added up.
        if (window.inAcceptAll()) return;
        Update();
        takeBoxFromList();
        // The result can be ignored here: refill has told the user itself, and TakeCompleted tries
        // again and holds the window open if the amount still does not fit.
        refill(APV.Print1099Box);
        window.display();
    }

    // A reference is enough, since the two forms it can name are constants that last as long as
    // the program.
    const PreviewForm& form_;
    std::uint8_t custom_ = 0;
    // Wide enough for the box numbers offered, which have two digits at most.
    rt::Text<3> boxText_;
    rt::Text<40> companyCityStateZip_;
    std::array<rt::Text<40>, 5> recipient_;
};

void preview(const PreviewForm& form) {
    // Both layouts are built on the first preview and kept, so later ones reuse them.
    static const rt::WindowDecl misc = previewWindow(kMisc), interest = previewWindow(kInt);
    GLOBALRESPONSE = static_cast<uint8_t>(PreviewWindow(form, form.form == 1 ? misc : interest).Run());
}

}  // namespace

}  // namespace vlmap::tax1099

void Preview1099Misc() { vlmap::tax1099::preview(vlmap::tax1099::kMisc); }
void Preview1099Int() { vlmap::tax1099::preview(vlmap::tax1099::kInt); }
