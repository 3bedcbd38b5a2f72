// What every stock form does the same way: the company's settings applied
// before the first row, the pass's PDF, and the runs that print nothing.

#include <filesystem>

#include "check_forms_fixture.h"
#include "support/damaged_rows.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/preprinted_forms.h"
#include "vlmap/frame/road/pdf_request.h"
#include "../frame/pdf/pdf_tools.h"

namespace checkformtest {
namespace {

namespace fs = std::filesystem;

TEST_F(CheckFormsTest, TheCompanySettingHidesEachStocksOwnCheckNumbers) {
    struct Case {
        const char* code;
        void (*procedure)();
        int shown[4];   // "1001" full stub page, "1002" summary page, "1003" void page, the voucher's page
        int hidden[4];  // the same with SYS:PrintCheckNumbers 0
    };
    const Case cases[] = {
        {"9020", vlmap::PrintAP9020, {1, 1, 1, 1}, {0, 0, 1, 0}},
        {"9021", vlmap::PrintAP9021, {2, 2, 2, 2}, {1, 1, 1, 1}},
        {"9022", vlmap::PrintAP9022, {2, 2, 2, 2}, {1, 2, 0, 1}},
        {"9022W", vlmap::PrintAP9022W, {2, 2, 2, 2}, {1, 2, 0, 1}},
        {"9024", vlmap::PrintAP9024, {2, 2, 2, 2}, {1, 2, 0, 1}},
        {"9025", vlmap::PrintAP9025, {2, 2, 2, 2}, {1, 2, 0, 1}},
    };
    for (const Case& c : cases)
        for (int setting : {1, 0}) {
            SCOPED_TRACE(std::string(c.code) + (setting ? " numbers printed" : " numbers hidden"));
            company(setting, 0);
            const int* want = setting ? c.shown : c.hidden;
            fill(kCheckRows);
            vlmap::PrintPass = "Checks";
            const std::vector<std::string> pages = previewPages(c.procedure, 4);
            ASSERT_EQ(pages.size(), 4u);
            EXPECT_EQ(countOf(pages[0], "1001"), want[0]);
            EXPECT_EQ(countOf(pages[1], "1002"), want[1]);
            EXPECT_EQ(countOf(pages[2], "1003"), want[2]);
            fill({Row::Voucher});
            vlmap::PrintPass = "Vouchers";
            const std::vector<std::string> vouchers = previewPages(c.procedure, 1);
            ASSERT_EQ(vouchers.size(), 1u);
            EXPECT_EQ(countOf(vouchers[0], "EFT5001"), want[3]);
        }
}

TEST_F(CheckFormsTest, CurrencyPicturesReplaceTheLayoutsOnlyWhenTheCompanyAsks) {
    // 9020's void face shows its amount without a currency sign; its currency
    // picture has one. Line 1's currency picture prints zero amounts that the
    // layout leaves blank, and so does the totals row's: 4 + 4 + the face.
    fill({Row::VoidCheck});
    for (int currency : {0, 1}) {
        SCOPED_TRACE(currency ? "currency pictures" : "layout pictures");
        company(1, currency);
        const std::vector<std::string> pages = previewPages(vlmap::PrintAP9020, 1);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(countOf(pages[0], "0.00"), currency ? 0 : 1);
        EXPECT_EQ(countOf(pages[0], "$0.00"), currency ? 9 : 0) << pages[0];
    }
}

TEST_F(CheckFormsTest, TheVouchersCompanyBlockPrintsOnlyOnBlankPaperWithTheAddressAsked) {
    fill({Row::Voucher});
    vlmap::PrintPass = "Vouchers";
    struct Case {
        const char* flag;
        int address;
        bool printed;
    } cases[] = {{"EFT", 1, true}, {"EFT", 0, false}, {"", 1, false}, {"", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("flag '") + c.flag + "' address " + std::to_string(c.address));
        vlmap::BlankVoucherFlag = c.flag;
        vlmap::VOUCHERCOMPANYADDRESS = static_cast<uint8_t>(c.address);
        const std::vector<std::string> pages = previewPages(vlmap::PrintAP9024, 1);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(countOf(pages[0], "Harbor Ridge Builders"), c.printed ? 1 : 0);
        EXPECT_EQ(countOf(pages[0], "(309) 555-0142"), c.printed ? 1 : 0);
        EXPECT_EQ(countOf(pages[0], "Non-Negotiable Electronic Funds Transfer Voucher For:"), 1);
    }
}

TEST_F(CheckFormsTest, ThePassPdfIsWrittenWithoutAQuestionOnePagePerRow) {
    fill(kCheckRows);
    vlmap::PDFME = 0;
    printRun(vlmap::PrintAP9022, true);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(vlmap::PDFME, 1);  // left set for the driver's split
    EXPECT_EQ(rt::CLIP(PDFFILENAME.str()), dir.file("AppData") + "\\Brintell\\Checks.pdf");
    ASSERT_TRUE(fs::exists(checksPdf()));
    EXPECT_EQ(pdftest::pageCount(checksPdf()), 4);
    EXPECT_FALSE(fs::exists(vouchersPdf()));

    fill({Row::Voucher, Row::Voucher});
    vlmap::PrintPass = "Vouchers";
    printRun(vlmap::PrintAP9022, true);
    ASSERT_TRUE(fs::exists(vouchersPdf()));
    EXPECT_EQ(pdftest::pageCount(vouchersPdf()), 2);
    EXPECT_NE(pdftest::pageText(vouchersPdf(), 2).find("Non-Negotiable"), std::string::npos);
}

TEST_F(CheckFormsTest, AnEmptyCheckPrintFileSaysSoAndWritesNoPdf) {
    fill({});
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "previewing" : "printing");
        PREVIEWCHECKS = preview ? 1 : 0;
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        script.window(preview ? "Generating Report" : "Printing Report");
        script.answer(1, preview ? "Nothing to Preview." : "Nothing to Print.");
        vlmap::PrintAP9025();
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        EXPECT_EQ(GLOBALRESPONSE, 1);
        EXPECT_FALSE(fs::exists(checksPdf()));
    }
}

// A check-print file that cannot be read to its end is no shorter run: the
// form says which file failed and neither prints nor writes the pass's PDF,
// where the checks before the damaged row would have gone out as the run.
TEST_F(CheckFormsTest, ADamagedCheckPrintFilePrintsNoCheck) {
    fill(kCheckRows);
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APCPRINT", "TotalNetAmount",
                                         "rowid = (SELECT MAX(rowid) FROM APCPRINT)");
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "previewing" : "printing");
        PREVIEWCHECKS = preview ? 1 : 0;
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        script.window(preview ? "Generating Report" : "Printing Report")
            .answer(1, "attempting to access a record from the APCPRINT file.");
        vlmap::PrintAP9025();
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_FALSE(fs::exists(checksPdf()));
    }
}

}  // namespace
}  // namespace checkformtest
