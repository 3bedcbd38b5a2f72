#include "vlmap/aging/vendor_heading.h"

#include <string>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/payables_queue.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

std::vector<rt::ReportBand> VendorHeadingBands(const VendorHeading& heading, bool rule) {
    std::vector<rt::ReportBand> bands;
    bands.push_back({.name = kVendorHeadingBand, .height = 230,
                     .controls = {rt::field(heading.name, "s30").at(0, 10, 1950).bold(),
                                  rt::caption("Vendor #").at(1979, 10),
                                  rt::field(heading.id, "n_6").at(2396, 10, 420),
                                  rt::field(heading.phone, "s14").at(2865, 10, 900)}});
    if (rule) bands.back().controls.push_back(rt::line().at(0, 200, 3802, 0));
    bands.push_back({.name = "INSHEAD", .height = 200,
                     .controls = {rt::caption("Insurance Type").at(271, 10), rt::caption("Carrier").at(1375, 10),
                                  rt::caption("Policy Number").at(2979, 10), rt::caption("Expires").at(4094, 10),
                                  rt::caption("Coverage Amount").at(4521, 10),
                                  rt::caption("Surcharge if Expired").at(5385, 10),
                                  rt::line().at(260, 180, 6042, 0)}});
    bands.push_back({.name = "INSROW", .height = 167,
                     .controls = {rt::field(InsuranceQueue.IQTYPE, "s20").at(271, 0, 1080),
                                  rt::field(InsuranceQueue.IQCARRIER, "s30").at(1375, 0, 1580),
                                  rt::field(InsuranceQueue.IQPOLICY, "s20").at(2979, 0, 1050),
                                  rt::field(InsuranceQueue.IQEXPIRATION, "d1b").at(4052, 0, 420).right(),
                                  rt::field(InsuranceQueue.IQCOVERAGE, "n-19_.2b").at(4281, 0, 1000).right(),
                                  rt::field(InsuranceQueue.IQSURCHARGE, "n7.2~%~").at(5615, 0, 600).right()}});
    bands.push_back({.name = "INSFOOT", .height = 60, .controls = {rt::line().at(260, 20, 6042, 0)}});
    return bands;
}

void ExportVendorHeading(const VendorHeading& heading) {
    AddExportLine({rt::CLIP(heading.name.str()), "", "Vendor # " + std::to_string(heading.id), "",
                   rt::CLIP(heading.phone.str())});
    AddExportLine({std::string(80, '-')});
}

void PrintInsurance(rt::Report& report, std::uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        APV.CLEAR();
        APV.VendorID = vendor;
    }
    FillInsuranceQueue();
    if (InsuranceQueue.records() == 0) return;
    report.print("INSHEAD");
    AddExportLine({"", "Insurance Type", "", "Carrier", "", "Policy Number", "", "Expires", "Coverage Amt",
                   "Surcarge"});
    for (std::size_t i = 1; InsuranceQueue.get(i); ++i) {
        report.print("INSROW");
        const InsuranceRow& q = InsuranceQueue;
        AddExportLine({"", rt::CLIP(q.IQTYPE.str()), "", rt::CLIP(q.IQCARRIER.str()), "", rt::CLIP(q.IQPOLICY.str()),
                       "", ExportDate(q.IQEXPIRATION), rt::CLIP(rt::LEFT(rt::FORMAT(q.IQCOVERAGE.value(), "n-19.2"), 19)),
                       rt::CLIP(rt::LEFT(rt::FORMAT(q.IQSURCHARGE.value(), "n8.2~%~"), 9))});
    }
    report.print("INSFOOT");
    AddExportLine({std::string(150, '-')});
}

}  // namespace vlmap
