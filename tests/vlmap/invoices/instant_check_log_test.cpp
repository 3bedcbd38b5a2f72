// The posting-log line of an instant check, read back from the file.

#include "vlmap/invoices/instant_check_log.h"

#include "invoice_fixture.h"
#include "runtime/picture.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

namespace invoicetest {
namespace {

class InstantCheckLog : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        books::vendor({.id = 42, .name = "Cole Steel"});
        books::vendor({.id = 77, .name = "First Bank"});
        setCompany([] {
            SYS.PostLogAmount = rt::Decimal::fromText("1.25");
            SYS.PostLogDate = rt::DATE(1, 31, 2026);
        });
        add(CTRL, [] { CTRL.PostLogText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; });
        add(NET, [] { NET.UserID = "ABC"; });
        inv.ApprovedAmount = rt::Decimal::fromText("1234.50");
        inv.CheckNo = "5012";
        inv.PaidDate = rt::DATE(5, 4, 2026);
        inv.CheckingAccount = "1000";
        vendor.VendorID = 42;
        vendor.VendorName = "Cole Steel";
    }
    APINVBRecord inv;
    APVENDORRecord vendor;
};

TEST_F(InstantCheckLog, TheLineNamesAmountPayeeCheckDateAccountAndInvoice) {
    const std::string date = rt::FORMAT(static_cast<long long>(inv.PaidDate), "@d1");
    struct Case {
        const char *invoiceNo, *description;
        uint32_t coPayee;
        std::string text;
    };
    const std::string head = "InstantCheck(AP)  Amt: $1,234.50  Payee: (42)Cole Steel";
    const std::string tail = "  Check#: 5012  Date: " + date + "  Account: 1000";
    const Case cases[] = {
        {"", "", 0, head + tail},
        {"INV-9", "Rebar", 0, head + tail + "  Inv #: INV-9  Inv Desc: Rebar"},
        {"", "Rebar", 77, head + " AND (77)First Bank" + tail + "  Inv Desc: Rebar"},
        {"INV-9", "", 99, head + tail + "  Inv #: INV-9"},  // a co-payee that does not exist is left out
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        inv.InvoiceNo = c.invoiceNo;
        inv.Description = c.description;
        vlmap::LogInstantCheck(inv, vendor, c.coPayee, vlmap::kTradeFormTexts.instantCheck);
        expected.push_back(c.text);
    }
    EXPECT_EQ(postLogTexts(), expected);

    ASSERT_EQ(PLOG.OPEN(), 0);
    PLOG.SET();
    ASSERT_EQ(PLOG.NEXT(), 0);
    EXPECT_EQ(PLOG.Kind, "C");
    EXPECT_EQ(PLOG.UserID, "TST");
    EXPECT_EQ(PLOG.Date, rt::TODAY());
    EXPECT_EQ(PLOG.Users, 1);  // the users signed on
    EXPECT_EQ(PLOG.Number, 0);
    EXPECT_EQ(PLOG.Amount.value(), rt::Decimal::fromText("1.25"));
    EXPECT_EQ(PLOG.ControlText, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(PLOG.CompanyDate, rt::DATE(1, 31, 2026));
    PLOG.CLOSE();
}

}  // namespace
}  // namespace invoicetest
