#pragma once
// What the 1099-MISC and 1099-INT laser runs share: the forms' texts, the
// vendors to print, the load message, the preprinted stock's spacing and
// the walk over the vendors that fills each form and adds it to the totals
// the 1096 prints from.
//
// Each run prints the forms of the 1099 year (ModYear) for the vendors
// tagged in TAGQUE whose form it is and whose history for the year is not
// under the company's 1099 minimum, in vendor-number or vendor-name order,
// on preprinted forms (data only, two a page) or on blank paper (the form
// drawn whole). The settings are the "1099 Limits" record whose number
// REPORTFILTER holds. With ModAlignment set it prints two sample forms
// instead, without any vendor's data. Nothing any run shows is written
// back: the turned name, the dba line, the masked number and the samples
// exist only on the forms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap::tax1099 {

// A recipient's number as the forms may show it: every digit before the
// last four characters turned into "X" (123-45-6789 → XXX-XX-6789).
std::string MaskedRecipientID(std::string_view id);

// The spacer bands before the upper form of a page by the "Print Height":
// "Highest" 3 ... "Lowest" 7, none for any other text.
int SpacersAbove(std::string_view height);

// A vendor to print.
struct QueuedVendor {
    std::uint32_t id = 0;
    std::string name;
};

// The texts and amounts of the form being printed; the layouts bind to them.
struct FormTexts {
    std::string companyName, payerOne, payerTwo, payerThree, phone, payerID;
    std::string recipientID, vendorName, vendorDBA, address, address2;
    std::string recipientOne, recipientTwo, recipientThree;
    std::string state, stateNumber;
    APHISTRecord boxes;  // the year and the amounts as printed
};

// The bands of both runs.
inline constexpr const char* kDetailBand = "DETAILBAND";  // one preprinted form
inline constexpr int kDetailHeight = 4560;
inline constexpr int kSpaceHeight = 94;

// The payer's and the recipient's fields of the preprinted forms, the same
// on both; the recipient's name and street address are named "VendorName"
// and "Address" (they move up when the line below them is blank).
std::vector<rt::ReportControl> PreprintedParties(const FormTexts& t);

// The 1099-MISC run's own bands over `t`: the preprinted form, the two
// copies drawn on blank paper ("PREFORMATTEDDETAIL") and the instructions.
std::vector<rt::ReportBand> MiscLaserBands(const FormTexts& t);

// What a form's run leaves for the 1096.
struct FormTotals {
    rt::Dec<15, 2>& total;
    std::uint16_t& count;
    rt::Text<1>& printed;
};

// The load message's texts: the openings of the two messages (the count of
// vendors follows), what a sheet holds, the preprinted stock's title.
struct LoadTexts {
    const char* blankPaper;
    const char* preprinted;
    const char* perSheet;
    const char* stockTitle;
};

// The bands of a form's run, made over the texts they show.
using FormBands = std::vector<rt::ReportBand> (*)(const FormTexts&);

class LaserForms : protected FormTexts, public FormatReport {
protected:
    // `bands` is handed the run's texts once they stand, before the report is built on them.
    LaserForms(const char* procedure, std::uint8_t form, FormTotals totals, LoadTexts load, FormBands bands);

    // ---- what each form does its own way --------------------------------
    virtual std::string_view PrintHeight() const = 0;
    virtual std::int32_t Spacing() const = 0;  // "Space between forms", in steps of 20
    virtual void BeforeForms() {}              // run-time changes once the settings are read
    virtual void SampleForm() = 0;  // alignment: the sample amounts and state
    virtual void PrintBlankPaper() = 0;

private:
    void Body() override;
    void loadMessage(std::size_t vendors) const;
    void payerLines();
    std::vector<QueuedVendor> vendorsToPrint(std::vector<std::string>& refusals) const;
    bool fillForm(const QueuedVendor& queued);
    void printPreprinted();
    void addToTotals();

    std::uint8_t form_;
    FormTotals totals_;
    LoadTexts load_;
};

}  // namespace vlmap::tax1099
