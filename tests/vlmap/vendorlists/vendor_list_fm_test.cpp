// The user-designed vendor list: its dictionary, the run over the vendors
// with their outer-joined rows, and the refusals: another report's layout, a
// layout that does not parse, one outside the form folders, a name too
// long, and a failing "=" filter.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kits/formmaker/runtime_report.h"
#include "runtime/report/page_dump.h"
#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "support/folder_files.h"
#include "support/opened_files.h"
#include "vendor_lists_fixture.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/formmaker/services.h"
#include "vlmap/vendorlists/vendor_list_fm.h"

namespace {

namespace fs = std::filesystem;

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(VendorListFMDictionary, NodesInOrderWithTheirCaptionsAndPictures) {
    const std::string text = vlmap::vendorlists::VendorListDictionary().text();
    // 5,482 characters as the designer's own dictionary reads; ours is
    // written from the same field list.
    EXPECT_EQ(text.size(), 5482u);
    const std::size_t nodes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) / 5;
    // The three groups and the company name, seven files, 88 vendor fields
    // and 54 of the joined files.
    EXPECT_EQ(nodes, 4u + 7u + 88u + 54u);
    EXPECT_TRUE(text.starts_with("@ProcessedFiles|1|0|PrintVendorListFM||'APVendor'|2|-1|APVendor||"
                                 "Vendor ID|5|2|APV:VendorID|@n6_|Vendor Name|5|2|APV:VendorName|@s50|"));
    EXPECT_TRUE(text.ends_with("|@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"));
    std::size_t last = 0;
    for (const char* node : {"'INVendor'|4|-2|INVendor||", "'Phone'|4|-2|Phone||", "'Expire'|4|-2|Expire||",
                             "'Contact'|4|-2|Contact||", "'ARShipTo'|4|-2|ARShipTo||", "'Notes'|4|-2|Notes||"}) {
        const std::size_t at = text.find(node);
        ASSERT_NE(at, std::string::npos) << node;
        EXPECT_GT(at, last) << node;
        last = at;
    }
    for (const char* sample :
         {"|DBAN ame|5|2|APV:DBAName|@s30|", "|WC omp File|5|2|APV:WCompFile|@n3|",
          "|WC omp Policy|5|2|APV:WCompPolicy|@s20|WC omp Surcharge|5|2|APV:WCompSurcharge|@n5.2|",
          "|Liab Expire|5|2|APV:LiabExpire|@d1|Liab Surcharge|5|2|APV:LiabSurcharge|@n5.2|",
          "|Address 2|5|2|APV:Address2|@s50|", "|Web Site|5|2|APV:WebSite|@s40|",
          "|Vendor is an individual Doing Business As a company name|5|2|APV:DBA|@n3|",
          "|User Defined Field 10|5|2|APV:UD10|@s40|", "|EFTB ank Name|5|2|APV:EFTBankName|@s40|",
          "|0=No Preference\r\n1=Trade Invoices\r\n2=Subcontract Invoices|5|2|APV:DefaultInvoiceType|@n3|",
          "|Exempt From WC|5|2|APV:ExemptFromWC|@n3|'INVendor'|",
          "|Selling Units / Order Units|5|3|INV:ConversionFactor|@n6.2|", "|Price|5|3|INV:Price|@n-38.15|",
          "|Vendor ID|5|3|PHO:VendorID|@n_5|", "|Expiration ID|5|3|EXP:ExpireID|@n_6|",
          "|Percentage to be surcharged if insurance is expired|5|3|EXP:Surcharge|@n-6.2|",
          "|EMail|5|3|CON:EMail|@s60|", "|EFTR outing|5|3|ARS:EFTRouting|@s10|",
          "|User ID|5|3|NOTE:UserID|@s3|@Others|"})
        EXPECT_NE(text.find(sample), std::string::npos) << sample;
}

class VendorListFM : public vendorliststest::VendorListsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&APV, &INV, &PHO, &EXP, &CON, &ARS, &NOTE}));
        // The files the vendor's relations open besides.
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&PRDD, &APH, &POM, &POD, &API, &APIB, &APD, &APDB, &APDPB,
                                                      &APDP, &APIP, &APB, &JCH, &JCC}));
        forms = dir.file("Forms");
        fs::create_directories(forms);
        add({.id = 1, .name = "Able Supply"});
        add({.id = 2, .name = "Baker Rentals"});
        vlmtest::OpenedFiles files{&INV};
        for (const char* item : {"ITEM-A", "ITEM-B"}) {
            INV.CLEAR();
            INV.ItemID = item;
            INV.VendorID = 1;
            ASSERT_EQ(INV.ADD(), 0) << rt::ERROR();
        }
        COMPANYNAME = "Harbour Builders";
        FRB::DESKTOPTHREAD = 0;
    }
    void TearDown() override {
        FRB::REPORTEDITACTION = 0;
        VendorListsTest::TearDown();
    }

    std::string layout(const std::string& name, const std::string& text) {
        const std::string path = (fs::path(forms) / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string vendorLayout(const std::string& header = "") {
        return "VLMFORM 1\nTYPE \"PrintVendorListFM\"\nNAME \"Vendors\"\n" + header +
               "BAND DETAIL HEIGHT 200\n  FIELD 0 0 6000 200 \"'Row ' & APV:VendorName & ' / ' & INV:ItemID & ' @ ' & "
               "CompanyName\"\n";
    }
    static void run(const std::string& path) {
        EXPECT_TRUE(vlmap::formmaker::startFormMaker(path, PrintVendorListFM));
    }

    std::string forms;
};

// A vendor without inventory rows prints once, with the item blank; one
// with two prints once for each; the company name is bound beside the files.
TEST_F(VendorListFM, EachVendorPrintsWithItsJoinedRowsOrOnceAlone) {
    const std::string path = layout("VendorList.vlmform", vendorLayout());
    std::string page;
    user.window("Print Preview")
        .inspect([&page](rt::Window& w) { page = rt::dumpPageFile(w.control("?Page").text); })
        .press("?Print")
        .answerPrinter(true);
    run(path);
    EXPECT_EQ(countOf(page, "Row "), 3u);
    EXPECT_EQ(countOf(page, "Row Able Supply / ITEM-A @ Harbour Builders"), 1u);
    EXPECT_EQ(countOf(page, "Row Able Supply / ITEM-B @ Harbour Builders"), 1u);
    EXPECT_EQ(countOf(page, "Row Baker Rentals /  @ Harbour Builders"), 1u);
    EXPECT_EQ(FRB::REPORTEDITACTION.load(), 0);
    // The printed copy, spooled as a PDF, as pdftotext reads it.
    const auto spooled = vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf");
    ASSERT_EQ(spooled.size(), 1u);
    const std::string printed = pdftest::pageText(spooled.front(), 1);
    EXPECT_EQ(countOf(printed, "Row "), 3u);
    EXPECT_EQ(countOf(printed, "Row Able Supply / ITEM-A @ Harbour Builders"), 1u);
    EXPECT_EQ(countOf(printed, "Row Baker Rentals / @ Harbour Builders"), 1u) << printed;
}

// Refused before anything prints: another report's layout (the type
// message), a layout that does not parse (its file and line), one outside
// the form folders, and a name longer than the designer keeps; a "=" filter
// that fails is told and no row passes.
TEST_F(VendorListFM, RefusalsPrintNothing) {
    const std::string other =
        layout("aging.vlmform", "VLMFORM 1\nTYPE \"PrintAPAgingFM\"\nNAME \"Aging\"\nBAND DETAIL HEIGHT 200\n");
    user.answer(1, "Different report type");
    run(other);
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().text, other + " File contain report of type \"PrintAPAgingFM\". Required report "
                                                   "type: \"PrintVendorListFM\"!");
    EXPECT_EQ(GLOBALRESPONSE, 2);

    const std::string broken = layout("broken.vlmform", vendorLayout() + "  FIELD oops\n");
    user.answer(1, "broken.vlmform");
    run(broken);
    EXPECT_NE(user.messages().back().text.find("broken.vlmform, line 6:"), std::string::npos) << user.messages().back().text;
    EXPECT_EQ(GLOBALRESPONSE, 2);

    const fs::path outside = fs::path(dir.file("elsewhere")) / "VendorList.vlmform";
    fs::create_directories(outside.parent_path());
    std::ofstream(outside, std::ios::binary) << vendorLayout();
    user.answer(1, "not inside the allowed form folders");  // named to the report, past the start's own check
    FRB::REPORTSEARCHPATH = outside.parent_path().string();
    FRB::REPORTFILENAME = outside.filename().string();
    GLOBALRESPONSE = 1;
    PrintVendorListFM();
    EXPECT_EQ(GLOBALRESPONSE, 2);

    user.answer(1, "longer than 144 characters");
    FRB::REPORTSEARCHPATH = forms + "/" + std::string(100, 'f') + "/";
    FRB::REPORTFILENAME = std::string(60, 'n');
    PrintVendorListFM();
    EXPECT_EQ(GLOBALRESPONSE, 2);

    const std::string failing = layout("failing.vlmform", vendorLayout("FILTER \"=1 / 0\"\n"));
    user.answer(1, ":|=1 / 0").answer(1, "No records found!");
    run(failing);
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

}  // namespace
