// The pay type's controls and prompts, and the account that pays a prepaid
// invoice.

#include "vlmap/invoices/pay_type.h"

#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"

namespace invoicetest {
namespace {

const rt::WindowDecl kPayTypeWindow = [] {
    using enum rt::ControlKind;
    std::vector<rt::ControlDecl> controls;
    for (const char* use : {"?DueDatePrompt", "?CheckNoPrompt", "?AccountPrompt", "?PaidDatePrompt"})
        controls.push_back({.kind = Prompt, .use = use, .text = "prompt"});
    for (const char* use : {"?APIB:DueDate", "?APIB:PaidDate", "?APIB:CheckNo", "?APIB:CheckingAccount",
                            "?LOC:ACCOUNTDESC", "?JobName", "?APIB:HoldReason"})
        controls.push_back({.kind = Entry, .use = use});
    for (const char* use : {"?DueDateCalendar", "?PaidDateCalendar", "?PrintCheck", "?AccountLookup"})
        controls.push_back({.kind = Button, .use = use});
    controls.push_back({.kind = Check, .use = "?APIB:HoldPayment"});
    return rt::WindowDecl{.title = "Pay type", .controls = controls};
}();

// The controls shown, in window order.
std::vector<std::string> shownControls(rt::Window& w) {
    std::vector<std::string> shown;
    for (int c = 1; c <= w.lastControl(); ++c)
        if (!w.control(c).hidden) shown.push_back(w.control(c).useName());
    return shown;
}

class PayType : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        for (auto [account, description, type] : {std::tuple{"1000", "Operating Checking", "A"},
                                                   std::tuple{"2100", "Visa Card", "V"},
                                                   std::tuple{"2150", "Amex Card", "V"}})
            add(GLM, [&] {
                GLM.Account = account;
                GLM.Description = description;
                GLM.AccountType = type;
            });
        ASSERT_EQ(Access.GLMASTER.Open(), cl::Level::Benign);
    }
    void TearDown() override {
        Access.GLMASTER.Close();
        InvoiceTest::TearDown();
    }
};

TEST_F(PayType, EachPayTypeShowsItsControlsAndPrompts) {
    struct Case {
        uint8_t prePaid, hold;
        bool mayPrint;
        std::vector<std::string> shown;
        const char *checkNoPrompt, *accountPrompt, *description;
    };
    const Case cases[] = {
        {0, 0, true, {"?DueDatePrompt", "?APIB:DueDate", "?JobName", "?DueDateCalendar", "?APIB:HoldPayment"},
         "prompt", "prompt", ""},
        {0, 1, true,
         {"?DueDatePrompt", "?APIB:DueDate", "?JobName", "?APIB:HoldReason", "?DueDateCalendar", "?APIB:HoldPayment"},
         "prompt", "prompt", ""},
        {1, 1, true,
         {"?CheckNoPrompt", "?AccountPrompt", "?PaidDatePrompt", "?APIB:PaidDate", "?APIB:CheckNo",
          "?APIB:CheckingAccount", "?LOC:ACCOUNTDESC", "?PaidDateCalendar", "?PrintCheck", "?AccountLookup"},
         "Check No.", "Checking Acct", "Operating Checking"},
        {1, 0, false,  // a user who may not print checks never sees the button
         {"?CheckNoPrompt", "?AccountPrompt", "?PaidDatePrompt", "?APIB:PaidDate", "?APIB:CheckNo",
          "?APIB:CheckingAccount", "?LOC:ACCOUNTDESC", "?PaidDateCalendar", "?AccountLookup"},
         "Check No.", "Checking Acct", "Operating Checking"},
        {2, 0, true,
         {"?CheckNoPrompt", "?AccountPrompt", "?PaidDatePrompt", "?APIB:PaidDate", "?APIB:CheckNo",
          "?APIB:CheckingAccount", "?LOC:ACCOUNTDESC", "?PaidDateCalendar", "?AccountLookup"},
         "Pay Type", "Card Acct", "Operating Checking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prePaid) + " hold " + std::to_string(c.hold) + (c.mayPrint ? "" : " no right"));
        rt::Window w(kPayTypeWindow);
        APINVBRecord inv;
        inv.PrePaid = c.prePaid;
        inv.HoldPayment = c.hold;
        inv.CheckingAccount = "1000";
        rt::Text<30> description;
        vlmap::SetPayTypePrompts(w, inv, c.mayPrint, description);
        EXPECT_EQ(shownControls(w), c.shown);
        EXPECT_EQ(w.control("?CheckNoPrompt").text, c.checkNoPrompt);
        EXPECT_EQ(w.control("?AccountPrompt").text, c.accountPrompt);
        EXPECT_EQ(description.str(), c.description);
    }
}

TEST_F(PayType, TheAccountDescriptionIsBlankForAnAccountNotInTheChart) {
    EXPECT_EQ(vlmap::ShowAccountDescription("2100"), "Visa Card");
    EXPECT_EQ(vlmap::ShowAccountDescription("9999"), "");
    EXPECT_EQ(vlmap::ShowAccountDescription(""), "");
}

TEST_F(PayType, ThePayAccountComesFromTheBatchTheVendorOrTheChart) {
    struct Case {
        const char* name;
        uint8_t prePaid;
        const char *account, *checkNo;
        rt::Date paid;
        const char *batchChecking, *batchCard, *vendorCard;
        const char *wantAccount, *wantCheckNo;
        rt::Date wantPaid;
        const char* wantDesc;
    };
    const rt::Date invoiceDate = rt::DATE(5, 4, 2026), paid = rt::DATE(5, 6, 2026);
    const Case cases[] = {
        {"open clears", 0, "1000", "1234", paid, "", "", "", "", "", 0, "(unchanged)"},
        {"hand check from the batch", 1, "", "", 0, "1000", "", "", "1000", "", invoiceDate, "Operating Checking"},
        {"hand check from the company", 1, "", "", 0, "", "", "", "1010", "", invoiceDate, ""},
        {"hand check after a card", 1, "2100", "Card", paid, "1000", "", "", "1000", "", paid, "Operating Checking"},
        {"hand check keeps its account", 1, "1020", "77", paid, "1000", "", "", "1020", "77", paid, "(unchanged)"},
        {"card from the batch", 2, "1000", "", 0, "", "2150", "2100", "2150", "Card", invoiceDate, "Amex Card"},
        {"card from the vendor", 2, "", "", 0, "", "", "2100", "2100", "Card", invoiceDate, "Visa Card"},
        {"card: the first in the chart", 2, "", "", 0, "", "", "", "2100", "Card", invoiceDate, "Visa Card"},
        {"card keeps a card account", 2, "2150", "", paid, "", "2100", "", "2150", "Card", paid, "Amex Card"},
        {"card already", 2, "1000", "Card", 0, "", "2100", "", "1000", "Card", invoiceDate, "(unchanged)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APINVBRecord inv;
        inv.PrePaid = c.prePaid;
        inv.CheckingAccount = c.account;
        inv.CheckNo = c.checkNo;
        inv.PaidDate = c.paid;
        inv.InvoiceDate = invoiceDate;
        APBATCHRecord batch;
        batch.CheckingAccount = c.batchChecking;
        batch.CreditCardAccount = c.batchCard;
        APVENDORRecord vendor;
        vendor.DefaultCreditCard = c.vendorCard;
        rt::Text<30> description = "(unchanged)";
        vlmap::DefaultPayAccount(inv, batch, vendor, {.checking = "1010"}, description);
        EXPECT_EQ(inv.CheckingAccount.str(), c.wantAccount);
        EXPECT_EQ(inv.CheckNo.str(), c.wantCheckNo);
        EXPECT_EQ(inv.PaidDate, c.wantPaid);
        EXPECT_EQ(description.str(), c.wantDesc);
    }
}

// Without a card account in the chart a card payment keeps the account it
// has, for the user to correct, rather than losing it.
TEST_F(PayType, ACardWithoutACardAccountInTheChartKeepsItsAccount) {
    for (const char* card : {"2100", "2150"}) {  // the chart is open through its manager
        GLM.Account = card;
        ASSERT_EQ(GLM.GET(GLM.key("KEYACCOUNT")), 0);
        GLM.AccountType = "L";
        ASSERT_EQ(GLM.PUT(), 0);
    }
    APINVBRecord inv;
    inv.PrePaid = 2;
    inv.CheckingAccount = "1000";
    rt::Text<30> description;
    vlmap::DefaultPayAccount(inv, APBATCHRecord{}, APVENDORRecord{}, {.checking = "1010"}, description);
    EXPECT_EQ(inv.CheckingAccount.str(), "1000");
    EXPECT_EQ(inv.CheckNo.str(), "Card");
}

}  // namespace
}  // namespace invoicetest
