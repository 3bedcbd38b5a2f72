// PrintAPCoPay: the "Co-Payee Report" of a posted invoice analysis format
// ("Co"): for each vendor named co-payee on payments of other vendors'
// invoices (joint checks), those payments with the invoice's own vendor, a
// total per co-payee and, over two co-payees or more, a report total.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/queue.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/manager_limit.h"
#include "vlmap/aging/payables_queue.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/aging/vendor_heading.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// The name that, with APL.LimitID, finds the format's lists.
constexpr const char* kLimits = "APLimits";
// The co-payee on a payment row is a 16-bit vendor number.
constexpr std::uint32_t kLastCoPayee = 0xFFFF;

// One selected payment.
struct CoPayeeRow {
    // The co-payee, whose number forms the groups; QVENDORNAME2 below is the invoice's own vendor.
    std::uint32_t QVENDORID = 0;
    rt::Text<50> QVENDORNAME;
    // The co-payee's name in capitals, so that sorting ignores case; it is not printed.
    rt::Text<50> QSORTNAME;
    rt::Text<30> QINVOICENO;
    rt::Date QINVOICEDATE = 0;
    rt::Text<10> QCHECKNO;
    rt::Date QCHECKDATE = 0;
    rt::Dec<15, 2> QAMOUNT;
    rt::Text<60> QVENDORNAME2;
    rt::Text<10> QJOBID;
    rt::Text<14> QVENDORPHONE;
};

// The values the report's bands print, laid out before the road is built.
struct CoPayeeValues {
    // Its fields double as the current entry: get() loads one there, and the columns print from
    // it.
    rt::Queue<CoPayeeRow> CoPayeeQueue;
    // Holds the group being printed; print() compares its id with the next entry to find where a
    // group ends.
    VendorHeading heading;
    TotalAmount TOTALAMOUNT;
    TotalAmount GRANDTOTALAMOUNT;
};

// A total: its label and amount under Check Date and Amount in the export.
FormatBand totalBand(const char* name, const char* label, const TotalAmount& amount) {
    // The export function holds `amount` by reference and reads it when the band is written, so it
    // must outlive the band. Export columns count from 0: 6 is Check Date, 7 is Amount.
    return {.band = {.name = name, .height = 230,
                     .controls = {rt::line().at(6450, 10, 1000, 0), rt::caption(label).at(5300, 40, 1050).bold(),
                                  rt::field(amount, "n-19.2").at(6450, 40, 1000).right().bold()}},
            .exported = {{6, [label] { return std::string(label) + ":"; }},
                         {7, [&amount] { return ExportAmount(amount); }}}};
}

// print() and endGroup() ask for the total bands by these names, so a name changed here must
// change there.
std::vector<FormatBand> bandsOf(CoPayeeValues& v) {
    std::vector<FormatBand> bands = VendorHeadingBands(v.heading, {.bars = true});
    bands.push_back(totalBand("VENDORTOTAL", "Vendor Total", v.TOTALAMOUNT));
    bands.push_back(totalBand("GRANDTOTAL", "Report Total", v.GRANDTOTALAMOUNT));
    return bands;
}

// Both ends are included, and the comparison is of text: "100" lies between "1" and "2", while a
// range from "95" to "105" holds nothing.
bool inRange(const std::string& value, const std::string& from, const std::string& to) {
    return value >= from && value <= to;
}

bool inDates(rt::Date date) { return date >= APL.DateFrom && date <= APL.DateTo; }

// The label of fiscal period `period`, blank when it has no record.
std::string periodLabel(int period) {
    GLF.CLEAR();
    GLF.FiscalPeriod = static_cast<std::uint16_t>(period);
    return GLF.GET(GLF.key("KEYFISCALPERIODDOWN")) == 0 ? rt::CLIP(GLF.Label.str()) : std::string();
}

std::string dateText(rt::Date date) {
    const std::string text = rt::FORMAT(date, "@d1");
    // Shifts the formatted date to the left and then clips the blanks, so it can stand within a
    // sentence.
    return rt::CLIP(rt::LEFT(text, text.size()));
}

// CoPayeeValues is the first base so that it is built before FormatReport, whose bands refer to
// the heading and the totals in it.
class CoPayeeReport : private CoPayeeValues, public FormatReport {
public:
    CoPayeeReport()
        : FormatReport(
              {.road = {.procedure = "PrintAPCoPay", .pdfName = "\\Co-Payee Report.pdf", .exports = true},
               .format = APLimitsFormat(),
               .title = "Co-Payee Report",
               .counted = &API,
               .parameters = ParameterLines::Own},
              {{.heading = "Co-Payee", .x = 0, .width = 550, .text = [] { return std::string(); }},
               {.heading = "Original Vendor", .x = 600, .width = 1750,
                .text = [this] { return rt::CLIP(CoPayeeQueue.QVENDORNAME2.str()); }},
               {.heading = "Job ID", .x = 2400, .width = 650, .generic = InGeneric::HideHeading,
                .text = [this] { return rt::CLIP(CoPayeeQueue.QJOBID.str()); }},
               {.heading = "Invoice Number", .x = 3100, .width = 1400,
                .text = [this] { return rt::CLIP(CoPayeeQueue.QINVOICENO.str()); }},
               {.heading = "Inv Date", .x = 4550, .width = 550,
                .text = [this] { return ExportDate(CoPayeeQueue.QINVOICEDATE); }},
               {.heading = "Check #", .x = 5150, .width = 650,
                .text = [this] { return rt::CLIP(CoPayeeQueue.QCHECKNO.str()); }},
               {.heading = "Check Date", .x = 5850, .width = 550,
                .text = [this] { return ExportDate(CoPayeeQueue.QCHECKDATE); }},
               {.heading = "Amount", .x = 6450, .width = 1000, .right = true,
                .text = [this] { return ExportAmount(CoPayeeQueue.QAMOUNT); }}},
              bandsOf(*this)) {
        // APVENDORALIAS is a second buffer on vendors: it takes the invoice's vendor while
        // select() is still walking the co-payees in APVENDOR.
        for (cl::FileManager* file : {&Access.APINV, &Access.APVENDORALIAS, &Access.LIMLIST, &Access.APINVPMT,
                                      &Access.APVENDOR, &Access.JCHEADER, &Access.PREMP, &Access.JCMANAGER,
                                      &Access.EXPIRE, &Access.GLFISCAL})
            Files().Add(*file);
    }

protected:
    std::vector<std::string> MoreParameterLines() override;
    // The whole selection is queued before a row prints, since the groups may print by name while
    // the vendors are read by number.
    void Body() override {
        select();
        print();
    }

private:
    void select();
    void addPayment();
    bool admits();
    bool admitsJob() const;
    bool admitsAccount() const;
    bool meetsConditions();
    void print();
    void endGroup();

    // Read once by select() and tested on each payment; an empty list tests nothing.
    std::vector<UserCondition> vendorConditions_, jobConditions_;
};

// Puts the format's limits into words for the heading. A limit changed in select() or admits()
// needs its line changed here as well, or the report describes a selection it did not make.
std::vector<std::string> CoPayeeReport::MoreParameterLines() {
    std::vector<std::string> lines{"Report Title: " + rt::CLIP(APL.ReportTitle.str())};
    if (APL.SelectedFP == 1) {
        const int from = APL.FPFrom.value().toInt(), to = APL.FPTo.value().toInt();
        if (from == to)
            lines.push_back("Fiscal Period (" + std::to_string(from) + ")" + periodLabel(from));
        else
            lines.push_back("Fiscal Periods from (" + std::to_string(from) + ")" + periodLabel(from) + " to (" +
                            std::to_string(to) + ")" + periodLabel(to));
    }
    if (APL.SelectedVendors == 1)
        lines.push_back("Vendors from " + std::to_string(APL.VendorFrom) + " to " + std::to_string(APL.VendorTo));
    if (APL.SelectedVendors == 2) {
        std::string line = "Vendors:";
        for (std::uint32_t vendor : ListNumbers(kLimits, APL.LimitID, "VendorID")) line += " " + std::to_string(vendor);
        lines.push_back(CutParameterLine(line));
    }
    if (APL.SelectedJobs == 1)
        lines.push_back("Jobs from " + rt::CLIP(APL.JobFrom.str()) + " to " + rt::CLIP(APL.JobTo.str()));
    if (APL.SelectedJobs == 2) {
        std::string line = "Jobs:";
        for (const UserCondition& row : ListConditions(kLimits, APL.LimitID, "JobID")) line += " " + rt::CLIP(row.value);
        lines.push_back(CutParameterLine(line));
    }
    if (APL.SelectedRef == 1)
        lines.push_back("Reference Numbers from " + rt::CLIP(APL.NameFrom.str()) + " to " + rt::CLIP(APL.NameTo.str()));
    if (APL.InvoiceType == "T") lines.push_back("Subcontractor invoices are excluded");
    if (APL.InvoiceType == "S") lines.push_back("Trade invoices are excluded");
    // The vendor type the aging form disables for this report, left from an earlier report format.
    if (AgingFields::vendorType() == "V") lines.push_back("'Subcontractors' are excluded");
    if (AgingFields::vendorType() == "S") lines.push_back("'Vendors' are excluded");
    if (APL.JobNonJob == "J") lines.push_back("Job invoices only");
    if (APL.JobNonJob == "N") lines.push_back("Non-Job invoices only");
    // Only invoice and paid dates get a line, since admits() ignores a limit on other dates.
    if (APL.SelectedDates == 1 && (APL.DateLimitType == "I" || APL.DateLimitType == "P"))
        lines.push_back((APL.DateLimitType == "I" ? "Invoice Dates: " : "Paid Dates: ") + dateText(APL.DateFrom) +
                        " to " + dateText(APL.DateTo));
    if (ManagerLimitEmployee != 0) lines.push_back("Jobs managed by " + rt::CLIP(PRE.Name.str()) + " only");
    return lines;
}

// The co-payees in number order (within the range), each one's payments by
// the co-payee key.
void CoPayeeReport::select() {
    // Walks the vendors by number and, for each, the payments that name it as co-payee; the
    // invoice of each payment is fetched into API before admits() judges the two together.
    CoPayeeQueue.free();
    vendorConditions_ = VENDORUDLIMITS ? ListConditions(kLimits, APL.LimitID, "APVendorUD") : std::vector<UserCondition>{};
    jobConditions_ = JOBUDLIMITS ? ListConditions(kLimits, APL.LimitID, "JCHeaderUD") : std::vector<UserCondition>{};
    const bool ranged = APL.SelectedVendors == 1;
    const rt::KeyRef vendors = APV.key("KEYVENDORID");
    // The cleared buffer starts the key at its lowest value, and a range starts it at VendorFrom.
    APV.CLEAR();
    if (ranged) APV.VendorID = APL.VendorFrom;
    RequireRead(APV.SET(vendors, vendors));
    const rt::KeyRef payments = APIP.key("KEYCOPAYEE");
    while (RowRead(APV.NEXT())) {
        // The vendors come in number order, so the first one past the range ends the walk.
        if (ranged && APV.VendorID > APL.VendorTo) break;
        // Number 0 would gather the payments whose CoPayee is 0.
        if (APV.VendorID == 0) continue;
        // Past 65535 the cast below would wrap: vendor 65537 would become 1 and collect vendor 1's
        // payments again.
        if (APV.VendorID > kLastCoPayee) break;
        const auto coPayee = static_cast<std::uint16_t>(APV.VendorID);
        APIP.CLEAR();
        APIP.CoPayee = coPayee;
        RequireRead(APIP.SET(payments, payments));
        // The key keeps one co-payee's payments together, so a change of CoPayee ends the inner
        // walk.
        while (RowRead(APIP.NEXT()) && APIP.CoPayee == coPayee) {
            API.CLEAR();
            API.InvoiceID = APIP.InvoiceID;
            if (API.GET(API.key("KEYINVOICEID")) != 0) continue;  // the invoice is gone
            if (admits()) addPayment();
        }
    }
}

// The payment in APIP, of the invoice in API, to the co-payee in APV; the
// invoice's vendor in APVA.
void CoPayeeReport::addPayment() {
    CoPayeeQueue.QVENDORID = APV.VendorID;
    CoPayeeQueue.QVENDORNAME = APV.VendorName;
    CoPayeeQueue.QSORTNAME = rt::UPPER(APV.VendorName.str());
    CoPayeeQueue.QINVOICENO = API.InvoiceNo;
    CoPayeeQueue.QINVOICEDATE = API.InvoiceDate;
    CoPayeeQueue.QCHECKNO = rt::cutChars(APIP.CheckNumber.str(), 10);
    CoPayeeQueue.QCHECKDATE = APIP.PaidDate;
    // 900 paid and 100 of retention paid make an amount of 1000.
    CoPayeeQueue.QAMOUNT = APIP.AmountPaid + APIP.RetentionPaid;
    // Read here again because meetsConditions() loads APVA only when the format has vendor
    // conditions. A vendor not found is cleared, leaving its number in brackets with no name.
    APVA.CLEAR();
    APVA.VendorID = API.VendorID;
    if (APVA.GET(APVA.key("KEYVENDORID")) != 0) APVA.CLEAR();
    CoPayeeQueue.QVENDORNAME2 = "(" + std::to_string(API.VendorID) + ") " + rt::CLIP(APVA.VendorName.str());
    // The job comes from the payment, while admitsJob() tests the job of the invoice.
    CoPayeeQueue.QJOBID = APIP.JobID;
    CoPayeeQueue.QVENDORPHONE = rt::cutChars(APV.Phone.str(), 14);
    CoPayeeQueue.add();
}

// The format's limits, tested in turn on the payment in APIP and its invoice in API.
bool CoPayeeReport::admits() {
    // The period tested is the invoice's, with both ends of the range included.
    if (APL.SelectedFP == 1 && (API.FPPosted < APL.FPFrom.value().toInt() || API.FPPosted > APL.FPTo.value().toInt()))
        return false;
    // The list names the invoices' vendors; the range bounds the co-payees.
    if (APL.SelectedVendors == 2 && !ListHoldsNumber(kLimits, APL.LimitID, "VendorID", API.VendorID)) return false;
    if (!admitsJob()) return false;
    if (!ManagerAdmitsJob(API.JobID.str())) return false;
    if (AgingFields::heldOnly() && !API.HoldPayment) return false;
    // "T" keeps only type T; "S" keeps each type other than T, not just type S.
    if (APL.InvoiceType == "T" && API.Type != "T") return false;
    if (APL.InvoiceType == "S" && API.Type == "T") return false;
    if (AgingFields::checksSelected() &&
        !inRange(rt::CLIP(API.CheckNo.str()), rt::CLIP(APL.NameFrom.str()), rt::CLIP(APL.NameTo.str())))
        return false;
    if (APL.SelectedDates == 1) {  // a due-date limit limits nothing here
        // The invoice date judges all payments of an invoice alike; the paid date judges each
        // payment by itself, so one invoice may appear with only some of its payments.
        if (APL.DateLimitType == "I" && !inDates(API.InvoiceDate)) return false;
        if (APL.DateLimitType == "P" && !inDates(APIP.PaidDate)) return false;
    }
    if (!admitsAccount()) return false;
    // Tested last, so a payment refused above costs no reading of vendor and job records for the
    // conditions.
    return meetsConditions();
}

// Job ranges and lists limit job invoices only.
bool CoPayeeReport::admitsJob() const {
    const std::string job = rt::CLIP(API.JobID.str());
    // An invoice without a job is refused only by "J"; with a job range of 100 to 200 it still
    // passes.
    if (job.empty()) return APL.JobNonJob != "J";
    if (APL.JobNonJob == "N") return false;
    if (APL.SelectedJobs == 1) return inRange(job, rt::CLIP(APL.JobFrom.str()), rt::CLIP(APL.JobTo.str()));
    if (APL.SelectedJobs == 2) return ListHoldsText(kLimits, APL.LimitID, "JobID", job);
    return true;
}

bool CoPayeeReport::admitsAccount() const {
    if (AgingFields::accountSelection() == 1)
        return inRange(rt::CLIP(API.APAccount.str()), rt::CLIP(AgingFields::accountFrom().str()),
                       rt::CLIP(AgingFields::accountTo().str()));
    // An invoice of type S is looked up in the list by SPAccount, one of another type by
    // APAccount.
    if (AgingFields::accountSelection() == 2)
        return ListHoldsText(kLimits, APL.LimitID, "APAccounts",
                             rt::CLIP((API.Type == "S" ? API.SPAccount : API.APAccount).str()));
    return true;
}

// The user-defined conditions on the invoice's vendor (read into APVA, apart
// from the co-payee in APV) and its job; one not on file has blank fields.
bool CoPayeeReport::meetsConditions() {
    if (!vendorConditions_.empty()) {
        APVA.CLEAR();
        APVA.VendorID = API.VendorID;
        if (APVA.GET(APVA.key("KEYVENDORID")) != 0) APVA.CLEAR();
        if (!MeetsUserConditions(APVA, vendorConditions_)) return false;
    }
    if (!jobConditions_.empty()) {
        JCH.CLEAR();
        JCH.JobID = API.JobID;
        // A blank job is not looked up: the conditions are tested on cleared fields, so they can
        // still refuse an invoice without a job.
        if (API.JobID.empty() || JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
        if (!MeetsUserConditions(JCH, jobConditions_)) return false;
    }
    return true;
}

// By co-payee number, or by name and then number, so that two co-payees of
// one name stay two groups; a co-payee's payments in the order selected.
void CoPayeeReport::print() {
    if (AgingFields::vendorOrder() == "N")
        CoPayeeQueue.sort({rt::ascending<&CoPayeeRow::QVENDORID>});
    else
        CoPayeeQueue.sort({rt::ascending<&CoPayeeRow::QSORTNAME>, rt::ascending<&CoPayeeRow::QVENDORID>});
    TOTALAMOUNT = 0;
    GRANDTOTALAMOUNT = 0;
    int groups = 0;
    const std::size_t count = CoPayeeQueue.records();
    // Entries count from 1, and get() returns false past the last one.
    for (std::size_t i = 1; CoPayeeQueue.get(i); ++i) {
        // `count` cannot be 0 here, because the loop body runs only when an entry was found; entry
        // 3 of 4 shows 75.
        SetPercent(static_cast<int>(i * 100 / count));
        // The first entry opens a group whatever heading.id holds.
        if (i == 1 || CoPayeeQueue.QVENDORID != heading.id) {
            // The finished group's total goes out before the heading fields change to the next
            // co-payee.
            if (i > 1) endGroup();
            heading.name = CoPayeeQueue.QVENDORNAME;
            heading.id = CoPayeeQueue.QVENDORID;
            heading.phone = CoPayeeQueue.QVENDORPHONE;
            // The band shows the heading fields, so they are filled before it prints.
            PrintBand(kVendorHeadingBand);
            if (AgingFields::insurance() == 1)
                PrintInsurance([this](std::string_view band) { PrintBand(band); }, heading.id);
            ++groups;
        }
        PrintRow();
        TOTALAMOUNT += CoPayeeQueue.QAMOUNT;
        GRANDTOTALAMOUNT += CoPayeeQueue.QAMOUNT;
    }
    // An empty selection prints neither rows nor totals.
    if (count == 0) return;
    // No later entry closes the last group, so it is closed here.
    endGroup();
    // With one group the report total would repeat the vendor total.
    if (groups > 1) {
        PrintBand("GRANDTOTAL");
        AddExportLine({""});
    }
}

// Prints the total first and zeroes it after, since the band shows TOTALAMOUNT as it stands:
// groups of 300 and 200 then print 300 and 200, not 300 and 500.
void CoPayeeReport::endGroup() {
    PrintBand("VENDORTOTAL");
    AddExportLine({""});
    TOTALAMOUNT = 0;
}

}  // namespace

}  // namespace vlmap

void PrintAPCoPay() { vlmap::CoPayeeReport().Run(); }
