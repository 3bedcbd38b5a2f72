#pragma once
// The base of the report forms that choose vendors, customers, jobs and
// dates by range or list: the pieces of their windows, the handlers of the
// range entries and their lookup buttons, and what every such form does on
// opening and on "Load Defaults". A form works on its family's limits file
// (APLIMITS, GLLIMITS): the shared fields through the family's FormatFile,
// its controls named after the file's prefix ("?APL:UserID",
// "?GLL:UserID"). The window pieces below and the vendor, account and job
// handlers are those of the APLIMITS forms.
//
// A handler of an accepted entry checks what was typed unless the window
// accepts all its fields at once (a cost code is checked then too):
//   - a vendor or customer number other than 0, or a cost code, must be on
//     file, else its lookup opens; a job is a job id on file or the start of a job's name
//     (the picker offers the active, open jobs it fits), else the job lookup
//     opens;
//   - a lookup cancelled, or a pick that comes back blank, puts the cursor
//     back into the entry (Notify);
//   - accepted by the user, a From fills its To (`to`), so a range the user
//     typed survives the pass over all fields on OK.
//
// On opening a blank orientation shows Portrait, a blank owner is the
// signed-on user, the title takes its stored letter case (`titleCase`), a form with a bar
// colour sample ("?BarSample") shows the colour (the default one for 0), the
// choices enable their controls, and another user's locked format opens with
// the group "?Format" disabled.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "runtime/window/decl.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/text_case_popup.h"

namespace vlmap {

// Pieces of a report form's window, all in the group "?Format": the group
// itself with the top line ("Report Title", "User", "Lock"); a radio of an
// option, named `use` or after the option and its caption
// ("?APL:SelectedVendors:All"), as wide as its caption needs in the font
// the window has when it opens (the user's font); a From and To pair going down, with prompts, entries alerting
// F2 and, with `lookup`, "..." buttons (":Lookup"), in the group or option
// `parent`.
std::vector<rt::ControlDecl> FormTopLine(int width, int height, const char* userPicture);
rt::ControlDecl FormRadio(const std::string& option, const char* text, int x, int y, const char* value,
                          std::string use = {});
std::vector<rt::ControlDecl> FormRange(const std::string& from, const std::string& to, int x, int y,
                                       const char* picture, bool lookup, const std::string& parent = "?Format");

// An option of all, a range or a list, 140 wide and 62 high at (x, y): its
// radios in the order `radios` names them ("All", "List", "Range"), the
// range's entries with lookups, the list's button under them.
struct FormSelection {
    const char* option;      // "?APL:SelectedVendors"
    const char* text;        // "Vendors"
    const char* from;        // "?APL:VendorFrom"
    const char* to;          // "?APL:VendorTo"
    const char* listButton;  // "?EditVendorList"
    const char* listText;    // "Edit Vendor List"
};
std::vector<rt::ControlDecl> FormChoice(const FormSelection& s, std::initializer_list<const char*> radios, int x,
                                        int y, const char* picture = "@n_6b");
// The group "Dates" 234 wide at (x, y): the check "?APL:SelectedDates" saying
// `text` and the From and To dates with calendar buttons.
std::vector<rt::ControlDecl> FormDates(const char* text, int x, int y);
// The option "Orientation", 140 wide at (x, y).
std::vector<rt::ControlDecl> FormOrientation(int x, int y);
// The group "Options", 234 wide at (x, y): "Readability Bars" and the bar
// colour's sample "?BarSample".
std::vector<rt::ControlDecl> FormBars(int x, int y);
// "Save and &Print", "&OK", "&Cancel" and "&Help" on the line `y` from `x`, outside the group.
std::vector<rt::ControlDecl> FormButtons(int y, int x = 130);

// What a form is handed of the vendors' folder, which frame/ does not call:
// whether a vendor is on file (its record then in APV), the vendor lookup
// in select mode opened on the number given (false when cancelled), and the
// editors of the format's lists and conditions.
struct VendorServices {
    bool (*onFile)(std::uint32_t vendor);
    bool (*choose)(std::uint32_t& vendor);
    void (*editList)(const FormatFile& formats, const char* list);
    void (*editConditions)(const FormatFile& formats, const char* kind);
};

class RangeForm : public FormatForm {
public:
    RangeForm(const rt::WindowDecl& decl, WindowParts parts, const FormatFamily& family, VendorServices vendors)
        : FormatForm(decl, std::move(parts), family), vendors_(vendors) {}

    // The lists left under a number just drawn are cleared, then the defaults.
    void PrimeFields() override;
    // Moving into a control tells MovedInto; Ctrl+click in the title offers
    // its letter case (`titleCase`).
    cl::Level TakeFieldEvent() override;
    // OK dates the format it writes when `datesOnOk` says so.
    cl::Level TakeCompleted() override;

protected:
    // The family's values of a new or reset format.
    virtual void SetDefaults() = 0;
    // Enables, disables or hides the controls the choices govern, and redisplays.
    virtual void ShowChoices() = 0;
    virtual void MovedInto(int /*control*/) {}
    // Moved into a radio of one of `options`: the option takes the radio's
    // value at once and the choices are shown again.
    void ActOnFocus(int control, std::initializer_list<const char*> options);

    void WindowOpened() override;
    void Ready() override { window.display(); }

    // The form over the family's limits file, with the history of `history`
    // (Ctrl+'): OK and Cancel named and the record primed unless viewing.
    // The window has bound its fields by name first (BindFields(window, APL)).
    cl::Level SetUpReportForm(std::initializer_list<const char*> history);

    // "Load Defaults" confirmed: the format keeps its number and title
    // (`defaultsKeepTitle`), the rest is cleared and takes the defaults
    // (Portrait with `defaultsPortrait`), and its lists and conditions go too
    // when `defaultsRemoveLists` says so; false when the user said No.
    virtual bool LoadDefaults();
    // The characters of the title "Load Defaults" keeps; 0 the whole title.
    int defaultsKeepTitle = 0;
    // Whether "Load Defaults" sets the orientation to Portrait; else it is
    // left blank (printed as portrait).
    bool defaultsPortrait = true;
    // Whether the title's letter case is kept per field and offered by
    // Ctrl+click.
    bool titleCase = true;
    // Whether "Load Defaults" removes the format's lists and conditions with
    // its limits; the families that keep them leave this false.
    bool defaultsRemoveLists = false;
    // Whether OK sets the format's ModifyDate to today (not on a view, nor on
    // another user's locked format, which OK does not write).
    bool datesOnOk = false;
    // Whether the vendor From the user accepts is copied into its To. The
    // forms that leave this false fill only an empty To, as the cursor moves
    // into it, so a To typed first stays as typed.
    bool vendorFromFillsTo = true;

    // The spins `uses` run from the first fiscal period on file to the last,
    // in file order.
    void LimitToPeriodsOnFile(std::initializer_list<const char*> uses);
    // The fiscal period lookup primed with `period`: the period chosen, none
    // when cancelled.
    std::optional<int> ChoosePeriod(int period);

    // Handlers of the shared pieces: the vendor choice (APLIMITS), the
    // dates, and the bar sample (when the window has one), "Load Defaults",
    // "Save and &Print" and "&Help".
    std::vector<OnAccepted> VendorHandlers();
    std::vector<OnAccepted> DateHandlers();
    // The lookup rows, the dates' calendars among them.
    std::vector<Lookup> Lookups() override;
    std::vector<OnAccepted> FormHandlers();
    // Handlers of the payables accounts' range ("?AccountFrom", "?AccountTo",
    // kept in `from` and `to`) and list, the jobs' range and list, and the
    // vendors' and jobs' conditions ("?VendorUD", "?JobUD").
    std::vector<OnAccepted> AccountAndJobHandlers(rt::Text<250>& from, rt::Text<250>& to);

    // A choice's range open only on Range (1), its list button only on List (2).
    void EnableChoice(std::uint8_t selection, const char* from, const char* to, const char* listButton);
    // A choice's range shown only on Range (1), its list button only on List (2).
    void ShowChoice(std::uint8_t selection, const char* from, const char* to, const char* listButton);
    // A From and To pair, with prompts, lookup buttons and names, enabled or not.
    void EnableRange(bool on, const char* from, const char* to);
    // The controls of a From and To pair the window has: the entries, their
    // prompts, lookup buttons (":Lookup") and names (":Name").
    std::vector<std::string> RangeControls(const char* from, const char* to) const;
    // Moved into `control`, the To entry `use`: when it is empty it takes `from`.
    template <class T>
    void FillTo(int control, const char* use, T& to, const T& from) {
        if (control != this->control(use) || !blank(to)) return;
        to = from;
        window.display(control);
    }

    // A payables account typed must be on file, else the account lookup
    // opens; accepted by the user, a From fills an empty To.
    cl::Level AcceptAccount(rt::Text<250>& account, rt::Text<250>* to = nullptr);
    // The account lookup on the payables accounts ("Accounts Payable" without
    // job costing).
    void LookUpAccount(rt::Text<250>& account);

    // The fiscal period lookup on `period`; a period chosen replaces it.
    template <int Digits, int Places>
    void LookUpPeriod(rt::Dec<Digits, Places>& period) {
        if (const std::optional<int> chosen = ChoosePeriod(period.value().toInt())) period = rt::Decimal(*chosen);
        window.display();
    }

    cl::Level AcceptVendor(std::uint32_t& vendor, std::uint32_t& to);
    cl::Level AcceptVendor(std::uint32_t& vendor);
    cl::Level AcceptCustomer(rt::Dec<15, 2>& customer);
    cl::Level AcceptJob(rt::Text<10>& job, rt::Text<10>* to = nullptr);
    // A cost code must be on file (JCCODE), checked on OK as well.
    cl::Level AcceptCostCode(rt::Text<10>& code);
    // The lookup buttons: the lookup opens on the entry's value and puts the
    // choice into it.
    void LookUpVendor(std::uint32_t& vendor);
    void LookUpCustomer(rt::Dec<15, 2>& customer);
    void LookUpJob(rt::Text<10>& job);
    void LookUpCostCode(rt::Text<10>& code);
    // The editor of the format's list `list` ("VendorID", "JobID"), or of its
    // conditions `kind` ("APVendorUD", "JCHeaderUD"), on the window's values.
    void EditList(const char* list);
    void EditConditions(const char* kind);

private:
    // A value typed: standing (0, blank or on file) it stays; else `lookUp`
    // opens and, cancelled, puts the cursor back. Passed over on OK unless
    // `onOk`.
    template <class LookUp>
    cl::Level checkNumber(bool standing, LookUp lookUp, bool onOk = false);

    template <class T>
    static bool blank(const T& v) {
        if constexpr (std::is_arithmetic_v<T>)
            return v == 0;
        else if constexpr (requires { v.empty(); })
            return v.empty();
        else
            return v.value().isZero();
    }

    VendorServices vendors_;
    TextCase textCase_{window, {{formats.use("ReportTitle"), "ReportTitle"}}};
};

}  // namespace vlmap
