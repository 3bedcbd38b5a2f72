#include "host/demo_vendor_listings.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendorlists/vendor_list_fm.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace host {

namespace {

using vlmap::vendorlists::VendorListFields;

constexpr const char* kBrowse = "Vendor Listings";

// The shipped user-designed vendor list: each vendor with its phone and
// inventory items, grouped by vendor, in name order.
constexpr const char* kVendorLayout = R"(VLMFORM 1
; The demo company's vendor list.
TYPE "PrintVendorListFM"
NAME "Demo vendor list"
ORDER "+APV:VendorName"
BAND PAGEHEADER HEIGHT 500
  FIELD 0 0 5000 250 "CompanyName" SIZE 14 STYLE BOLD
  LABEL 0 260 5000 200 "Vendors and their items"
BAND GROUPHEADER HEIGHT 220 BREAK "APV:VendorID"
  FIELD 0 0 700 200 "APV:VendorID" PICTURE "@n_6"
  FIELD 800 0 3500 200 "APV:VendorName" STYLE BOLD
  FIELD 4400 0 2000 200 "APV:Phone"
BAND DETAIL HEIGHT 200
  FIELD 800 0 2000 200 "INV:ItemID"
  FIELD 2900 0 2000 200 "INV:Catalog"
)";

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
    add("Detail, landscape, with user fields", [] {
        VendorListFields::reportFormat() = "De";
        APL.Orientation = "L";
        VendorListFields::userDefinedFields() = 1;
    });
    add("Mailing labels 5160", [] {
        VendorListFields::reportFormat() = "Ma";
        VendorListFields::labelStock() = "5160";
        VendorListFields::mailingListOnly() = 1;
    });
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

// Every other vendor on the mailing list; user-defined values; workers'
// comp expired on every third, expiring within 30 days on the next; the
// first vendor with a further expiration and a remit-to address.
bool markVendors() {
    if (!openAll({&APV, &EXP, &ARS})) return false;
    const rt::Date today = rt::TODAY();
    int i = 0;
    APV.CLEAR();
    const rt::KeyRef key = APV.key("KEYVENDORID");
    APV.SET(key, key);
    std::vector<std::uint32_t> vendors;
    while (APV.NEXT() == 0) vendors.push_back(APV.VendorID);
    for (std::uint32_t vendor : vendors) {
        APV.VendorID = vendor;
        if (APV.GET(key) != 0) continue;
        APV.MailingList = i % 2 == 0;
        APV.UD1 = "Local " + std::to_string(100 + i);
        APV.UD2 = i % 2 ? "Yes" : "No";
        APV.WCompFile = 1;
        APV.WCompCarrier = "Harbor Mutual";
        APV.WCompExpire = i % 3 == 0 ? today - 5 : i % 3 == 1 ? today + 20 : today + 200;
        APV.PUT();
        if (i++ > 0) continue;
        EXP.CLEAR();
        EXP.VendorID = vendor;
        EXP.Document = "Performance bond";
        EXP.Carrier = "Harbor Mutual";
        EXP.ExpireDate = today + 90;
        EXP.Certificate = 1;
        EXP.ADD();
        ARS.CLEAR();
        ARS.VendorID = vendor;
        ARS.Name = "Remittance Office";
        ARS.Address1 = "PO Box 400";
        ARS.City = "Reno";
        ARS.State = "NV";
        ARS.Zip = "89501";
        ARS.ADD();
    }
    closeAll({&APV, &EXP, &ARS});
    return true;
}

}  // namespace

int runVendorListingsDemo(const std::vector<std::string>& commandLine) {
    if (!markVendors() || !addFormats()) return 1;
    const std::string folder = rt::CLIP(DATAPATH().str());
    struct Print {
        const char* what;
        const char* file;
    };
    // In the browse's title order; each listing is a report of its own, and
    // so a PDF of its own (writing over another's would ask first).
    const Print prints[] = {{"detail listing in landscape with the user-defined fields", "Vendor Detail List.pdf"},
                            {"phone listing of job 1001", "Vendor Phone List.pdf"},
                            {"5160 labels of the mailing-list vendors", "Vendor Labels.pdf"},
                            {"name listing of the names B to M", "Vendor Name List.pdf"}};
    for (int row = 1; row <= 4; ++row) {
        const Print& print = prints[row - 1];
        const std::string pdf = folder + "/" + print.file;
        std::string script = PrintToPdfLines(kBrowse, pdf);
        script.insert(script.find("press ?Print"), "click ?Browse:1 row " + std::to_string(row) + "\n");
        if (const int code = RunReportPdf("BrowseAPVendorListLimits", script, pdf, print.what, commandLine))
            return code;
        std::printf("  %s: %d page(s)\n", print.file, PdfPages(pdf));
    }
    return RunLayoutToSpool("VendorList.vlmform", kVendorLayout, PrintVendorListFM, "PrintVendorListFM",
                            "user-designed vendor list", commandLine);
}

}  // namespace host
