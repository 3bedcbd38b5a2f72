// The instant check through the scripted user, on a form that has only what
// the command needs: the questions and their wording, every stop, the copies
// printed, the number remembered, the lien waiver and the posting-log line.

#include "vlmap/invoices/instant_check.h"

#include <csignal>
#include <string>
#include <vector>

#include <unistd.h>

#include "../checkrun/check_printing.h"
#include "classlib/requests.h"
#include "prepaid_fixture.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "runtime/store/child_process.h"
#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "support/act_at_message.h"
#include "support/books_audit.h"
#include "support/sign_on.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/payments/payment_values.h"

namespace invoicetest {
namespace {

const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{.title = "Trade Invoice",
                          .procedure = "TradeInvoiceForm",
                          .controls = {
                              {.kind = Entry, .use = "?EnteredVendor"},
                              {.kind = Entry, .use = "?APIB:InvoiceNo"},
                              {.kind = Entry, .use = "?APIB:CheckNo"},
                              {.kind = Entry, .use = "?APIB:CheckingAccount"},
                              {.kind = Button, .use = "?PrintCheck", .text = "Print Check"},
                              {.kind = Button, .use = "?Close", .text = "Close"},
                          }};
}();

// The trade form as far as the instant check needs it: the invoice in the
// APINVB buffer, the total and the purchase-order mode.
class PrintCheckForm : public vlmap::ModuleWindow {
public:
    PrintCheckForm(uint32_t invoice, const char* total, bool poMode, std::function<void(APINVBRecord&)> edit)
        : ModuleWindow(kFormWindow, {.toolbar = false}), invoice_(invoice), total_(rt::Decimal::fromText(total)),
          poMode_(poMode), edit_(std::move(edit)) {
        files.Add(Access.APINVB);
    }
    bool ranToEnd = false;

protected:
    cl::Level SetUp() override {
        APIB.InvoiceID = invoice_;
        EXPECT_EQ(Access.APINVB.TryFetch(APIB.key("KEYINVOICEID")), 0) << rt::ERROR();
        if (edit_) edit_(APIB);
        return cl::Level::Benign;
    }
    std::vector<vlmap::OnAccepted> Accepted() override {
        return {{"?PrintCheck", [this] { ranToEnd = vlmap::PrintInstantCheck({window, vlmap::kTradeFormTexts, total_, poMode_}); }},
                {"?Close", [this] { SetResponse(cl::RequestCompleted); }}};
    }

private:
    uint32_t invoice_;
    rt::Decimal total_;
    bool poMode_;
    std::function<void(APINVBRecord&)> edit_;
};

int calls(std::string_view procedure) {
    int n = 0;
    for (const suite::Call& call : suite::callLog()) n += call.procedure == procedure;
    return n;
}

class InstantCheck : public PrepaidTest {
protected:
    void SetUp() override {
        PrepaidTest::SetUp();
        books::vendor({.id = kVendor, .name = "Cole Steel", .more = [](APVENDORRecord& v) {
            v.CoPayeeRequired = 1;
            v.PrintLienWaiver = 1;
        }});
        books::vendor({.id = 77, .name = "First Bank"});
        add(USR, [] {
            USR.USERID = "TST";
            USR.PrintChecks = 1;
        });
        for (const char* account : {"1000", "1000-00-0001"})
            add(GLM, [&] {
                GLM.Account = account;
                GLM.NextCheckNumber = rt::Decimal(1001);
            });
        setCompany([] { SYS.WarnMissingInvoiceNo = 1; });
        checkruntest::prepareCheckPrinting();
        add(CTRL, [] {});
        add(APB, [] { APB.BatchID = 1; });  // the batch the invoice is entered in
        addInvoice(kInvoice, [](APINVBRecord& inv) { inv.Retention = rt::Decimal::fromText("100.00"); });
        addLine(kInvoice, 1, "1000.00");
        saveInvoice(kInvoice);
        suite::clearCallLog();
        vlmap::InstantCheckCoPayee = 0;
    }

    // Whatever an instant check wrote (payment rows, shares, the invoice's
    // paid fields) adds up, printed or refused.
    void TearDown() override {
        EXPECT_EQ(vlmtest::auditBooks(dir.file("company.db")), "");
        PrepaidTest::TearDown();
    }

    // Presses Print Check on the form with `script` played meanwhile, then
    // closes the form; answers whether the command ran to its end.
    bool printCheck(const std::function<void()>& script, const char* total = "1000.00", bool poMode = false,
                    std::function<void(APINVBRecord&)> edit = {}) {
        PrintCheckForm form(kInvoice, total, poMode, std::move(edit));
        user.window("TradeInvoiceForm").press("?PrintCheck");
        script();
        user.window("TradeInvoiceForm").inspect([&](rt::Window& w) { focused = w.control(w.focus()).useName(); })
            .press("?Close");
        form.Run();
        expectPaymentFilesSound();
        return form.ranToEnd;
    }

    // The answers of a printing that goes through: print, no co-payee, one
    // copy, the paper swaps; what follows is the caller's.
    void printOneCopy() {
        user.answer(2, "Print Check?").answer(1, "Add Co-Payee?").answer(1, "Indicate Number of Copies");
        paperSwaps();
    }
    void paperSwaps(int copies = 1) {
        user.window("SwapPaperWindowAP").press("?Continue");
        for (int copy = 1; copy <= copies; ++copy) checkruntest::printedPass(user);
        user.window("SwapPaperWindowAP").press("?Continue");
    }

    static std::vector<APLIENRecord> waivers() {
        std::vector<APLIENRecord> rows;
        EXPECT_EQ(APLW.OPEN(), 0);
        APLW.SET();
        while (APLW.NEXT() == 0) rows.push_back(APLW.record());
        APLW.CLOSE();
        return rows;
    }
    // The account's next check number, as it stands, set to `reset` after.
    static std::string nextCheckNumber(const char* account, long reset = 1001) {
        EXPECT_EQ(GLM.OPEN(), 0);
        GLM.Account = account;
        EXPECT_EQ(GLM.GET(GLM.key("KEYACCOUNT")), 0);
        const std::string next = GLM.NextCheckNumber.value().toText();
        GLM.NextCheckNumber = rt::Decimal(reset);
        EXPECT_EQ(GLM.PUT(), 0);
        GLM.CLOSE();
        return next;
    }
    static void clearWaivers() {
        ASSERT_EQ(APLW.OPEN(), 0);
        ASSERT_EQ(APLW.EMPTY(), 0);
        APLW.CLOSE();
    }

    std::string focused;
    checkruntest::CheckPrintBuilder builder;
};

TEST_F(InstantCheck, TheQuestionSaysHowOftenTheCheckWasPrinted) {
    struct Case {
        uint8_t printed;
        const char *title, *text;
    };
    const Case cases[] = {
        {0, "Print Check?",
         "This will print a check in the amount shown at|the bottom of the screen.  Before printing the|check, make "
         "sure all information on the screen|is correct.||Are you sure you wish to print the check now?"},
        {1, "Re-Print Check?",
         "This check has already been generated once.|If you choose to reprint this check, be sure to |void the "
         "existing check.||Are you sure you wish to reprint the check?"},
        {2, "Re-Print Check?", "This check has already been generated twice.|"},
        {3, "Re-Print Check?", "This check has already been generated 3 times.|"},
        {11, "Re-Print Check?", "This check has already been generated 11 times.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_FALSE(printCheck([&] { user.answer(1, c.title); }, "1000.00", false,
                                [&](APINVBRecord& inv) { inv.CheckPrintCount = c.printed; }));
        const rt::MessageBox& box = user.messages().back();
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.text.substr(0, std::string(c.text).size()), c.text);
        EXPECT_EQ(box.icon, rt::Icon::Question);
        EXPECT_EQ(box.buttons, "&No|&Yes");
        // "No" prints nothing and leaves the count.
        EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);
        EXPECT_EQ(calls("PrintAPChecks"), 0);
    }
}

TEST_F(InstantCheck, EachMissingPieceStopsBeforeAnythingIsPrinted) {
    struct Case {
        const char* name;
        std::function<void(APINVBRecord&)> edit;
        const char *total, *focus, *message;  // the message's title, or the control focused silently
        bool poMode = false;
        int button = 1;
    };
    const Case cases[] = {
        {"no vendor", [](APINVBRecord& inv) { inv.VendorID = 0; }, "1000.00", "?EnteredVendor", ""},
        {"no invoice number, the user enters one", [](APINVBRecord& inv) { inv.InvoiceNo = ""; }, "1000.00",
         "?APIB:InvoiceNo", "Missing Invoice Number"},
        {"no check number", [](APINVBRecord& inv) { inv.CheckNo = ""; }, "1000.00", "?APIB:CheckNo", ""},
        {"no checking account", [](APINVBRecord& inv) { inv.CheckingAccount = ""; }, "1000.00",
         "?APIB:CheckingAccount", ""},
        {"a vendor that is gone", [](APINVBRecord& inv) { inv.VendorID = 43; }, "1000.00", "?EnteredVendor",
         "Print Check?", false, 2},
        {"no lines", [](APINVBRecord& inv) { inv.InvoiceID = 0; }, "1000.00", "?PrintCheck",
         "No Line Items Entered"},
        {"a zero total", {}, "0.00", "?PrintCheck", "No Amount Entered"},
        {"lines to come from the purchase order, the user says no", [](APINVBRecord& inv) { inv.InvoiceID = 0; },
         "1000.00", "?PrintCheck", "Print Check?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t shown = user.messages().size();
        EXPECT_FALSE(printCheck(
            [&] {
                if (*c.message) user.answer(c.button, c.message);
            },
            c.total, c.poMode, c.edit));
        EXPECT_EQ(focused, c.focus);
        EXPECT_EQ(user.messages().size(), shown + (*c.message ? 1 : 0));
        EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);
        EXPECT_EQ(calls("PrintAPChecks"), 0);
    }
}

TEST_F(InstantCheck, OnlyAUserWithTheRightPrintsWhateverTheFormShows) {
    ASSERT_EQ(USR.OPEN(), 0);
    USR.USERID = "TST";
    ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0);
    USR.PrintChecks = 0;
    ASSERT_EQ(USR.PUT(), 0);
    USR.CLOSE();
    EXPECT_FALSE(printCheck([&] { user.answer(1, "You do not have the right to print checks."); }));
    EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);
    EXPECT_EQ(calls("PrintAPChecks"), 0);
}

TEST_F(InstantCheck, DontAskStopsTheMissingNumberQuestionForTheCompany) {
    EXPECT_FALSE(printCheck([&] { user.answer(3, "Missing Invoice Number").answer(1, "Print Check?"); }, "1000.00",
                            false, [](APINVBRecord& inv) { inv.InvoiceNo = ""; }));
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.SET();
    ASSERT_EQ(SYS.NEXT(), 0);
    EXPECT_EQ(SYS.WarnMissingInvoiceNo, 0);
    SYS.CLOSE();
    EXPECT_FALSE(printCheck([&] { user.answer(1, "Print Check?"); }, "1000.00", false,
                            [](APINVBRecord& inv) { inv.InvoiceNo = ""; }));
}

TEST_F(InstantCheck, AlignmentPrintsTheSampleAndLeavesTheCheckUnprinted) {
    for (int button : {4, 5}) {  // &Alignment, &Cancel
        EXPECT_FALSE(printCheck([&] {
            user.answer(2, "Print Check?").answer(1, "Add Co-Payee?").answer(button, "Indicate Number of Copies");
            if (button == 4) {
                user.window("SwapPaperWindow").press("?CONTINUE");
                checkruntest::printedPass(user);
                user.window("SwapPaperWindow").press("?CONTINUE");
            }
        }));
    }
    // The sample only: the driver once, in its alignment mode.
    EXPECT_EQ(calls("PrintAPChecks"), 1);
    EXPECT_EQ(suite::lastCall("PrintAPChecks").input("DECIMALVARIABLE"), "1");
    EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);
    EXPECT_TRUE(postLogTexts().empty());
    const rt::MessageBox& box = user.messages().back();
    EXPECT_EQ(box.text, "How many copies of the check would you like to print?");
    EXPECT_EQ(box.buttons, "&1 Copy|&2 Copies|&3 Copies|&Alignment|&Cancel");
}

TEST_F(InstantCheck, TwoCopiesWithACoPayeePrintLogRememberAndMakeTheWaiver) {
    // A waiver of an earlier run stops being current.
    add(APLW, [] {
        APLW.VendorID = 60;
        APLW.CheckNumber = "880";
        APLW.CurrentRun = 1;
    });
    EXPECT_TRUE(printCheck(
        [&] {
            user.answer(2, "Print Check?").answer(2, "Add Co-Payee?");
            user.window("GetCoPayee").type("?CoPayee", "77").press("?OK");
            user.answer(2, "Indicate Number of Copies");
            paperSwaps(2);
            user.answer(1, "Remember Check Number?").answer(1, "Print Lien Waiver?");
            user.window("Print Lien Waiver Forms").press("?CLOSE");
        },
        "1000.00", false, [](APINVBRecord& inv) { inv.CheckingAccount = "1000-00-0001"; }));

    std::vector<std::string> printed;
    for (const suite::Call& call : suite::callLog())
        if (call.procedure == "PrintAPChecks")
            printed.push_back(call.input("DECIMALVARIABLE") + " " + call.input("REPORTFILTER") + " " +
                              call.input("ACCOUNTFIELD") + " " + call.input("DISABLEPRINTFROMPREVIEW"));
    EXPECT_EQ(printed, (std::vector<std::string>{"3 500 1000-00-0001 0", "3 500 1000-00-0001 0"}));

    const APINVBRecord inv = storedInvoice(kInvoice);
    EXPECT_EQ(inv.CheckPrintCount, 1);
    EXPECT_EQ(inv.PendingCoPayee, 77);
    EXPECT_EQ(vlmap::InstantCheckCoPayee, 77u);

    const std::string date = rt::FORMAT(static_cast<long long>(kPaid), "@d1");
    EXPECT_EQ(postLogTexts(), std::vector<std::string>{"InstantCheck(AP)  Amt: $1,000.00  Payee: (42)Cole Steel AND "
                                                   "(77)First Bank  Check#: 1234  Date: " +
                                                   date + "  Account: 1000-00-0001  Inv #: INV-9"});

    const rt::MessageBox* remember = nullptr;
    for (const rt::MessageBox& box : user.messages())
        if (box.title == "Remember Check Number?") remember = &box;
    ASSERT_NE(remember, nullptr);
    EXPECT_EQ(remember->text,
              "Do you want the system to remember that 1235 is the|next available Accounts Payable check number?");
    EXPECT_EQ(remember->buttons, "&Yes|&No");
    EXPECT_EQ(nextCheckNumber("1000-00-0001"), "1235");
    EXPECT_EQ(nextCheckNumber("1000"), "1001");

    const std::vector<APLIENRecord> rows = waivers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].CurrentRun, 0);
    EXPECT_EQ(rows[1].VendorID, kVendor);
    EXPECT_EQ(rows[1].CheckNumber, "1234");
    EXPECT_EQ(rows[1].Amount.value(), rt::Decimal::fromText("900.00"));
    EXPECT_EQ(rows[1].CheckDate, kPaid);
    EXPECT_EQ(rows[1].CutoffDate, kPaid);
    EXPECT_EQ(rows[1].JobID, "J100");
    EXPECT_EQ(rows[1].CurrentRun, 1);
    EXPECT_EQ(rows[1].CoPayee, "First Bank");
}

TEST_F(InstantCheck, RememberOffersTheNumberAfterTheCheckAndStoresItOnYes) {
    struct Case {
        const char* checkNo;
        int answer;  // 0: not asked
        const char* next;
    };
    const Case cases[] = {{"1234", 1, "1235"}, {"1234", 2, "1001"}, {"0999", 1, "1000"}, {"A-17", 0, "1001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkNo);
        clearWaivers();
        EXPECT_TRUE(printCheck(
            [&] {
                user.answer(2).answer(1, "Add Co-Payee?").answer(1, "Indicate Number of Copies");
                paperSwaps();
                if (c.answer) user.answer(c.answer, "Remember Check Number?");
                user.answer(2, "Print Lien Waiver?");
            },
            "1000.00", false, [&](APINVBRecord& inv) {
                inv.CheckNo = c.checkNo;
                inv.CheckPrintCount = 0;
            }));
        EXPECT_EQ(nextCheckNumber("1000"), c.next);
    }
}

TEST_F(InstantCheck, OneWaiverPerCheckAndVendor) {
    struct Case {
        const char* name;
        const char* existingCheck;  // a waiver already there, of vendor `existingVendor`
        uint32_t existingVendor;
        const char* jobID;
        uint8_t vendorWaivers;
        bool made;
    };
    const Case cases[] = {
        {"the first check", "", 0, "J100", 1, true},
        {"the same check of the same vendor", "1234", kVendor, "J100", 1, false},
        {"the same number for another vendor", "1234", 43, "J100", 1, true},
        {"another check of the vendor", "1233", kVendor, "J100", 1, true},
        {"an invoice without a job", "", 0, "", 1, false},
        {"a vendor without waivers", "", 0, "J100", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearWaivers();
        if (*c.existingCheck)
            add(APLW, [&] {  // printed, disputed, with a cost code: none of it passes to a new row
                APLW.VendorID = c.existingVendor;
                APLW.CheckNumber = c.existingCheck;
                APLW.CostCode = "01-100";
                APLW.Print = 1;
                APLW.DISPUTED = rt::Decimal(12);
            });
        ASSERT_EQ(APV.OPEN(), 0);
        APV.VendorID = kVendor;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.PrintLienWaiver = c.vendorWaivers;
        ASSERT_EQ(APV.PUT(), 0);
        APV.CLOSE();
        const std::size_t before = waivers().size();
        EXPECT_TRUE(printCheck(
            [&] {
                printOneCopy();
                user.answer(2, "Remember Check Number?");
                if (c.made) user.answer(2, "Print Lien Waiver?");
            },
            "1000.00", false, [&](APINVBRecord& inv) { inv.JobID = c.jobID; }));
        const std::vector<APLIENRecord> rows = waivers();
        ASSERT_EQ(rows.size(), before + (c.made ? 1 : 0));
        if (c.made) {
            EXPECT_EQ(rows.back().VendorID, kVendor);
            EXPECT_EQ(rows.back().CostCode, "");
            EXPECT_EQ(rows.back().Print, 0);
            EXPECT_TRUE(rows.back().DISPUTED.value().isZero());
        }
    }
}

// A print that printed nothing ends the command back at the form: the count
// stays as it was, the second copy is not tried, and nothing is logged,
// asked or made after it.
TEST_F(InstantCheck, APrintThatPrintedNothingCountsNothingAndAsksNothing) {
    struct Case {
        const char* what;
        const char* format;
        const char* layout;
        const char* told;
    } const cases[] = {
        {"a missing layout", "FormMaker", "Forms\\None.vlmform", "None.vlmform does not exist."},
        {"a format code no form prints", "custom", "", "Check format selection is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCompany([&] {
            SYS.CheckFormat = c.format;
            SYS.FormMakerFile = c.layout;
        });
        suite::clearCallLog();
        EXPECT_FALSE(printCheck([&] {
            user.answer(2, "Print Check?").answer(1, "Add Co-Payee?").answer(2, "Indicate Number of Copies");
            user.window("SwapPaperWindowAP").press("?Continue");
            user.answer(1, c.told);
        }));
        EXPECT_EQ(calls("PrintAPChecks"), 1);
        EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);
        EXPECT_TRUE(postLogTexts().empty());
        EXPECT_TRUE(waivers().empty());
        EXPECT_EQ(nextCheckNumber("1000"), "1001");
    }
}

// A program killed while the missing layout's message is on screen printed
// no check: the invoice keeps its count, and the next Print Check is a
// first print ("Print Check?"), counted once it has printed.
TEST_F(InstantCheck, AProgramKilledAtTheLayoutsRefusalCountsNoPrint) {
    setCompany([] {
        SYS.CheckFormat = "FormMaker";
        SYS.FormMakerFile = "Forms\\None.vlmform";
    });
    vlmtest::closeFileManagers();
    const int code = storetest::inChild([] {
        vlmtest::ActAtMessage dying("does not exist", [] { ::kill(::getpid(), SIGKILL); });
        rt::ThreadUserPort port(dying);
        PrintCheckForm form(kInvoice, "1000.00", false, {});
        dying.window("TradeInvoiceForm").press("?PrintCheck");
        dying.answer(2, "Print Check?").answer(1, "Add Co-Payee?").answer(1, "Indicate Number of Copies");
        dying.window("SwapPaperWindowAP").press("?Continue");
        dying.answer(1, "does not exist");
        form.Run();
        return 2;
    });
    ASSERT_EQ(code, -1) << "the program was not killed at the refusal";
    EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);

    setCompany([] { SYS.CheckFormat = "9020"; });
    EXPECT_TRUE(printCheck([&] {
        printOneCopy();
        user.answer(2, "Remember Check Number?").answer(2, "Print Lien Waiver?");
    }));
    EXPECT_EQ(user.messages()[0].title, "Print Check?");
    EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 1);
}

// The payment rows are rebuilt and the invoice written in one transaction:
// an invoice that cannot be written (the store refuses it) leaves the rows
// as they stood, not rebuilt, and prints nothing.
TEST_F(InstantCheck, AnInvoiceNotWrittenLeavesItsPaymentRowsAsTheyStood) {
    const std::string database = dir.file("company.db");
    const char* rowsQuery =
        "SELECT 'row ' || RecordID || ' ' || AmountPaid || ' ' || CoPayee FROM APINVPMB ORDER BY RecordID;"
        "SELECT 'share ' || APIPID || ' ' || DetailID || ' ' || Amount FROM APDETPMB ORDER BY APIPID, DetailID;";
    const std::string before = checkbooks::sql(database, rowsQuery);
    ASSERT_NE(before, "");
    checkbooks::sql(database, "CREATE TRIGGER refused BEFORE UPDATE ON APINVB BEGIN SELECT RAISE(ABORT, 'refused'); "
                              "END;");
    const bool ran = printCheck([&] {
        user.answer(2, "Print Check?").answer(1, "Add Co-Payee?").answer(1, "Indicate Number of Copies");
        user.answer(1, "Saving APInvB");
    });
    checkbooks::sql(database, "DROP TRIGGER refused;");
    EXPECT_FALSE(ran);
    EXPECT_EQ(calls("PrintAPChecks"), 0);
    EXPECT_EQ(checkbooks::sql(database, rowsQuery), before);
    EXPECT_EQ(storedInvoice(kInvoice).CheckPrintCount, 0);
}

}  // namespace
}  // namespace invoicetest
