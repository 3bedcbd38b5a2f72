#include "host/demo_vendor_listings.h"

#include <cstdio>
#include <functional>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "kits/pdf/document.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace host {

namespace {

using vlmap::vendorlists::VendorListFields;

constexpr const char* kBrowse = "Vendor Listings";

// The formats in the browse's title order: the phone listing first.
bool addFormats() {
    if (!openAll({&APL})) return false;
    bool added = true;
    auto add = [&added](const char* title, const std::function<void()>& shape) {
        APL.CLEAR();
        vlmap::vendorlists::SetVendorListDefaults();
        APL.ReportTitle = title;
        shape();
        if (APL.ADD() != 0) {
            std::fprintf(stderr, "the format %s could not be added: %s\n", title, rt::ERROR().c_str());
            added = false;
        }
    };
    add("Job 1001 phone list", [] {
        VendorListFields::reportFormat() = "Ph";
        VendorListFields::oneJobOnly() = 1;
        VendorListFields::job() = "1001";
    });
    add("Vendors B to M by name", [] {
        VendorListFields::printOrder() = "N";
        VendorListFields::vendorSelection() = 1;
        VendorListFields::nameFrom() = "B";
        VendorListFields::nameTo() = "M";
    });
    closeAll({&APL});
    return added;
}

int pagesOf(const std::string& pdf) {
    kits::pdf::Document document;
    return document.read(rt::mapPath(pdf)) == kits::pdf::kOk ? document.pageCount() : 0;
}

}  // namespace

int runVendorListingsDemo(const std::vector<std::string>& commandLine) {
    if (!addFormats()) return 1;
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Vendor List.pdf";
    const char* listings[] = {"phone listing of job 1001", "name listing of the names B to M"};
    for (int row = 1; row <= 2; ++row) {
        std::string script = PrintToPdfLines(kBrowse, pdf);
        script.insert(script.find("press ?Print"), "click ?Browse:1 row " + std::to_string(row) + "\n");
        if (const int code = RunReportPdf("BrowseAPVendorListLimits", script, pdf, listings[row - 1], commandLine))
            return code;
        std::printf("  Vendor List.pdf: %d page(s)\n", pagesOf(pdf));
    }
    return 0;
}

}  // namespace host
