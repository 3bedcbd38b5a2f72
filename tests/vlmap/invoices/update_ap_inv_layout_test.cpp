// The trade invoice form's tax layout by the company's GST setting and
// country, and the commands that hand the invoice's vendor or lists to the
// suite: the envelope, and each list's "Send List Contents To...", whose
// file is read back.

#include "vlmap/invoices/update_ap_inv.h"

#include <string>
#include <vector>

#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "trade_form_fixture.h"

namespace invoicetest {
namespace {

TEST_F(TradeForm, TheTaxControlsFollowTheGSTSettingAndTheCountry) {
    struct Case {
        const char* name;
        double gst;
        const char* country;
        bool gstShown;
        int totalsLower;  // how far the totals group moves down
        bool canadianLines;
    };
    // The cases with GST come first: they show the totals group where it
    // was designed, the place the case without GST is measured from.
    const Case cases[] = {
        {"GST", 5, "", true, 0, false},
        {"GST in Canada", 5, "Canada", true, 0, true},
        {"no GST", 0, "", false, 13, false},
    };
    int designY = 0, designHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCompany([&] {
            SYS.APAccount = "2000";
            SYS.CheckingAccount = "1000";
            SYS.VATaxPercent = c.gst;
        });
        COUNTRY = rt::Text<30>(c.country);
        bool reached = false;
        user.window(kAddingInvoice)
            .inspect([&](rt::Window& w) {
                reached = true;
                for (const char* use : {"?SYS:VATaxPercent", "?APIB:VATaxAmount", "?APIB:PSTAmount",
                                        "?APIB:PSTProvince", "?CalcTax"})
                    EXPECT_EQ(!w.control(use).hidden, c.gstShown) << use;
                EXPECT_EQ(w.control("?APIB:Tax").hidden, c.gstShown);
                if (c.gstShown) {
                    EXPECT_EQ(w.control("?TaxPrompt").text, "PST");
                }
                const rt::Control& totals = w.control("?TotalsGroup");
                EXPECT_FALSE(totals.hidden);
                if (c.totalsLower == 0) {
                    designY = totals.y;
                    designHeight = totals.height();
                }
                EXPECT_EQ(totals.y - designY, c.totalsLower);
                EXPECT_EQ(designHeight - totals.height(), c.totalsLower);
                const rt::ListBox& lines = w.control("?LineList").list();
                EXPECT_EQ(lines.columns[0].width == 210, c.canadianLines);
                EXPECT_EQ(lines.columns[2].width == 0 && lines.columns[3].width == 0, c.canadianLines);
            })
            .close();
        run();
        EXPECT_TRUE(reached);
    }
}

TEST_F(TradeForm, TheEnvelopeAndSendToCommandsHandOverTheInvoicesVendorAndLists) {
    const std::string file = (dir.path() / "list.txt").string();
    struct Case {
        const char* name;
        const char* tab;      // chosen first; nullptr keeps the line items
        const char* command;  // the button
        const char* header;   // the file's first line
        std::size_t rows;
    };
    const Case cases[] = {
        {"line items", nullptr, "?SendTo:2", "Line Item Detail for AP Invoice Number A-1", 1},
        {"notes", "Notes", "?SendTo:3", "Notes for Invoice A-1 from Vendor (42) Cole Steel", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suite::clearCallLog();
        user.window(kAddingInvoice).type("?EnteredVendor", "42").type("?APIB:InvoiceNo", "A-1");
        addLine("5000", "12.50");
        user.window(kAddingInvoice).press("?Envelope");
        if (c.tab) user.choose("?Sheet", c.tab);
        user.press(c.command).answerFile(file).window(kAddingInvoice).close();
        run();
        EXPECT_EQ(suite::lastCall("BROWSEENVELOPE").input("REPORTFILTER"), "APVendor  42");
        EXPECT_EQ(suite::lastCall("SendTo_Window").input("header"), c.header);
        const std::vector<std::string> lines = fileLines(file);
        ASSERT_EQ(lines.size(), c.rows + 1);
        EXPECT_EQ(lines[0], c.header);
        if (c.rows != 0) {
            EXPECT_NE(lines[1].find("12.50"), std::string::npos) << lines[1];
        }
    }
}

}  // namespace
}  // namespace invoicetest
