// The sample reports' layouts and the procedures that print them.

#include "runtime/report/sample_reports.h"

namespace vlmtest {

namespace {

constexpr rt::Colour kGrey = rt::rgb(0xE9, 0xE9, 0xE9);
constexpr rt::Colour kBar = rt::rgb(0xDD, 0xE6, 0xF0);

rt::Decimal money(long cents) { return rt::Decimal::fromUnits(cents, 2); }

}  // namespace

// ---- vendor listing -------------------------------------------------------

rt::ReportLayout listingLayout(ListingVars& v) {
    return {
        .paper = rt::kLetter,
        .area = {500, 1500, 7500, 8000},
        .font = {"Arial Narrow", 8, rt::kRegular, rt::kBlack},
        .header = rt::ReportBand{
            .name = "HEADER", .x = 500, .y = 500, .width = 7500, .height = 900,
            .controls = {
                rt::field(v.company, "s40").at(0, -10).size(14).bold(),
                rt::caption("Vendor Listing").at(0, 250).size(12),
                rt::caption("Vendor #").at(0, 650, 500).right(),
                rt::caption("Name").at(700, 650),
                rt::caption("Job").at(2300, 650).named("JobHead"),
                rt::caption("City").at(3200, 650),
                rt::caption("Amount").at(5000, 650, 1158).right(),
                rt::line(6).at(0, 850, 7500, 0),
            }},
        .footer = rt::ReportBand{
            .name = "FOOTER", .x = 500, .y = 9625, .width = 7500, .height = 500,
            .controls = {
                rt::caption("Page:").at(3333, 200).size(10),
                rt::pageNumber("n4").at(3854, 200).size(10),
            }},
        .bands = {
            {.name = "LINE", .height = 350,
             .controls = {
                 rt::caption("*").at(-200, 0).named("HoldMark").hide(),
                 rt::field(v.vendorId, "n_6").at(0, 0, 500).right(),
                 rt::field(v.name, "s30").at(700, 0, 1500).named("Name"),
                 rt::field(v.job, "s10").at(2300, 0).named("Job"),
                 rt::field(v.city, "s20").at(3200, 0),
                 rt::field(v.amount, "n-15.2").at(5000, 0).right(),
             }},
            {.name = "NOTE",
             .controls = {rt::textBoxOf(v.note).at(700, 0, 3000, 0).grow().colour(rt::rgb(0x40, 0x40, 0x40))}},
            {.name = "TOTALS", .height = 300,
             .controls = {
                 rt::line(6).at(5000, 0, 1158, 0),
                 rt::caption("Total:").at(3800, 50).named("TotalLabel").bold(),
                 rt::field(v.total, "n-15.2").at(5000, 50).right().bold(),
             }},
        },
        .title = "Vendor Listing",
    };
}

void printListing(rt::Report& report, ListingVars& v, int rows, bool bars) {
    int bar = 0;
    v.total = 0;
    for (int i = 1; i <= rows; ++i) {
        v.vendorId = 1000 + i;
        v.name = i == 2 ? "Łódź Supply" : i == 4 ? "Acme Concrete & Supply Company" : "Vendor " + std::to_string(i);
        v.job = i == 3 || i == 7 ? "" : "J-" + std::to_string(100 + i);
        v.city = i % 2 ? "Madison" : "Green Bay";
        v.amount = money(12345L * i * (i == 6 ? -1 : 1));
        // A vendor without a job gets the job's room for its name.
        if (v.job.empty()) {
            report.hide("Job");
            report.setWidth("Name", 2400);
        } else {
            report.unhide("Job");
            report.setWidth("Name", 1500);
        }
        if (i == 5)
            report.unhide("HoldMark");
        else
            report.hide("HoldMark");
        if (bars) {
            bar = bar % 6 + 1;
            report.setBackground("LINE", bar <= 3 ? kBar : rt::kNoColour);
        }
        report.print("LINE");
        if (i == 2) {
            v.note = "Deliveries to the Kenosha yard only. Invoices must quote the purchase order number "
                     "and the job; statements without them are returned unpaid.";
            report.print("NOTE");
        }
        v.total += v.amount;
    }
    report.setPosition("TotalLabel", 3500, 50);
    report.print("TOTALS");
    report.endPage();
}

// ---- mailing labels -------------------------------------------------------

rt::ReportLayout labelLayout(LabelVars& v) {
    return {
        .area = {250, 500, 8500, 10000},
        .font = {"Arial", 10, rt::kRegular, rt::kBlack},
        .bands = {{
            .name = "LABEL", .width = 2750, .height = 1000, .minHeight = 1000, .across = true,
            .controls = {
                rt::field(v.name, "s29").at(177, 167, 0, 155).closeUp(),
                rt::field(v.address, "s25").at(177, 323, 0, 155).closeUp(),
                rt::field(v.address2, "s25").at(177, 479, 0, 155).closeUp(),
                rt::field(v.cityStateZip, "s29").at(177, 635, 0, 155),
            },
        }},
        .title = "Avery5160",
    };
}

void printLabels(rt::Report& report, LabelVars& v, int vendors) {
    for (int i = 1; i <= vendors; ++i) {
        v.name = "Vendor " + std::to_string(i);
        v.address = i % 5 == 0 ? "" : std::to_string(100 + i) + " Main Street";
        v.address2 = i % 3 == 0 ? "" : "Suite " + std::to_string(i);
        v.cityStateZip = "Austin, TX  78701";
        report.print("LABEL");
    }
    report.endPage();
}

// ---- checks -------------------------------------------------------------

rt::ReportLayout checkLayout(CheckVars& v) {
    return {
        .area = {250, 194, 8000, 11000},
        .font = {"Arial", 10, rt::kRegular, rt::kBlack},
        .bands = {
            {.name = "STUB", .height = 3104,
             .controls = {
                 rt::box().at(10, 240, 1188, 198).border(6).filled(kGrey),
                 rt::caption("Check Number").at(104, 260),
                 rt::field(v.checkNumber, "s15").at(1300, 260),
                 rt::field(v.payee, "s50").at(104, 600),
                 rt::field(v.amount, "n$-21.2").at(6281, 600).right(),
             }},
            {.name = "CHECK", .height = 3333,
             .controls = {
                 rt::group("GROUPMAGNETIC").hide(),
                 rt::field(v.bankLine1, "s50").at(3729, -188, 2281).center().size(8).bold().inGroup("GROUPMAGNETIC"),
                 rt::field(v.checkNumber, "s15").at(6573, 552).right().named("CheckNumber"),
                 rt::field(v.checkNumber, "s20").at(6604, 115, 1125, 292).size(20).inGroup("GROUPMAGNETIC"),
                 rt::field(v.amountInWords, "s120").at(687, 854, 7396, 260),
                 rt::box().at(4687, 1000, 1031, 396).border(6).inGroup("GROUPMAGNETIC"),
                 rt::box().at(4687, 1000, 1031, 190).filled(kGrey).inGroup("GROUPMAGNETIC"),
                 rt::caption("DATE").at(4687, 1021, 1021).center().size(8).inGroup("GROUPMAGNETIC"),
                 rt::field(v.amount, "n$-21.2").at(5875, 1198).right(),
                 rt::field(v.payee, "s80").at(688, 1563),
                 rt::line(6).at(4948, 2177, 2844, 0).inGroup("GROUPMAGNETIC"),
                 rt::caption("AUTHORIZED SIGNATURE").at(4979, 2240, 2854).center().size(6).inGroup("GROUPMAGNETIC"),
                 rt::field(v.micrLine, "s100").at(1437, 2761, 6479, 219).face("Brintell MICR", 12)
                     .inGroup("GROUPMAGNETIC"),
             }},
            {.name = "PAGEBREAK", .pageBreakAfter = true, .controls = {rt::caption(".      ").size(4)}},
        },
        .title = "PrintAPLaser",
    };
}

void printChecks(rt::Report& report, CheckVars& v) {
    report.unhide("GROUPMAGNETIC");
    report.hide("CheckNumber");
    const struct {
        const char* number;
        const char* payee;
        long cents;
        const char* words;
    } checks[] = {
        {"1234", "Łódź Supply", 123456, "One Thousand Two Hundred Thirty-Four and 56/100 Dollars"},
        {"1235", "Acme Concrete", 9950, "Ninety-Nine and 50/100 Dollars"},
    };
    for (const auto& c : checks) {
        v.checkNumber = c.number;
        v.payee = c.payee;
        v.amount = money(c.cents);
        v.amountInWords = c.words;
        v.micrLine = std::string("C00") + c.number + "C A123456789A 987654321C";
        report.print("STUB");
        report.print("CHECK");
        report.print("PAGEBREAK");
    }
    report.endPage();
}

}  // namespace vlmtest
