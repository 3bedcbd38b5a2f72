// A clerk limits a saved aging format to a list of vendors and a condition
// on their first user-defined field, in the format's list and condition
// editors, and prints the report with them; the same steps played by the
// scripted user and by a person's hand on the desktop. The PDF's totals, read
// back by pdftotext, count only the listed vendor that meets the condition.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "desktop/desktop.h"
#include "hand_steps.h"
#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/run.h"
#include "offscreen.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

using namespace vlmdesk::hand;

// The clerk's steps: the format changed to a list of two vendors and the
// condition "field 1 is Union", then saved and printed.
std::vector<vlmdesk::HandStep> limitAndPrint() {
    return {window("Posted Invoice Analysis"), click("?Browse:1", 1, 1), press("?Change:2"),
            window("Changing a Posted Invoice Analysis"), press("?APL:SelectedVendors:List"),
            press("?EditVendorList"),
            window("Vendor List"), press("?Insert"),
            window("Adding a Vendor to the List"), type("?Value", "1007"), press("?OK"),
            window("Vendor List"), press("?Insert"),
            window("Adding a Vendor to the List"), type("?Value", "1014"), press("?OK"),
            window("Vendor List"), press("?Close"),
            window("Changing a Posted Invoice Analysis"), press("?VendorUD"),
            window("Vendor User Defined Conditions"), press("?Insert"),
            window("Adding a Vendor Condition"), type("?Field", "1"), type("?Value", "union"), press("?OK"),
            window("Vendor User Defined Conditions"), press("?Close"),
            window("Changing a Posted Invoice Analysis"), press("?SaveAndPrint"),
            window(" Report"), window("Generating PDF"),  // the progress window: "Printing" or "Generating"
            window("Changing a Posted Invoice Analysis"), press("?OK"),
            window("Posted Invoice Analysis"), press("?Close")};
}

class FormatListsOnTheDesktop : public ::testing::Test {
protected:
    // Three vendors with open invoices: 1007 (a union shop) 1,000.00, 1014
    // (open shop) 250.00 and 1021 (a union shop, not listed) 75.00; and one
    // standard aging format of every vendor.
    void SetUp() override {
        vlmdesk::offscreenApplication();
        ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
        host::seedDemoLedger();
        host::seedDemoVendors();
        ASSERT_TRUE(host::openAll({&APV}));
        const std::vector<std::pair<std::uint32_t, const char*>> shops{
            {1007, "Union"}, {1014, "Open Shop"}, {1021, "UNION"}};
        for (const auto& [vendor, shop] : shops) {
            APV.CLEAR();
            APV.VendorID = vendor;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0) << vendor;
            APV.UD1 = shop;
            ASSERT_EQ(APV.PUT(), 0);
        }
        host::closeAll({&APV});
        const rt::Date today = rt::TODAY();
        auto invoice = [today](std::uint32_t vendor, const char* number, const char* amount) {
            return books::Invoice{.vendor = vendor, .number = number, .date = today - 10, .due = today + 20,
                                  .amount = amount, .description = "Site materials",
                                  .lines = {{.amount = amount, .account = "5900"}}};
        };
        books::postInvoices(71, {invoice(1007, "U-100", "1000.00"), invoice(1014, "O-200", "250.00"),
                                 invoice(1021, "U-300", "75.00")});
        ASSERT_TRUE(host::openAll({&APL}));
        APL.CLEAR();
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = "Union suppliers";
        APL.ReportFormat = "St";
        APL.PayStatusOpen = APL.PayStatusReady = 1;
        APL.InvoicePrintOrder = "P";
        APL.CostCodeTo = "A";
        APL.Orientation = "P";
        ASSERT_EQ(APL.ADD(), 0);
        host::closeAll({&APL});
        UNIVERSALREPORT = 1;  // the standard report writes its PDF without a dialog
    }
    void TearDown() override {
        UNIVERSALREPORT = 0;
        host::signOff();
    }

    // The report's text as pdftotext reads it.
    std::string printed() const {
        const vlmtest::ToolRun run = vlmtest::runTool({"pdftotext", "-layout", dir_.file("Aging Report.pdf"), "-"});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }

    // The amount printed after `label` in `text`, its digit groups joined
    // (pdftotext reads a group's separator as a blank or a comma).
    static std::string amountAfter(const std::string& text, const std::string& label) {
        std::size_t at = text.find(label);
        if (at == std::string::npos) return "<no " + label + ">";
        at = text.find_first_not_of(' ', at + label.size());
        std::string amount;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            const bool digitNext = at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1]));
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')
                amount += c;
            else if (!((c == ' ' || c == ',') && digitNext && !amount.empty()))
                break;
        }
        return amount;
    }

    // The rows of the format's lists, as "list number text".
    static std::vector<std::string> lists() {
        std::vector<std::string> rows;
        if (!host::openAll({&LL})) return rows;
        LL.SET(LL.key("KEYNUMERIC"));
        while (LL.NEXT() == 0)
            rows.push_back(rt::CLIP(LL.LimitType.str()) + " " + std::to_string(LL.NumericValue) + " " +
                           rt::CLIP(LL.StringValue.str()));
        host::closeAll({&LL});
        return rows;
    }

    void expectPrintedWithTheLists() const {
        EXPECT_EQ(lists(), (std::vector<std::string>{"APVendorUD 1 union", "VendorID 1007 ", "VendorID 1014 "}));
        const std::string text = printed();
        EXPECT_NE(text.find("U-100"), std::string::npos) << text;
        EXPECT_EQ(text.find("O-200"), std::string::npos) << "a listed vendor outside the condition\n" << text;
        EXPECT_EQ(text.find("U-300"), std::string::npos) << "a vendor not listed\n" << text;
        EXPECT_NE(text.find("Vendors: 1007, 1014"), std::string::npos) << text;
        EXPECT_NE(text.find("Vendor Conditions: UD1 = union"), std::string::npos) << text;
        // The report's grand totals: its last aging analysis.
        const std::size_t grand = text.rfind("AGING ANALYSIS");
        ASSERT_NE(grand, std::string::npos) << text;
        const std::string block = text.substr(grand);
        EXPECT_NE(block.find("Grand Totals this Report:"), std::string::npos) << block;
        EXPECT_EQ(amountAfter(block, "Gross Due:"), "1000.00") << block;
        EXPECT_EQ(amountAfter(block, "Open Invoices:"), "1000.00") << block;
        EXPECT_EQ(amountAfter(block, "Net Due:"), "1000.00") << block;
    }

    vlmtest::TempDir dir_;
};

TEST_F(FormatListsOnTheDesktop, TheScriptedUserLimitsTheFormatAndPrintsIt) {
    host::Script script;
    vlmdesk::addSteps(script.user, limitAndPrint());
    ASSERT_EQ(host::runUnder(*host::findProcedure("BrowseAPAgingLimits"), script, {"vlmhost"}), 0);
    expectPrintedWithTheLists();
}

TEST_F(FormatListsOnTheDesktop, AClerksHandLimitsTheFormatAndPrintsIt) {
    desktop::DesktopPort port;
    vlmdesk::HandPlayer hand(port, limitAndPrint());
    host::Script none;
    ASSERT_EQ(host::runUnder(*host::findProcedure("BrowseAPAgingLimits"), none, {"vlmhost"}, &hand), 0);
    ASSERT_EQ(hand.left(), "");
    expectPrintedWithTheLists();
}

}  // namespace
