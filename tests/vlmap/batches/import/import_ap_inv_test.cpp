// ImportAPInv through the scripted user: the built-in source made once, a
// file previewed and imported into the batch, findings listed with Cancel
// emptying the preview, and the built-in source kept from deletion; an
// invoice none of whose lines is taken left out, and files in each encoding
// stored as their text or not at all.

#include "vlmap/batches/import/batch_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "batch_io_fixture.h"
#include "runtime/text.h"
#include "runtime/utf8.h"
#include "runtime/windows1252.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "support/books_audit.h"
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

    // The error list's rows as "line text".
    static std::vector<std::string> findings(rt::Window& w) {
        std::vector<std::string> rows;
        for (const rt::ListRow& row : w.control("?List").list().rows)
            rows.push_back(std::to_string(std::stoul(row[0].text.str())) + " " + row[1].text.str());
        return rows;
    }

    // Previews `file`, which the source does not name yet, through the
    // window: the question and the file dialog.
    rt::ScriptedUser& previewFile(const std::string& file) {
        return user.window(kImport).press("?Preview").answer(1, "does not exist").answerFile(file);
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

// An invoice whose file gives it lines, none of which is taken, is left out
// with them: each line is listed with its number, the invoice with its id,
// and what is imported and posted is the invoices that kept lines.
TEST_F(ImportWindow, AnInvoiceWithNoLineTakenIsLeftOutWithItsLines) {
    const std::string file = writeFile("in.txt",
                                       "H,12,\"A1\", 3/ 7/2026,,T,\"kept\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
                                       "D,1,40,40,\"\",\"\",\"\",\"\",\"5000\",\"ok\"\r\n"
                                       "H,12,\"A2\", 3/ 7/2026,,T,\"every line refused\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
                                       "D,1,10,10,\"\",\"\",\"\",\"\",\"99999\",\"\"\r\n"
                                       "D,1,20,20,\"J1\",\"100\",\"\",\"\",\"\",\"\"\r\n");
    previewFile(file)
        .window("Errors Were Encountered")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(findings(w), (std::vector<std::string>{"4 Bad Account#: 99999", "5 Bad Cost Code: 100",
                                                             "0 All lines refused on InvoiceID: 2"}));
        })
        .press("?Proceed")
        .window(kImport)
        .inspect([](rt::Window& w) {
            const rt::ListBox& list = w.control("?PreviewList").list();
            ASSERT_EQ(list.rows.size(), 1u);
            EXPECT_EQ(rt::CLIP(list.rows[0][2].text), "A1");
        })
        .press("?Import");
    ImportAPInv();
    EXPECT_EQ(GLOBALRESPONSE, 1);

    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APIB, &APDB, &SYS, &GLM}) ASSERT_EQ(f->OPEN(), 0);
    const std::vector<APINVBRecord> imported = invoicesOf(2);
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].InvoiceNo, "A1");
    EXPECT_EQ(imported[0].ApprovedAmount.value(), rt::Decimal(40));
    ASSERT_EQ(linesOf(imported[0].InvoiceID).size(), 1u);
    ASSERT_NO_FATAL_FAILURE(postBatch(2));
    ASSERT_EQ(API.OPEN(), 0);
    int posted = 0;
    API.SET();
    while (API.NEXT() == 0) {
        EXPECT_EQ(API.InvoiceNo, "A1");
        ++posted;
    }
    API.CLOSE();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(vlmtest::auditBooks((dir.path() / "company.db").string()), "");
}

// A file is stored as the text it holds, in whichever encoding it comes:
// UTF-8, the Windows code page, UTF-16. A file of UTF-8 characters (or with
// UTF-8's mark) with one byte that is not UTF-8 is not read at all: one
// finding names that byte's line, and nothing is imported (read as the code
// page, each UTF-8 character would be stored as two letters).
TEST_F(ImportWindow, AFileIsStoredAsItsTextOrNotAtAll) {
    const std::string name = "G\u00e4rtner";
    const auto lines = [&](const std::string& line2) {
        return "H,12,\"" + name + "\", 3/ 7/2026,,T,\"" + name + "\",\"\",\"\",0,0,0,,0,\"\",0\r\n" + line2 +
               "D,1,40,40,\"\",\"\",\"\",\"\",\"5000\",\"Stra\u00dfe\"\r\n";
    };
    const auto utf16 = [](std::string_view text) {
        std::string bytes = "\xFF\xFE";
        for (std::size_t at = 0; at < text.size();) {
            const char32_t c = rt::nextCodePoint(text, at);
            bytes += {char(c & 0xFF), char(c >> 8)};
        }
        return bytes;
    };
    bool exact = false;
    const std::string codePage = rt::toWindows1252(lines(""), exact);
    ASSERT_TRUE(exact);
    struct Case {
        const char* name;
        std::string bytes;
        bool stored;
    };
    const Case cases[] = {
        {"UTF-8", lines(""), true},
        {"Windows code page", codePage, true},
        {"UTF-16", utf16(lines("")), true},
        // Line 2 of the UTF-8 file holds one byte of the code page ("\xE9", e acute).
        {"UTF-8 with one stray byte", lines("D,1,0,0,\"\",\"\",\"\",\"\",\"5000\",\"caf\xE9\"\r\n"), false},
        // No character beyond ASCII but the stray byte: UTF-8 by its mark.
        {"UTF-8 by its mark with one stray byte",
         "\xEF\xBB\xBFH,12,\"A1\", 3/ 7/2026,,T,\"\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
         "D,1,40,40,\"\",\"\",\"\",\"\",\"5000\",\"caf\xE9\"\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = writeFile(std::string(c.name) + ".txt", c.bytes);
        previewFile(file);
        if (c.stored) {
            user.press("?Import");
        } else {
            user.window("Errors Were Encountered")
                .inspect([](rt::Window& w) {
                    EXPECT_EQ(findings(w), std::vector<std::string>{"2 Not UTF-8 like the rest; the file is not read"});
                })
                .press("?Proceed")
                .window(kImport)
                .inspect([](rt::Window& w) {
                    EXPECT_TRUE(w.control("?PreviewList").list().rows.empty());
                    EXPECT_TRUE(w.control("?Import").disabled);
                })
                .press("?Close");
        }
        ImportAPInv();
        std::filesystem::remove(file);  // the next case's file is chosen anew

        ASSERT_EQ(APIB.OPEN(), 0);
        ASSERT_EQ(APDB.OPEN(), 0);
        const std::vector<APINVBRecord> imported = invoicesOf(2);
        if (!c.stored) {
            EXPECT_TRUE(imported.empty());
        } else {
            ASSERT_EQ(imported.size(), 1u);
            EXPECT_EQ(imported[0].InvoiceNo.str(), name);
            EXPECT_EQ(imported[0].Description.str(), name);
            const std::vector<APDETBRecord> lines = linesOf(imported[0].InvoiceID);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].Description.str(), "Stra\u00dfe");
            APIB.SET();
            while (APIB.NEXT() == 0) ASSERT_EQ(APIB.DELETE(), 0);
            APDB.SET();
            while (APDB.NEXT() == 0) ASSERT_EQ(APDB.DELETE(), 0);
        }
        closeFiles();
    }
}

}  // namespace
}  // namespace batchiotest
