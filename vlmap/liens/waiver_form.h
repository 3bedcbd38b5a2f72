#pragma once
// The engine of the eight fixed lien-waiver forms. A form gives its layout
// (the controls of its one band, LIEN1) and its paragraph builder; the
// engine prints one page per tagged waiver of the run the printing window
// shows and hands the pages to the output road ("\Lien Release.pdf").
//
// A run stands on the report kit in its first-record mode: the driving view
// reads APLIMITS, and its first row prints every waiver in one pass, for
// each id in TAGQUE in queue order:
//   - the row is read by its id; a row that is gone (deleted since it was
//     tagged) is skipped, and so is a row whose APLW:CurrentRun is not
//     DECIMALVARIABLE (a tag of the other tab);
//   - the job and the vendor are read into cleared buffers, so a job or
//     vendor no longer on file prints blank;
//   - the payee, the waiver's date, the company's and the job's address
//     lines are filled as the form asks, then its paragraphs, and LIEN1
//     prints once: the band fills the page.
// With the company's currency switch set, the form's amount controls take
// the currency picture before the first page. APLIMITS empty, or no tag of
// the shown run: nothing prints, and the road's "Nothing to Print..."
// counts the APLIEN rows. The forms write nothing.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/report/control.h"

namespace vlmap {

// Three address lines from two street lines and a place: the place line is
// the city, ", ", the state, two blanks and the ZIP code, each without the
// blanks around it, and is empty when the city is blank. Filled street
// lines come first, then the place line; the rest is blank.
std::array<std::string, 3> AddressLines(std::string_view street1, std::string_view street2, std::string_view city,
                                        std::string_view state, std::string_view zip);

// An amount as the paragraphs spell it ("$1,234.56"): the currency text of
// EDITCURRENCY, cut to 32 characters, without trailing blanks.
std::string AmountText(const rt::Decimal& value);

// A text without the blanks around it.
std::string Trimmed(std::string_view text);

// The signed-on company's name without trailing blanks, as the paragraphs
// splice it.
std::string SignedOnCompany();

// A date under a picture without the blanks around it ("06/25/26").
std::string DateText(rt::Date date, std::string_view picture);

// What a run fills for each waiver and the form's controls print.
struct WaiverValues {
    std::string payee;                     // PAYEESTRING: the vendor, " AND " and the co-payee
    rt::Date date = 0;                     // APLIENDATE: today, or the cutoff date when asked
    std::array<std::string, 3> company{};  // LINEONE..LINETHREE
    std::array<std::string, 3> job{};      // JOBONE..JOBTHREE
    std::array<std::string, 4> paragraph{};  // FIRSTPARAGRAPH..FOURTHPARAGRAPH
};

// An amount control given the currency picture when the company asks for it.
struct CurrencyControl {
    const char* use;
    const char* picture;  // the layout's own
};

struct WaiverForm {
    const char* procedure;
    double points = 10;  // the band's Times New Roman
    int offsetX = 0;     // the band's own offset
    int offsetY = 0;
    bool payee = false;       // fills the payee
    bool waiverDate = false;  // fills the waiver's date
    bool addresses = true;    // fills the company's and the job's lines
    std::function<std::vector<rt::ReportControl>(const WaiverValues&)> controls{};
    // Fills the paragraphs from the buffers (APLW, JCH, APV, SYS) and the values.
    std::function<void(WaiverValues&)> paragraphs{};
    std::vector<CurrencyControl> currency{};
};

// One run of `form` over the tagged waivers; the result is in GLOBALRESPONSE.
void PrintWaiverForm(const WaiverForm& form);

}  // namespace vlmap
