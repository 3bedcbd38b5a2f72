// One check paying forty invoices and one EFT voucher, from the pending
// payments to the filed PDFs with nothing stood in: the check-run window, the check-print builder,
// the print driver on the magnetic laser stock, the stub continuation
// sheets, the posting and the filing. The filed files are read back by
// qpdf and pdftotext: the face where the form puts it, the first lines on the
// stub, the rest on "Stub Continuation Sheet" pages; the account's register
// lists the two alone.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "suite/books/books.h"
#include "support/books_audit.h"
#include "../frame/pdf/pdf_tools.h"
#include "check_printing.h"
#include "check_run_fixture.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/payments/pay_types.h"
#include "suite/data/report_files.h"
#include "suite/misc/check_books.h"
#include "support/opened_files.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/checkrun/services.h"

namespace checkruntest {
namespace {

constexpr int kLines = 40;

class FortyLineCheck : public CheckRunCompany {
protected:
    void SetUp() override {
        CheckRunCompany::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&IMG, &APCH, &JCC, &JCH, &LL}));
        ASSERT_NO_FATAL_FAILURE(prepareMagneticChecks());
        for (const char* account : {"2000", "2100"}) addAccount(account, 0, 0);
        books::vendor({.id = 7, .name = "Prairie Steel Supply"});
        for (uint32_t n = 1; n <= kLines; ++n) {
            addInvoice({.id = 100 + n, .vendor = 7});
            pay({.invoice = 100 + n, .paid = std::to_string(n) + ".25"});
        }
        books::vendor({.id = 8, .name = "Northline Electric"});
        addInvoice({.id = 200, .vendor = 8});
        pay({.invoice = 200, .paid = "75", .choice = vlmap::PayByEft});
    }

    std::string database() { return dir.file("company.db"); }
    std::string sql(const std::string& query) { return checkbooks::sql(database(), query); }
    // The store's copy of the run's file `name` ("Check #1001.pdf"); "" when none was filed.
    std::string filedCopy(const std::string& name) {
        std::string id = sql("SELECT MIN(RecordID) FROM IMAGES WHERE FileName LIKE '%" + name + "'");
        id = id.substr(0, id.find('\n'));
        return id.empty() ? "" : dir.file("Attachments/IMG" + std::string(10 - id.size(), '0') + id + ".pdf");
    }
};

double points(int thousandths) { return thousandths * 72.0 / 1000; }

// The word `text` whose top is within a point of `top`, or null.
const pdftest::Word* wordAt(const std::vector<pdftest::Word>& words, const std::string& text, double top) {
    for (const pdftest::Word& w : words)
        if (w.text == text && std::abs(w.yMin - top) <= 1) return &w;
    return nullptr;
}

TEST_F(FortyLineCheck, PrintsPostsAndFilesWithItsContinuationPages) {
    printedChecksAndVouchers(user);
    user.window("Generating Report").window("Print Preview").press("?Close").window("Generating PDF");
    user.window("Storing Check Images ...");
    CheckOptions();
    ASSERT_TRUE(user.finished()) << user.pendingSteps();

    // Posted: one check of 1001 for the forty payments and the voucher, the
    // books sound.
    EXPECT_EQ(sql("SELECT CheckNumber || ' ' || COUNT(*) FROM APINVPMT WHERE Posted = 1 GROUP BY CheckNumber"),
              "1001 40\nEFT501 1\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
    EXPECT_EQ(sql("SELECT Amount FROM GLTRANS WHERE Account = '1010' AND CheckNo = '1001'"), "83000\n");

    // The account's register lists exactly these two, with their payments.
    {
        vlmtest::OpenedFiles files{&GLT, &APIP, &API, &APV, &LL};
        GLLIMITSRecord format;
        format.Report = vlmap::checkrun::kCheckRegisterReport;
        format.AccountFrom = "1010";
        std::vector<vlmap::checkrun::RegisterCheck> checks = vlmap::checkrun::SelectRegisterChecks(format);
        vlmap::checkrun::OrderRegisterChecks(checks);
        std::vector<std::string> listed;
        int payments = 0;
        rt::Decimal total;
        vlmap::checkrun::ReadRegisterLines(checks, [&](const vlmap::checkrun::RegisterLine& line) {
            using enum vlmap::checkrun::RegisterBand;
            if (line.band == CheckDetail) listed.push_back(line.checkNo);
            if (line.band == CheckDetail || line.band == VendorDetail) ++payments;
            if (line.band == Totals) total = line.checkAmount;
        });
        EXPECT_EQ(listed, (std::vector<std::string>{"1001", "EFT501"}));
        EXPECT_EQ(payments, kLines + 1);
        EXPECT_EQ(total, rt::Decimal::fromText("905.00"));
    }

    // Filed: each file sound, its face where the magnetic form puts it (the
    // print area's corner added, the sheet at its highest print height).
    struct Filed {
        const char* file;
        int pages;
        const char* payee;
        const char* words;  // the first word of the amount in words, or of the voucher's caption
        int wordsX, wordsTop;
        const char* amount;
    } const filed[] = {
        {"Check #1001.pdf", 2, "Prairie", "Eight", 937, 1048, "$830.00"},
        {"Voucher #EFT501.pdf", 1, "Northline", "Non-Negotiable", 938, 1111, "$75.00"},
    };
    for (const Filed& f : filed) {
        SCOPED_TRACE(f.file);
        const std::string pdf = filedCopy(f.file);
        ASSERT_FALSE(pdf.empty());
        const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", pdf});
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(pdftest::pageCount(pdf), f.pages);
        const std::vector<pdftest::Word> face = pdftest::pageWords(pdf, 1);
        const pdftest::Word* payee = wordAt(face, f.payee, points(1757));
        ASSERT_NE(payee, nullptr) << pdftest::pageText(pdf, 1);
        EXPECT_NEAR(payee->xMin, points(938), 1);
        const pdftest::Word* words = wordAt(face, f.words, points(f.wordsTop));
        ASSERT_NE(words, nullptr) << pdftest::pageText(pdf, 1);
        EXPECT_NEAR(words->xMin, points(f.wordsX), 1);
        const pdftest::Word* amount = wordAt(face, f.amount, points(1392));
        ASSERT_NE(amount, nullptr) << pdftest::pageText(pdf, 1);
        EXPECT_GT(amount->xMin, points(5188));
    }

    // Every invoice of the check once, on its stub or on a continuation
    // page, each page after the check under its heading.
    const std::string pdf = filedCopy("Check #1001.pdf");
    const std::string stub = " " + pdftest::pageText(pdf, 1) + " ";
    const std::string sheets = " " + pdftest::pageText(pdf, 2) + " ";
    EXPECT_NE(sheets.find("Check 1001 Stub Continuation Sheet"), std::string::npos) << sheets;
    int onStub = 0;
    for (int n = 1; n <= kLines; ++n) {
        const std::string invoice = " INV" + std::to_string(100 + n) + " ";
        const bool here = stub.find(invoice) != std::string::npos;
        EXPECT_NE(here, sheets.find(invoice) != std::string::npos) << invoice;
        onStub += here;
    }
    EXPECT_EQ(onStub, 15) << "the magnetic stock's stub holds fifteen lines";
}

}  // namespace
}  // namespace checkruntest
