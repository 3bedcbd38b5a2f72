#include "vlmap/aging/vendor_heading.h"

#include <string>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/payables_queue.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

std::vector<FormatBand> VendorHeadingBands(const VendorHeading& heading, const VendorHeadingShape& shape) {
    auto text = [](std::size_t column, const auto& value) {
        return ExportCell{.column = column, .text = [&value] { return rt::CLIP(value.str()); }};
    };
    auto clipped = [](std::size_t column, auto read) {
        return ExportCell{.column = column, .text = [read] { return rt::CLIP(read()); }};
    };
    std::vector<FormatBand> bands;
    bands.push_back({.band = {.name = kVendorHeadingBand, .height = 230,
                              .controls = {rt::field(heading.name, "s30").at(0, 10, 1950).bold(),
                                           rt::caption("Vendor #").at(1979, 10),
                                           rt::field(heading.id, "n_6").at(2396, 10, 420),
                                           rt::field(heading.phone, "s14").at(2865, 10, 900)}},
                     .exported = {text(0, heading.name),
                                  {.column = shape.numberColumn,
                                   .text = [&heading] { return "Vendor # " + std::to_string(heading.id); }},
                                  text(shape.phoneColumn, heading.phone)},
                     .bars = shape.bars});
    if (shape.rule) bands.back().band.controls.push_back(rt::line().at(0, 200, 3802, 0));
    if (shape.dashes) bands.back().exported.push_back(ExportText(0, std::string(80, '-'), 1));
    const InsuranceRow& q = InsuranceQueue;
    bands.push_back({.band = {.name = "INSHEAD", .height = 200,
                              .controls = {rt::caption("Insurance Type").at(271, 10), rt::caption("Carrier").at(1375, 10),
                                           rt::caption("Policy Number").at(2979, 10), rt::caption("Expires").at(4094, 10),
                                           rt::caption("Coverage Amount").at(4521, 10),
                                           rt::caption("Surcharge if Expired").at(5385, 10),
                                           rt::line().at(260, 180, 6042, 0)}},
                     .exported = {ExportText(1, "Insurance Type"), ExportText(3, "Carrier"),
                                  ExportText(5, "Policy Number"), ExportText(7, "Expires"),
                                  ExportText(8, "Coverage Amt"), ExportText(9, "Surcarge")},
                     .bars = false});
    bands.push_back(
        {.band = {.name = "INSROW", .height = 167,
                  .controls = {rt::field(q.IQTYPE, "s20").at(271, 0, 1080),
                               rt::field(q.IQCARRIER, "s30").at(1375, 0, 1580),
                               rt::field(q.IQPOLICY, "s20").at(2979, 0, 1050),
                               rt::field(q.IQEXPIRATION, "d1b").at(4052, 0, 420).right(),
                               rt::field(q.IQCOVERAGE, "n-19_.2b").at(4281, 0, 1000).right(),
                               rt::field(q.IQSURCHARGE, "n7.2~%~").at(5615, 0, 600).right()}},
         .exported = {text(1, q.IQTYPE), text(3, q.IQCARRIER), text(5, q.IQPOLICY),
                      {.column = 7, .text = [&q] { return ExportDate(q.IQEXPIRATION); }},
                      clipped(8, [&q] { return rt::LEFT(rt::FORMAT(q.IQCOVERAGE.value(), "n-19.2"), 19); }),
                      clipped(9, [&q] { return rt::LEFT(rt::FORMAT(q.IQSURCHARGE.value(), "n8.2~%~"), 9); })},
         .bars = false});
    bands.push_back({.band = {.name = "INSFOOT", .height = 60, .controls = {rt::line().at(260, 20, 6042, 0)}},
                     .exported = {ExportText(0, std::string(150, '-'))},
                     .bars = false});
    return bands;
}

void PrintInsurance(const std::function<void(std::string_view)>& print, std::uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        APV.CLEAR();
        APV.VendorID = vendor;
    }
    FillInsuranceQueue();
    if (InsuranceQueue.records() == 0) return;
    print("INSHEAD");
    for (std::size_t i = 1; InsuranceQueue.get(i); ++i) print("INSROW");
    print("INSFOOT");
}

}  // namespace vlmap
