// ImportAPInv through the scripted user: the built-in source made once, a
// file previewed and imported into the batch, findings listed with Cancel
// emptying the preview, and the built-in source kept from deletion.

#include "vlmap/batches/import/batch_io.h"

#include <gtest/gtest.h>

#include "batch_io_fixture.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/batches/import/import_layout.h"

namespace batchiotest {
namespace {

constexpr const char* kImport = "Import AP Invoices";

const std::string kFile =
    "H,12,\"A1\", 3/ 7/2026,,T,\"first \"\"quoted\"\"\",\"\",\"\",0,1,0,,0,\"\",0\r\n"
    "D,1,40,40,\"\",\"\",\"\",\"\",\"5000\",\"line one\"\r\n"
    "D,1,60,60,\"\",\"\",\"\",\"\",\"5000\",\"line two\"\r\n"
    "H,13,\"B1\", 3/ 9/2026,,S,\"sub\",\"J1\",\"100M\",0,0,0,,10,\"\",0\r\n"
    "D,0,0,100,\"J1\",\"100M\",\"\",\"\",\"5100\",\"\"\r\n";

class ImportWindow : public BatchIo {
protected:
    void SetUp() override {
        BatchIo::SetUp();
        APB.BatchID = 2;
        ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
        closeFiles();
    }

    static std::vector<std::string> sourceTitles(rt::Window& w) {
        std::vector<std::string> titles;
        for (const rt::ListRow& row : w.control("?Sources").list().rows) titles.push_back(row[0].text);
        return titles;
    }
};

TEST_F(ImportWindow, TheExportFileIsPreviewedAndImportedIntoTheBatch) {
    const std::string file = writeFile("in.txt", kFile);
    user.window(kImport)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(sourceTitles(w), std::vector<std::string>{"*Invoices Exported from Velmora"});
            EXPECT_TRUE(w.control("?Import").disabled);
        })
        .press("?Preview")
        .answer(1, "The selected import file,  does not exist.  Do you wish to select a different file?")
        .answerFile(file)
        .inspect([](rt::Window& w) {
            const rt::ListBox& list = w.control("?PreviewList").list();
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.columns[2].header, "Invoice Number");
            EXPECT_EQ(rt::CLIP(list.rows[0][6].text), "first \"quoted\"");
            EXPECT_FALSE(w.control("?Import").disabled);
            EXPECT_TRUE(w.control("?Preview").disabled);
        })
        .press("?Import");
    ImportAPInv();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    ASSERT_EQ(JCL.OPEN(), 0);
    JCL.SET();
    ASSERT_EQ(JCL.NEXT(), 0);
    EXPECT_EQ(JCL.NameFrom, file);  // the file chosen is kept with the source
    EXPECT_EQ(JCL.Layout, vlmap::batchio::builtInLayout(false));
    JCL.CLOSE();
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    std::vector<APINVBRecord> imported = invoicesOf(2);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].Description, "first \"quoted\"");
    EXPECT_EQ(imported[0].ApprovedAmount.value(), rt::Decimal(101));
    EXPECT_EQ(imported[0].DueDate, rt::DATE(4, 6, 2026));  // vendor 12: net 30
    EXPECT_EQ(imported[1].Retention.value(), rt::Decimal(10));
    EXPECT_EQ(imported[1].DueDate, rt::DATE(4, 10, 2026));  // vendor 13: the 10th of next month
    EXPECT_EQ(linesOf(imported[0].InvoiceID).size(), 2u);
}

TEST_F(ImportWindow, CancelOfTheFindingsEmptiesThePreview) {
    const std::string file = writeFile("in.txt", "H,99,\"A1\", 3/ 7/2026,,T,\"x\",\"\",\"\",0,0,0,,0,\"\",5\r\nH,12,\"A2\"\r\n");
    user.window(kImport)
        .press("?Preview")
        .answer(1)
        .answerFile(file)
        .window("Errors Were Encountered")
        .inspect([](rt::Window& w) {
            const rt::ListBox& list = w.control("?List").list();
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.rows[0][1].text, "Vendor ID: 99");
            EXPECT_EQ(list.rows[1][1].text, "Short line: 3 of 16 fields");
        })
        .press("?Cancel")
        .window(kImport)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?PreviewList").list().rows.empty());
            EXPECT_TRUE(w.control("?Import").disabled);
            EXPECT_FALSE(w.control("?Preview").disabled);
        })
        .press("?Close");
    ImportAPInv();
    ASSERT_EQ(APIB.OPEN(), 0);
    EXPECT_TRUE(invoicesOf(2).empty());
}

TEST_F(ImportWindow, TheBuiltInSourceCannotBeDeletedAndIsMadeOnce) {
    user.window(kImport)
        .press("?Delete")
        .answer(1, "This Import Type cannot be deleted.")
        .press("?Close");
    ImportAPInv();
    user.window(kImport)
        .inspect([](rt::Window& w) { EXPECT_EQ(sourceTitles(w).size(), 1u); })
        .press("?Close");
    ImportAPInv();
    EXPECT_FALSE(suite::wasCalled("UpdateAPInvImport"));
}

}  // namespace
}  // namespace batchiotest
