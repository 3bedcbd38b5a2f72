// The instant check and the payment rows on the trade invoice form: a new
// hand-check invoice whose check is printed stands on file with its payment
// whether the form is then saved or left; a check number already posted is
// warned of as it is typed.

#include "vlmap/invoices/update_ap_inv.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "../checkrun/check_printing.h"
#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/check_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/tool_run.h"
#include "trade_form_fixture.h"
#include "vlmap/invoices/invoice_payment_rows_check.h"

namespace invoicetest {
namespace {

// The trade form of a user who may print checks, on the company's check
// format.
class TradeFormPrinting : public TradeForm {
protected:
    void SetUp() override {
        TradeForm::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APLW}));
        ASSERT_NO_FATAL_FAILURE(checkruntest::prepareCheckPrinting());
        add(USR, [] {
            USR.USERID = "TST";
            USR.PrintChecks = 1;
        });
        add(CTRL, [] {});
    }
    void TearDown() override {
        EXPECT_THAT(vlmap::BatchPaymentProblems(), ::testing::IsEmpty());
        TradeForm::TearDown();
    }

    // The text of every PDF printed to the company's spool folder, read by
    // pdftotext.
    std::string printedText() {
        std::string text;
        std::error_code ec;
        for (const auto& file : std::filesystem::recursive_directory_iterator(dir.file("Spool"), ec)) {
            if (file.path().extension() != ".pdf") continue;
            const vlmtest::ToolRun read = vlmtest::runTool({"pdftotext", "-layout", file.path().string(), "-"});
            EXPECT_EQ(read.status, 0) << read.output;
            text += read.output;
        }
        return text;
    }

    // "Print Check" on the form: one copy printed, the number not remembered.
    void printCheck() {
        user.window(kAddingInvoice)
            .press("?PrintCheck")
            .answer(2, "Print Check?")
            .answer(1, "Indicate Number of Copies")
            .window("SwapPaperWindowAP")
            .press("?Continue");
        checkruntest::printedPass(user);
        user.window("SwapPaperWindowAP").press("?Continue").answer(2, "Remember Check Number?");
    }
};

class TradeFormInstantCheck : public TradeFormPrinting {
protected:
    // A new hand-check invoice of vendor 42 paid by check 1234, one line of
    // 100.00, its check printed once. In a batch that inserts repeatedly the
    // line form opens again after the line and is cancelled.
    void enterAndPrint(bool repeated = false) {
        user.window(kAddingInvoice)
            .type("?EnteredVendor", "42")
            .type("?APIB:InvoiceNo", "H-7")
            .press("?PayHandCheck")
            .type("?APIB:CheckNo", "1234");
        addLine("5000", "100.00");
        if (repeated) user.window(kAddingLine).press("?Cancel");
        printCheck();
    }

    // The next case starts from an empty batch.
    static void emptyBatch() {
        for (rt::FileBase* file : {static_cast<rt::FileBase*>(&APIB), static_cast<rt::FileBase*>(&APDB),
                                   static_cast<rt::FileBase*>(&APIPB), static_cast<rt::FileBase*>(&APDPB),
                                   static_cast<rt::FileBase*>(&PLOG)}) {
            ASSERT_EQ(file->OPEN(), 0);
            ASSERT_EQ(file->EMPTY(), 0);
            file->CLOSE();
        }
    }

    static std::vector<APINVPMBRecord> payments() {
        std::vector<APINVPMBRecord> rows;
        EXPECT_EQ(APIPB.OPEN(), 0);
        APIPB.SET();
        while (APIPB.NEXT() == 0) rows.push_back(APIPB.record());
        APIPB.CLOSE();
        return rows;
    }

    checkruntest::CheckPrintBuilder builder;
};

TEST_F(TradeFormInstantCheck, APrintedChecksInvoiceStandsWhetherSavedOrLeft) {
    struct Case {
        const char* name;
        bool save;
    };
    for (const Case c : {Case{"saved", true}, Case{"left", false}}) {
        SCOPED_TRACE(c.name);
        enterAndPrint();
        if (c.save)
            user.window(kAddingInvoice).press("?OK").answer(1, "Remember to Post This Invoice!");
        else
            user.window(kAddingInvoice).close();
        run();
        const std::vector<APINVBRecord> saved = invoices();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].InvoiceNo, "H-7");
        EXPECT_EQ(saved[0].CheckPrintCount, 1);
        EXPECT_EQ(saved[0].Payments.value(), rt::Decimal::fromText("100.00"));
        const std::vector<APINVPMBRecord> rows = payments();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].InvoiceID, saved[0].InvoiceID);
        EXPECT_EQ(rows[0].CheckNumber, "1234");
        EXPECT_EQ(rows[0].AmountPaid.value(), rt::Decimal::fromText("100.00"));
        EXPECT_EQ(postLogTexts().size(), 1u);
        EXPECT_THAT(vlmap::BatchPaymentProblems(), ::testing::IsEmpty());
        emptyBatch();
    }
}

// A batch that inserts repeatedly: after OK the form stays open on the next
// new invoice, primed with the vendor and shown as an open invoice, also when
// the saved one's check was printed first.
TEST_F(TradeFormInstantCheck, ARepeatedInsertPrimesTheNextInvoice) {
    struct Case {
        const char* name;
        bool printed;
    };
    editInvoice(0, [] { APB.Reinsert = 1; });
    for (const Case c : {Case{"saved", false}, Case{"check printed", true}}) {
        SCOPED_TRACE(c.name);
        if (c.printed) {
            enterAndPrint(true);
            user.window(kAddingInvoice).press("?OK").answer(1, "Remember to Post This Invoice!");
        } else {
            user.window(kAddingInvoice).type("?EnteredVendor", "42").type("?APIB:InvoiceNo", "H-7");
            addLine("5000", "100.00");
            user.window(kAddingLine).press("?Cancel").window(kAddingInvoice).press("?OK");
        }
        std::string title, vendor, number;
        bool dueShown = false, paidShown = true, printShown = true;
        uint8_t payType = 9;
        uint32_t id = 0;
        user.window(kAddingInvoice)
            .inspect([&](rt::Window& w) {
                title = w.title;
                vendor = text(w, "?EnteredVendor");
                number = text(w, "?APIB:InvoiceNo");
                dueShown = !w.control("?APIB:DueDate").hidden;
                paidShown = !w.control("?APIB:PaidDate").hidden;
                printShown = !w.control("?PrintCheck").hidden;
                payType = APIB.PrePaid;
                id = APIB.InvoiceID;
            })
            .close();
        run();
        const std::vector<APINVBRecord> saved = invoices();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].InvoiceNo, "H-7");
        EXPECT_EQ(saved[0].CheckPrintCount, c.printed ? 1 : 0);
        EXPECT_THAT(title, ::testing::StartsWith(std::string(kAddingInvoice) + " in Batch (1)"));
        EXPECT_EQ(vendor, "42");
        EXPECT_EQ(number, "");
        EXPECT_NE(id, saved[0].InvoiceID);
        EXPECT_EQ(payType, 0);
        EXPECT_TRUE(dueShown);
        EXPECT_FALSE(paidShown);
        EXPECT_FALSE(printShown);
        emptyBatch();
    }
}

TEST_F(TradeFormInstantCheck, ACheckNumberAlreadyPostedIsWarnedOfAsItIsTyped) {
    add(APIP, [] {
        APIP.RecordID = 1;
        APIP.InvoiceID = 300;
        APIP.Posted = 1;
        APIP.HandCheck = 1;
        APIP.CheckNumber = "5001";
        APIP.CheckingAccount = "1000";
    });
    std::string focused, kept;
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .press("?PayHandCheck")
        .type("?APIB:CheckNo", "5001")
        .answer(1, "Duplicate Check Number Warning")
        .inspect([&](rt::Window& w) {
            focused = w.control(w.focus()).useName();
            kept = text(w, "?APIB:CheckNo");
        })
        .close();
    run();
    EXPECT_EQ(focused, "?APIB:CheckNo");
    EXPECT_EQ(kept, "");
    EXPECT_TRUE(invoices().empty());
}

// "Remit To Location" sends the invoice's payment to the address chosen
// there: the invoice is saved with it, and its check, printed on the
// company's form and read back by pdftotext, is addressed to it.
TEST_F(TradeFormPrinting, TheRemitToChosenIsSavedAndPrintedOnTheCheck) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APCH}));  // read as the check is composed
    for (auto [id, name, street] : {std::tuple{5u, "Cole Steel Lockbox", "PO Box 5110"},
                                    std::tuple{6u, "Cole Steel Yard", "77 Foundry Rd"}})
        add(ARS, [&] {
            ARS.RecordID = id;
            ARS.VendorID = 42;
            ARS.Name = name;
            ARS.Address1 = street;
            ARS.City = "Galesburg";
            ARS.State = "IL";
            ARS.Zip = "61401";
        });
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .type("?APIB:InvoiceNo", "R-1")
        .press("?RemitTo")
        .window("Remit To Location")
        .press("?RemitType:Other")
        .choose("?List", 2)
        .press("?OK")
        .window(kAddingInvoice)
        .inspect([](rt::Window&) { EXPECT_EQ(APIB.RemitToID, 6u); })
        .press("?PayHandCheck")
        .type("?APIB:CheckNo", "1234");
    addLine("5000", "100.00");
    printCheck();
    user.window(kAddingInvoice).press("?OK").answer(1, "Remember to Post This Invoice!");
    run();
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].RemitToID, 6u);
    EXPECT_EQ(saved[0].CheckPrintCount, 1);
    const std::string check = printedText();
    EXPECT_THAT(check, ::testing::HasSubstr("Cole Steel Yard"));
    EXPECT_THAT(check, ::testing::HasSubstr("77 Foundry Rd"));
    EXPECT_THAT(check, ::testing::HasSubstr("Galesburg, IL"));
    EXPECT_THAT(check, ::testing::Not(::testing::HasSubstr("PO Box 5110")));
}

}  // namespace
}  // namespace invoicetest
