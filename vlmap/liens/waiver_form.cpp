/*
 * Prints the waiver forms through one report run: a form supplies the controls and a paragraph
 * builder, and the run supplies the data. The controls are built once at construction over the
 * run's own WaiverValues. Body then goes through TAGQUE, where wanted loads the APLW, JCH and APV
 * buffers, fill derives the values from them, and the band prints, in that order for each waiver.
 */
#include "vlmap/liens/waiver_form.h"

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/field_editors.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/liens/waiver_printing.h"

namespace vlmap {

namespace {

constexpr const char* kBand = "LIEN1";

// The page: the waiver's band, 6000 by 8500 inside a body of 6000 by 8750
// placed 1250 from the left and 1104 from the top, so each waiver fills a page.
rt::ReportBand waiverBand(const WaiverForm& form, const WaiverValues& values) {
    return rt::ReportBand{.name = kBand, .x = form.offsetX, .y = form.offsetY, .width = 6000, .height = 8500,
                          .font = {"Times New Roman", form.points, rt::kRegular, rt::kBlack},
                          .controls = form.controls(values)};
}

std::string payeeOf(const APVENDORRecord& vendor, const APLIENRecord& waiver) {
    std::string payee = vendor.VendorName.str();
    if (!rt::CLIP(waiver.CoPayee.str()).empty()) payee = rt::CLIP(payee) + " AND " + waiver.CoPayee.str();
    return payee;
}

// WaiverValues must stay the first base: bases are built in the order listed, and the FormatReport
// initializer already hands *this to the form's controls.
class WaiverRun : private WaiverValues, public FormatReport {
public:
    explicit WaiverRun(const WaiverForm& form)
        : FormatReport({.road = {.procedure = form.procedure, .progress = ProgressBy::Records,
                                 .pdfName = "\\Lien Release.pdf", .exportButton = false},
                        .format = APLimitsFormat(),
                        .body = FormatBody::First,
                        .counted = &APLW,
                        .parameters = ParameterLines::None,
                        .rowBand = false,
                        .formArea = rt::ReportBox{1250, 1104, 6000, 8750}},
                       {}, {waiverBand(form, *this)}),
          form_(form) {
        Files().Add(Access.APLIEN);
        Files().Add(Access.APVENDOR);
        Files().Add(Access.SYSTEMS);
        Files().Add(Access.JCHEADER);
    }

protected:
    void OpenFiles() override { ReadCompanyRecord(); }
    void Body() override;

private:
    bool wanted(std::uint32_t id);
    void fill(rt::Date today);

    // Held by reference, so the form must live until Run returns; a temporary passed to
    // PrintWaiverForm does.
    const WaiverForm& form_;
};

void WaiverRun::Body() {
    if (SYS.CurrencyFormat)
        for (const CurrencyControl& c : form_.currency)
            ThisReport().setPicture(c.use, EDITCURRENCY(rt::Decimal(), "Token", c.picture));
    // Read once, so a run that passes midnight still prints the same date on its pages.
    const rt::Date today = rt::TODAY();
    for (std::size_t k = 1; TAGQUE.get(k); ++k) {
        if (!wanted(TAGQUE.TAGQUE)) continue;
        fill(today);
        PrintBand(kBand);
    }
}

// Reads the tagged row, its job and its vendor; false for a row that is gone
// or belongs to the other run.
bool WaiverRun::wanted(std::uint32_t id) {
    APLW.CLEAR();
    APLW.RECORDID = id;
    if (Access.APLIEN.TryFetch(APLW.key("KEYRECORDID")) != 0) return false;
    if (rt::Decimal(APLW.CurrentRun) != DECIMALVARIABLE.value()) return false;
    JCH.CLEAR();
    JCH.JobID = APLW.JobID;
    (void)Access.JCHEADER.TryFetch(JCH.key("KEYJOBID"));
    APV.CLEAR();
    APV.VendorID = APLW.VendorID;
    (void)Access.APVENDOR.TryFetch(APV.key("KEYVENDORID"));
    return true;
}

void WaiverRun::fill(rt::Date today) {
    // The paragraph builder takes the plain values, and only inside this class can the private
    // base be reached.
    WaiverValues& values = *this;
    if (form_.payee) payee = payeeOf(APV.record(), APLW.record());
    if (form_.waiverDate) date = REPLACEAPLIENDATE ? APLW.CutoffDate : today;
    if (form_.addresses) {
        company = AddressLines(SYS.ADDRESS1.str(), SYS.ADDRESS2.str(), SYS.City.str(), SYS.State.str(),
                               SYS.ZipCode.str());
        job = AddressLines(JCH.Address.str(), JCH.Address2.str(), JCH.City.str(), JCH.State.str(), JCH.Zip.str());
    }
    // Forms fill different numbers of paragraphs, so one left unset would otherwise still show the
    // previous waiver's text.
    paragraph = {};
    // Runs last, so a builder may also read the payee, date and address lines set above.
    form_.paragraphs(values);
}

}  // namespace

std::array<std::string, 3> AddressLines(std::string_view street1, std::string_view street2, std::string_view city,
                                        std::string_view state, std::string_view zip) {
    std::array<std::string, 3> lines;
    std::size_t next = 0;
    for (std::string_view street : {street1, street2})
        if (!rt::CLIP(street).empty()) lines[next++] = std::string(street);
    // At most two streets are stored, so `next` is 2 at the highest and stays in range. A blank
    // first street, "Suite 4", "Mesa", "AZ" and "85201" give "Suite 4", "Mesa, AZ  85201" and a
    // blank line.
    if (!Trimmed(city).empty()) lines[next] = Trimmed(city) + ", " + Trimmed(state) + "  " + Trimmed(zip);
    return lines;
}

std::string AmountText(const rt::Decimal& value) {
    return rt::CLIP(rt::cutChars(EDITCURRENCY(value, "Amount", ""), 32));
}

// LEFT moves the leading blanks to the end within the same width, and CLIP then cuts them off with
// the trailing ones.
std::string Trimmed(std::string_view text) { return rt::CLIP(rt::LEFT(text, text.size())); }

std::string SignedOnCompany() { return rt::CLIP(COMPANYNAME().str()); }

std::string DateText(rt::Date date, std::string_view picture) { return Trimmed(rt::FORMAT(date, picture)); }

void PrintWaiverForm(const WaiverForm& form) { WaiverRun(form).Run(); }

}  // namespace vlmap
