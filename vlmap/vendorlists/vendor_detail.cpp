// PrintAPVDetail: for each vendor the vendor-list format selects, its record
// in seven boxed groups, then its further expirations, its user-defined
// fields when the format asks for them, its notes and its further remit-to
// addresses. The footer shows the dispatcher's parameter lines.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "runtime/report/report.h"
#include "runtime/store/read_group.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/vendorlists/vendor_address.h"
#include "vlmap/vendorlists/vendor_detail.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_list_reports.h"
#include "vlmap/vendorlists/vendor_selection.h"

namespace vlmap::vendorlists {

namespace {

constexpr int kLine = 156;     // one line of the groups
// A box's left edge plus this gives the literal x of its contents: 2115 + 52 = 2167, 5448 + 52 =
// 5500, 6510 + 52 = 6562. Move a frame and those numbers must move with it.
constexpr int kIndent = 52;    // the groups' contents from their left edge
// The right-hand boxes end exactly here (5448 + 2302, 6510 + 1240), and the constructor gives the
// page area this same width.
constexpr int kPageWidth = 7750;
// Body stretches NameBox and MiscBox from 1406 to this, which brings their lower edge level,
// within one unit, with the DBA box's at 1844 + 480 = 2324.
constexpr int kTallGroup = 2323;  // the name and miscellaneous groups without the insurance group
constexpr int kInsuranceHeight = 1300;

// The values the bands show besides the buffers'.
struct DetailVars {
    // The constructor builds the bands before these hold any text; Body, readLabels and takeVendor
    // fill them later, so the controls are tied to the members themselves and not to their first
    // values.
    std::string lineOne{}, lineTwo{};
    std::string form1099{};
    std::string paidThisYearPrompt{}, paidLastYearPrompt{};
    // Ten elements exist from the start because userDefinedBand takes a reference to each one.
    // Assign them in place; growing or replacing the vector could leave those controls on freed
    // storage.
    std::vector<std::string> udLabels = std::vector<std::string>(10);
};

rt::ReportControl text(std::string caption, int x, int y, int width = 0) {
    return rt::caption(std::move(caption)).at(x, y, width);
}
rt::ReportControl title(std::string caption, int x, int y) { return rt::caption(std::move(caption)).at(x, y).bold(); }
rt::ReportControl frame(int x, int y, int width, int height) { return rt::box().at(x, y, width, height).border(6); }
template <class T>
rt::ReportControl value(const T& var, const char* picture, int x, int y, int width) {
    return rt::field(var, picture).at(x, y, width);
}
template <class T>
rt::ReportControl tick(const T& var, std::string caption, int x, int y) {
    return rt::checkBox(var, std::move(caption)).at(x, y + 20, 90, 90);
}
rt::ReportControl rule(int y) { return rt::line(6).at(0, y, kPageWidth, 0); }

// Adds `controls` to `to` as members of the insurance group.
void insurance(std::vector<rt::ReportControl>& to, std::vector<rt::ReportControl> controls) {
    // The group name is what lets Body hide the frame, headings and rows with one call; a control
    // put in the insurance box without it would stay visible. It must match the group control
    // vendorBand creates.
    for (rt::ReportControl& c : controls) {
        c.group = "Insurance";
        to.push_back(std::move(c));
    }
}

// One row of the insurance table: its check box, carrier, policy, expiry,
// coverage and surcharge.
void insuranceRow(std::vector<rt::ReportControl>& c, int y, const char* kind, const std::uint8_t& onFile,
                  const auto& carrier, const rt::Text<20>& policy, const std::int32_t& expires,
                  const rt::Dec<15, 2>& coverage, const rt::Dec<5, 2>& surcharge) {
    // The x values repeat those of the column titles in vendorBand. Right-aligned columns match at
    // their right edges instead: the surcharge ends at 4600 + 450 = 5050, as its heading does at
    // 4550 + 500.
    insurance(c, {tick(onFile, kind, 52, y), value(carrier, "s30", 1150, y, 1250), value(policy, "s20", 2450, y, 900),
                  value(expires, "d1b", 3400, y, 550), value(coverage, "n-15.2b", 3900, y, 650).right(),
                  value(surcharge, "n7.2~%~b", 4600, y, 450).right()});
}

// Lays out the seven boxes once; the values come from the APV buffer and from `v` when the band
// prints. NameBox and MiscBox are named so that Body can resize them. The insurance group control
// is added before the members that carry its name.
rt::ReportBand vendorBand(const DetailVars& v) {
    std::vector<rt::ReportControl> c{
        // Name and Address
        frame(0, 0, 2052, 1406).named("NameBox"), title("Name and Address", kIndent, 10),
        value(APV.VendorName, "s50", kIndent, kLine, 1450), value(APV.VendorID, "s10", 1510, kLine, 500).right(),
        value(APV.Address, "s50", kIndent, 2 * kLine, 1950), value(v.lineOne, "s35", kIndent, 3 * kLine, 1950),
        value(v.lineTwo, "s35", kIndent, 4 * kLine, 1950), text("Contact:", kIndent, 5 * kLine),
        value(APV.Contact, "s40", 400, 5 * kLine, 1600), text("Phone:", kIndent, 6 * kLine),
        value(APV.Phone, "s20", 400, 6 * kLine, 1000), value(APV.Extension, "s5", 1450, 6 * kLine, 400),
        text("Fax:", kIndent, 7 * kLine), value(APV.Fax, "s20", 400, 7 * kLine, 1000),
        text("Email:", kIndent, 8 * kLine), value(APV.Email, "s30", 400, 8 * kLine, 1600),
        // Miscellaneous
        frame(2115, 0, 3240, 1406).named("MiscBox"), title("Miscellaneous", 2167, 10),
        text("Classification:", 2167, kLine), value(APV.Category, "s30", 2900, kLine, 1500),
        text("Tax ID:", 2167, 2 * kLine), value(APV.FederalID, "s15", 2900, 2 * kLine, 900),
        value(v.paidThisYearPrompt, "", 2167, 3 * kLine, 700), value(APV.PaidThisYear, "n14.2", 2900, 3 * kLine, 800).right(),
        value(v.paidLastYearPrompt, "", 2167, 4 * kLine, 700), value(APV.PaidLastYear, "n14.2", 2900, 4 * kLine, 800).right(),
        value(v.form1099, "s20", 2167, 5 * kLine, 1200), tick(APV.Active, "Vendor is Active", 2167, 6 * kLine),
        tick(APV.CoPayeeRequired, "Co Payee Required", 2167, 7 * kLine),
        tick(APV.HoldPayment, "Hold All Invoice Payments", 2167, 8 * kLine),
        tick(APV.MailingList, "Mailing List", 3800, 6 * kLine),
        tick(APV.SeparateChecks, "Separate Check for Each Invoice", 3800, 7 * kLine),
        // Due Terms, Discount Terms
        frame(5448, 0, 1000, 860), title("Due Terms", 5500, 10), value(APV.DueTerms, "s15", 5500, kLine, 900),
        text("Type:", 5500, 2 * kLine), value(APV.DueType, "s1", 5900, 2 * kLine, 200),
        text("Days:", 5500, 3 * kLine), value(APV.DueDays, "n2", 5900, 3 * kLine, 200),
        frame(6510, 0, 1240, 860), title("Discount Terms", 6562, 10),
        value(APV.DiscountTerms, "s15", 6562, kLine, 1100), text("Type:", 6562, 2 * kLine),
        value(APV.DiscountType, "s1", 7050, 2 * kLine, 200), text("Days:", 6562, 3 * kLine),
        value(APV.DiscountDays, "n2", 7050, 3 * kLine, 200), text("Percent:", 6562, 4 * kLine),
        value(APV.DiscountRate, "n5.2", 7050, 4 * kLine, 400),
        // Customer Account, DBA
        frame(5448, 917, 2302, 860), title("Customer Account", 5500, 927),
        text("Customer Account:", 5500, 917 + kLine), value(APV.CustomerAccount, "s30", 5500, 917 + 2 * kLine, 2200),
        text("Default GL Account:", 5500, 917 + 3 * kLine), value(APV.DefaultAccount, "s12", 6500, 917 + 3 * kLine, 800),
        frame(5448, 1844, 2302, 480), title("DBA (Doing Business As...)", 5500, 1854),
        tick(APV.DBA, "DBA Vendor", 5500, 1844 + kLine), text("Name:", 5500, 1844 + 2 * kLine),
        value(APV.DBAName, "s30", 5800, 1844 + 2 * kLine, 1900),
        // Insurance
        rt::group("Insurance")};
    const int top = 1448;
    insurance(c,
         {frame(0, top, 5344, kInsuranceHeight), title("Insurance", kIndent, top + 10), text("Default Retention:", kIndent, top + kLine),
          value(APV.RetentionRate, "n6.2", 900, top + kLine, 400), text("Vendor Type:", 1450, top + kLine),
          value(APV.Type, "s1", 2100, top + kLine, 200), tick(APV.PrintLienWaiver, "Print Lien Waivers", 2450, top + kLine),
          tick(APV.WarnInvoice, "Warn When Invoice Date Exceeds Expiration Date", kIndent, top + 2 * kLine),
          tick(APV.WarnAdvance, "Warn 30 Days In Advance Of Expiration", 2700, top + 2 * kLine),
          title("Type", kIndent, top + 3 * kLine), title("Carrier", 1150, top + 3 * kLine),
          title("Policy #", 2450, top + 3 * kLine), title("Expires", 3400, top + 3 * kLine),
          text("Coverage", 3900, top + 3 * kLine, 650).right().bold(),
          text("Surcharge", 4550, top + 3 * kLine, 500).right().bold(), title("Effective", 5100, top + 3 * kLine)});
    insuranceRow(c, top + 4 * kLine, "Workers Comp", APV.WCompFile, APV.WCompCarrier, APV.WCompPolicy, APV.WCompExpire,
                 APV.WCompCoverage, APV.WCompSurcharge);
    insuranceRow(c, top + 5 * kLine, "Liability Insurance", APV.LiabFile, APV.LiabCarrier, APV.LiabPolicy,
                 APV.LiabExpire, APV.LiabCoverage, APV.LiabSurcharge);
    insuranceRow(c, top + 6 * kLine, "Excess Liability", APV.ExLiabFile, APV.ExLiabCarrier, APV.ExLiabPolicy,
                 APV.ExLiabExpire, APV.ExLiabCoverage, APV.ExLiabSurcharge);
    insuranceRow(c, top + 7 * kLine, "Auto Insurance", APV.AutoFile, APV.AutoCarrier, APV.AutoPolicy, APV.AutoExpire,
                 APV.AutoCoverage, APV.AutoSurcharge);
    return {.name = "DETAIL1", .height = top + kInsuranceHeight + 80, .controls = std::move(c)};
}

rt::ReportBand userDefinedBand(const DetailVars& v) {
    // The order must follow the one in readLabels, since label i is printed beside field i.
    const rt::Text<40>* fields[] = {&APV.UD1, &APV.UD2, &APV.UD3, &APV.UD4, &APV.UD5,
                                    &APV.UD6, &APV.UD7, &APV.UD8, &APV.UD9, &APV.UD10};
    constexpr int firstOfColumn[] = {0, 4, 7};  // fields 1 to 4, 5 to 7, 8 to 10
    std::vector<rt::ReportControl> c{frame(0, 0, kPageWidth, 5 * kLine + 60), title("User Defined", kIndent, 10)};
    for (int i = 0; i < 10; ++i) {
        const int column = i < 4 ? 0 : i < 7 ? 1 : 2;
        const int x = kIndent + column * 2583, y = (1 + i - firstOfColumn[column]) * kLine;
        c.push_back(value(v.udLabels[i], "s20", x, y, 1000));
        c.push_back(value(*fields[i], "s20", x + 1050, y, 1450));
    }
    return {.name = "DETAIL2", .height = 5 * kLine + 120, .controls = std::move(c)};
}

// A heading band of a vendor's rows: a rule, its title and its column headings.
rt::ReportBand headerBand(const char* name, const char* caption,
                          std::vector<std::pair<const char*, int>> headings = {}) {
    std::vector<rt::ReportControl> c{rule(40), title(caption, 0, 80)};
    for (const auto& [heading, x] : headings) c.push_back(title(heading, x, 80 + kLine));
    return {.name = name, .height = 80 + kLine * (headings.empty() ? 1 : 2), .controls = std::move(c)};
}
rt::ReportBand footerBand(const char* name) { return {.name = name, .height = 100, .controls = {rule(40)}}; }

// Names here must equal the strings ReadVendorDetail hands out, because Body prints a band by that
// string. readRows makes them from a prefix, "INS" giving "INSHEADER", "INSDETAIL" and
// "INSFOOTER", so renaming a band means changing its prefix there too.
std::vector<rt::ReportBand> detailBands(const DetailVars& v) {
    return {vendorBand(v),
            headerBand("INSHEADER", "Additional Expirations"),
            {.name = "INSDETAIL",
             .height = kLine,
             .controls = {tick(EXP.Certificate, "", 0, -20), value(EXP.Document, "s20", 150, 0, 1000),
                          value(EXP.Carrier, "s30", 1200, 0, 1400), value(EXP.PolicyNumber, "s20", 2650, 0, 1000),
                          value(EXP.ExpireDate, "d1", 3700, 0, 550), value(EXP.Coverage, "n-15.2b", 4300, 0, 800).right(),
                          value(EXP.Surcharge, "n7.2~%~", 5150, 0, 500).right(),
                          value(EXP.EffectiveDate, "d1b", 5750, 0, 550)}},
            footerBand("INSFOOTER"),
            userDefinedBand(v),
            headerBand("NOTEHEADER", "Notes"),
            {.name = "NOTEDETAIL",
             .height = 2 * kLine,
             .controls = {value(NOTE.Date, "d1", 0, 0, 550), value(NOTE.Heading, "s20", 650, 0, 1500),
                          rt::textBoxOf(NOTE.Note).at(0, kLine, kPageWidth, kLine).grow()}},
            footerBand("NOTEFOOTER"),
            headerBand("REMITTOHEADER", "Additional Remit-to Addresses",
                       {{"Name", 0}, {"Address 1", 1750}, {"Address 2", 3500}, {"City", 5250}, {"State", 6450},
                        {"Zip Code", 6750}}),
            {.name = "REMITTODETAIL",
             .height = kLine,
             .controls = {value(ARS.Name, "s40", 0, 0, 1700), value(ARS.Address1, "s40", 1750, 0, 1700),
                          value(ARS.Address2, "s40", 3500, 0, 1700), value(ARS.City, "s25", 5250, 0, 1150),
                          value(ARS.State, "s2", 6450, 0, 250), value(ARS.Zip, "s10", 6750, 0, 1000)}},
            footerBand("REMITTOFOOTER")};
}

// DetailVars is a base, and the first one, so that it is constructed before FormatReport: the
// constructor already passes vars() to detailBands, which takes references into it. As a plain
// member, or listed second, it would not exist yet at that point.
class VendorDetail : private DetailVars, public FormatReport {
public:
    VendorDetail()
        : FormatReport({.road = {.procedure = "PrintAPVDetail", .pdfName = "\\Vendor List.pdf"},
                        .format = APLimitsFormat(),
                        .title = "Vendor Detail Listing",
                        .idFrom = FormatIdFrom::DecimalVariable,
                        .counted = &APV,
                        .parameters = ParameterLines::Own,
                        .rowBand = false,
                        .page = [](rt::ReportLayout& layout) { layout.area = {500, 1500, kPageWidth, 8135}; }},
                       {}, detailBands(vars())) {
        // ReadVendorDetail expects its files to be open already; USERDEF is added for readLabels.
        for (cl::FileManager* file : {&Access.APVENDOR, &Access.LIMLIST, &Access.APHIST, &Access.EXPIRE, &Access.NOTES,
                                      &Access.ARSHIPTO, &Access.USERDEF})
            Files().Add(*file);
    }

protected:
    std::vector<std::string> MoreParameterLines() override { return VendorListFooterLines(); }

    // What holds for the whole run, the prompts, the box sizes and the labels, is set before the
    // reading starts. After that ReadVendorDetail drives the printing: it fills the buffers and
    // names a band, and the callback prints it.
    void Body() override {
        // Taken once, so that prompts and amounts agree: with 2024 the prompts read "Paid 2024:"
        // and "Paid 2023:", and ReadVendorDetail gets the same 2024.
        const int year = rt::YEAR(rt::TODAY());
        paidThisYearPrompt = "Paid " + std::to_string(year) + ":";
        paidLastYearPrompt = "Paid " + std::to_string(year - 1) + ":";
        if (Generic()) {
            ThisReport().hide("Insurance");
            ThisReport().setHeight("NameBox", kTallGroup);
            ThisReport().setHeight("MiscBox", kTallGroup);
        }
        const bool userDefined = VendorListFields::userDefinedFields() != 0;
        if (userDefined) readLabels();
        ReadVendorDetail(year, userDefined, [this](std::string_view band) {
            // The address lines and the 1099 text are derived from the vendor row, so they must be
            // renewed before its band prints; the other bands take their values straight from the
            // buffers or from the labels.
            if (band == "DETAIL1") takeVendor();
            ThisReport().print(band);
        });
    }

private:
    DetailVars& vars() { return *this; }

    // The labels of the vendors' user-defined fields, each followed by ":".
    void readLabels() {
        USERDEFRecord& labelsOf = USD;
        // The labels are one USERDEF record found by the file's name, the same for every vendor,
        // so one read before the loop is enough.
        labelsOf.File = "APVendor";
        USD.GET(USD.key("KEYFILE"));
        const rt::Text<40>* labels[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5,
                                        &USD.U6, &USD.U7, &USD.U8, &USD.U9, &USD.U10};
        for (std::size_t i = 0; i < udLabels.size(); ++i) udLabels[i] = rt::CLIP(labels[i]->str()) + ":";
    }

    // The address lines and the 1099 form of the vendor in the buffer.
    void takeVendor() {
        const std::string city = CityLine(APV.City.str(), APV.State.str(), APV.Zip.str());
        // With no second address the city line moves up, leaving no gap. lineTwo must then be
        // cleared, or the city of a vendor printed before would show again.
        if (APV.Address2.empty()) {
            lineOne = city;
            lineTwo.clear();
        } else {
            lineOne = rt::SUB(APV.Address2.str(), 1, 35);
            lineTwo = city;
        }
        // For example, type 1 with box 7 prints "1099 Misc, Box 7"; a type other than 1 or 2
        // prints "No 1099" whatever the box holds.
        switch (APV.Print1099) {
            case 1: form1099 = "1099 Misc, Box " + std::to_string(APV.Print1099Box); break;
            case 2: form1099 = "1099 Int, Box " + std::to_string(APV.Print1099Box); break;
            default: form1099 = "No 1099"; break;
        }
    }
};

// The paid amounts of `year` and the year before, from the 1099 history,
// into the APV buffer; a later row of a year replaces an earlier one.
void takePaidAmounts(int year) {
    // Zeroed first, so that a vendor without history rows shows 0 and not the amounts its own
    // record carried.
    APV.PaidThisYear = rt::Decimal(0);
    APV.PaidLastYear = rt::Decimal(0);
    const std::uint32_t vendor = APV.VendorID;
    // Primes the key with the vendor and the earlier year, where the reading begins. With year
    // 2024 it starts at 2023 and stops at a later year or another vendor, so a row whose year is
    // not 2024 can be taken as 2023.
    APH.CLEAR();
    APH.VendorID = vendor;
    APH.Year = static_cast<std::uint16_t>(year - 1);
    ReadRowsWhile(APH, APH.key("KEYVENDORYEAR"), [&] { return APH.VendorID == vendor && APH.Year <= year; }, [&] {
        (APH.Year == year ? APV.PaidThisYear : APV.PaidLastYear) = APH.Amount;
        return true;
    });
}

// The vendor's rows of `file` between a header and a footer band, none when
// it has none.
template <class R>
void readRows(rt::File<R>& file, std::uint32_t vendor, const std::string& bands,
              const std::function<void(std::string_view)>& band) {
    // Clearing before the vendor is set keeps values of an earlier row from affecting where the
    // reading starts. R must have a VendorID field and a KEYVENDORID key.
    file.CLEAR();
    file.VendorID = vendor;
    bool first = true;
    const int rows = ReadRowsWhile(file, file.key("KEYVENDORID"), [&] { return file.VendorID == vendor; }, [&] {
        // The header waits for a first row. A vendor with two expirations gives INSHEADER,
        // INSDETAIL, INSDETAIL, INSFOOTER; one with none gives no band at all.
        if (std::exchange(first, false)) band(bands + "HEADER");
        band(bands + "DETAIL");
        return true;
    });
    if (rows > 0) band(bands + "FOOTER");
}

}  // namespace

void ReadVendorDetail(int year, bool userDefined, const std::function<void(std::string_view band)>& band) {
    rt::ReadGroup reads;  // the vendors and their rows in one read
    ForEachSelectedVendor({}, [&] {
        // Must come before DETAIL1, which prints the two amounts from the APV buffer.
        takePaidAmounts(year);
        band("DETAIL1");
        const std::uint32_t vendor = APV.VendorID;
        readRows(EXP, vendor, "INS", band);
        if (userDefined) band("DETAIL2");
        readRows(NOTE, vendor, "NOTE", band);
        readRows(ARS, vendor, "REMITTO", band);
    });
}

}  // namespace vlmap::vendorlists

void PrintAPVDetail() { vlmap::vendorlists::VendorDetail().Run(); }
