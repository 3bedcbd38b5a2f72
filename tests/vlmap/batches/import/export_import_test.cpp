// The invoice export file read back by Python's csv module in both modes, the
// round trip export -> preview -> import giving every field back, and what
// the import writes: tax spread, totals, payments, due dates.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "batch_io_fixture.h"
#include "runtime/store/child_process.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/data/gl_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/sign_on.h"
#include "support/small_disk.h"
#include "support/tool_run.h"
#include "vlmap/batches/import/export_file.h"
#include "vlmap/batches/import/import_preview.h"
#include "vlmap/batches/import/import_write.h"

namespace batchiotest {
namespace {

using namespace vlmap::batchio;

rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

const char* const kTricky = "Rebar 1/2\", \"grade 60\", bent";

// Batch 1: a trade invoice with two lines and a quote-ridden description, a
// subcontract invoice with retention, an invoice without lines, and two
// invoices paid already (by check, by card).
void fillBatchOne() {
    uint32_t trade = BatchIo::addInvoice(1, [] {
        APIB.InvoiceNo = "INV-\"7\"";
        APIB.DueDate = rt::DATE(4, 6, 2026);
        APIB.Description = kTricky;
        APIB.Quantity = 3;
        APIB.Tax = money("10.00");
        APIB.Discount = money("2.50");
        APIB.DiscountExpires = rt::DATE(3, 17, 2026);
        APIB.PurchaseOrderID = "PO-9";
        APIB.ApprovedAmount = money("110.00");
    });
    BatchIo::addLine(trade, [] {
        APDB.Quantity = money("2.5");
        APDB.UnitCost = money("20.123456789012345");
        APDB.Amount = money("50.00");
        APDB.JobID = "J1";
        APDB.CostCode = "100M";
        APDB.ControlAccount = "5100";
        APDB.Description = kTricky;
    });
    BatchIo::addLine(trade, [] {
        APDB.Quantity = money("1.0001");
        APDB.UnitCost = money("50");
        APDB.Amount = money("50.00");
        APDB.ControlAccount = "5000";
        APDB.Description = "\"";
    });
    uint32_t sub = BatchIo::addInvoice(1, [] {
        APIB.VendorID = 13;
        APIB.Type = "S";
        APIB.InvoiceNo = "S-1";
        APIB.JobID = "J1";
        APIB.CostCode = "100M";
        APIB.Retention = money("100.00");
        APIB.ApprovedAmount = money("1000.00");
    });
    BatchIo::addLine(sub, [] {
        APDB.Amount = money("1000.00");
        APDB.JobID = "J1";
        APDB.CostCode = "100M";
        APDB.ControlAccount = "5200";
    });
    BatchIo::addInvoice(1, [] {
        APIB.InvoiceNo = "NOLINES";
        APIB.ApprovedAmount = money("75.25");
    });
    BatchIo::addInvoice(1, [] {
        APIB.InvoiceNo = "PAID";
        APIB.PrePaid = 1;
    });
    BatchIo::addInvoice(1, [] {
        APIB.InvoiceNo = "CARD";
        APIB.PrePaid = 2;
    });
}

std::string pythonRows(const std::string& file) {
    const char* script = R"(import csv, sys
with open(sys.argv[1], newline='') as f:
    for row in csv.reader(f):
        print(len(row), '|'.join(row))
)";
    vlmtest::ToolRun run = vlmtest::runTool({"python3", "-c", script, file});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

TEST_F(BatchIo, ExportReadByPythonsCsvInBothModes) {
    fillBatchOne();
    const std::string jobCost = dir.file("jc.txt");
    ExportOutcome outcome = exportBatch(1, jobCost, false);
    EXPECT_EQ(outcome.written, 3);
    EXPECT_EQ(outcome.skipped, 2);
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_EQ(pythonRows(jobCost),
              "16 H|12|INV-\"7\"| 3/ 7/2026| 4/ 6/2026|T|" + std::string(kTricky) +
                  "|||3|10|2.5| 3/17/2026|0|PO-9|110\n"
                  "10 D|2.5|20.123456789012345|50|J1|100M|||5100|" + kTricky + "\n"
                  "10 D|1.0001|50|50|||||5000|\"\n"
                  "16 H|13|S-1| 3/ 7/2026||S||J1|100M|0|0|0||100||1000\n"
                  "10 D|0|0|1000|J1|100M|||5200|\n"
                  "16 H|12|NOLINES| 3/ 7/2026||T||||0|0|0||0||75.25\n");
    const std::string generic = dir.file("generic.txt");
    exportBatch(1, generic, true);
    EXPECT_EQ(pythonRows(generic),
              "13 H|12|INV-\"7\"| 3/ 7/2026| 4/ 6/2026|T|" + std::string(kTricky) +
                  "|3|10|2.5| 3/17/2026|PO-9|110\n"
                  "6 D|2.5|20.123456789012345|50|5100|" + kTricky + "\n"
                  "6 D|1.0001|50|50|5000|\"\n"
                  "13 H|13|S-1| 3/ 7/2026||S||0|0|0|||1000\n"
                  "6 D|0|0|1000|5200|\n"
                  "13 H|12|NOLINES| 3/ 7/2026||T||0|0|0|||75.25\n");
    // The work files are gone.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("Export-")) << entry.path();
}

// A data folder without room for the work copy: nothing is read from a
// part of the file, and the preview names the cause.
TEST_F(BatchIo, AnImportFileWithoutRoomForItsWorkCopyIsNotReadAndSaysWhy) {
    vlmtest::SmallDisk disk(16 * 1024);
    if (!disk.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    fillBatchOne();
    const std::string file = dir.file("batch1.txt");
    exportBatch(1, file, false);
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        for (int copies = 0; copies < 100; ++copies) text += all.str();
    }
    std::ofstream(file, std::ios::binary) << text;
    const std::string data = DATAPATH().str();
    DATAPATH = disk.path();
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    DATAPATH = data;
    EXPECT_TRUE(preview.invoices.empty());
    EXPECT_TRUE(preview.findings.empty());
    ASSERT_EQ(preview.unread.size(), 1u);
    EXPECT_NE(preview.unread[0].find("No space left on device"), std::string::npos) << preview.unread[0];
}

TEST_F(BatchIo, ExportThenImportGivesEveryFieldBack) {
    fillBatchOne();
    const std::string file = dir.file("batch1.txt");
    exportBatch(1, file, false);
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    EXPECT_TRUE(preview.findings.empty()) << preview.findings.front().EQDESCRIPTION.str();
    ASSERT_TRUE(importIntoBatch(preview, APB).written);

    std::vector<APINVBRecord> before = invoicesOf(1);
    before.erase(before.begin() + 3, before.end());  // the paid ones are not exported
    std::vector<APINVBRecord> after = invoicesOf(2);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const APINVBRecord& a = before[i];
        const APINVBRecord& b = after[i];
        SCOPED_TRACE(a.InvoiceNo.str());
        EXPECT_NE(a.InvoiceID, b.InvoiceID);
        EXPECT_EQ(b.BatchNo, "2");
        EXPECT_EQ(b.VendorID, a.VendorID);
        EXPECT_EQ(b.InvoiceNo, a.InvoiceNo);
        EXPECT_EQ(b.InvoiceDate, a.InvoiceDate);
        EXPECT_EQ(b.Type, a.Type);
        EXPECT_EQ(b.Description, a.Description);
        EXPECT_EQ(b.JobID, a.JobID);
        EXPECT_EQ(b.CostCode, a.CostCode);
        EXPECT_EQ(b.Quantity.value(), a.Quantity.value());
        EXPECT_EQ(b.Tax.value(), a.Tax.value());
        EXPECT_EQ(b.Discount.value(), a.Discount.value());
        EXPECT_EQ(b.DiscountExpires, a.DiscountExpires);
        EXPECT_EQ(b.Retention.value(), a.Retention.value());
        EXPECT_EQ(b.PurchaseOrderID, a.PurchaseOrderID);
        EXPECT_EQ(b.ApprovedAmount.value(), a.ApprovedAmount.value());
        if (a.DueDate) {
            EXPECT_EQ(b.DueDate, a.DueDate);
        }
        std::vector<APDETBRecord> la = linesOf(a.InvoiceID), lb = linesOf(b.InvoiceID);
        ASSERT_EQ(lb.size(), la.size());
        for (std::size_t n = 0; n < la.size(); ++n) {
            EXPECT_EQ(lb[n].Quantity.value(), la[n].Quantity.value());
            EXPECT_EQ(lb[n].UnitCost.value(), la[n].UnitCost.value());
            EXPECT_EQ(lb[n].Amount.value(), la[n].Amount.value());
            EXPECT_EQ(lb[n].JobID, la[n].JobID);
            EXPECT_EQ(lb[n].CostCode, la[n].CostCode);
            EXPECT_EQ(lb[n].EquipmentID, la[n].EquipmentID);
            EXPECT_EQ(lb[n].CostCategory, la[n].CostCategory);
            EXPECT_EQ(lb[n].ControlAccount, la[n].ControlAccount);
            EXPECT_EQ(lb[n].Description, la[n].Description);
        }
    }
    // Header and lines agree: the trade invoice's tax is spread by the line amounts.
    std::vector<APDETBRecord> trade = linesOf(after[0].InvoiceID);
    EXPECT_EQ(after[0].PreTaxAmount.value(), money("100.00"));
    EXPECT_EQ(trade[0].TaxAmount.value(), money("5.00"));
    EXPECT_EQ(trade[1].TaxAmount.value(), money("5.00"));
    EXPECT_EQ(trade[0].TotalAmount.value() + trade[1].TotalAmount.value(), after[0].ApprovedAmount.value());
    EXPECT_EQ(trade[0].DetailType, "Job");
    EXPECT_EQ(trade[0].AccountDisplay, "J1 100M");
    EXPECT_EQ(trade[1].DetailType, "G/L Account");
}

TEST_F(BatchIo, BrokenLinesAreFoundWithTheirLineNumbers) {
    const std::string file = writeFile(
        "broken.txt",
        "H,12,\"A1\", 3/ 7/2026,,T,\"fine\",\"\",\"\",0,0,0,,0,\"\",10\r\n"   // 1
        "D,1,10,10,\"\",\"\",\"\",\"\",\"5000\",\"ok\"\r\n"                      // 2
        "H,12,\"A2\", 3/ 7/2026,,T,\"no end,\"\",\"\",0,0,0,,0,\"\",10\r\n"    // 3: the description's quote
        "D,1,10,10,\"\",\"\",\"\",\"\",\"5000\",\"dropped with A2\"\r\n"        // 4
        "H,12,\"A3\",13/45/20x6,,T,\"\",\"\",\"\",0,0,0,,0,\"\",10\r\n"        // 5: a bad date
        "\r\n"                                                                 // 6: empty
        "H,12,\"A4\", 3/ 7/2026\r\n"                                          // 7: short
        "D,1,10,10,\"\",\"\",\"\",\"\",\"5000\",\"" + std::string(1100, 'x') + "\"\r\n"  // 8: too long
        "H,99,\"A5\", 3/ 7/2026,,T,\"\",\"\",\"\",0,0,0,,0,\"\",10\r\n"        // 9: unknown vendor
        "D,1,4,4,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n");                      // 10
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    std::vector<std::string> found;
    for (const ImportFinding& f : preview.findings) found.push_back(std::to_string(f.EQRECORD) + " " + f.EQDESCRIPTION.str());
    EXPECT_EQ(found, (std::vector<std::string>{"3 Missing closing quote in field 7", "4 Missing closing quote in field 7",
                                               "5 Bad date: 13/45/20x6", "7 Short line: 4 of 16 fields",
                                               "8 Line longer than 1024 characters", "9 Vendor ID: 99",
                                               "10 Vendor ID: 99"}));
    ASSERT_EQ(preview.invoices.size(), 2u);
    EXPECT_EQ(preview.invoices[0].IQINVOICENO, "A1");
    EXPECT_EQ(preview.invoices[1].IQINVOICENO, "A5");
}

}  // namespace
}  // namespace batchiotest

namespace batchiotest {
namespace {

// A preview of `count` invoices of two lines each.
ImportPreview bigPreview(int count) {
    ImportPreview preview;
    preview.source.fileType = 1;
    for (int i = 1; i <= count; ++i) {
        ImportInvoice iq;
        iq.IQINVOICEID = uint32_t(i);
        iq.IQVENDORID = 12;
        iq.IQTYPE = "T";
        iq.IQINVOICENO = "N" + std::to_string(i);
        iq.IQTAX = money("1.00");
        preview.invoices.push_back(iq);
        for (int n = 0; n < 2; ++n) {
            ImportDetail dq;
            dq.DQINVOICEID = uint32_t(i);
            dq.DQAMOUNT = money("10.00");
            dq.DQGLACCOUNT = "5000";
            preview.details.push_back(dq);
        }
    }
    return preview;
}

TEST_F(BatchIo, AKilledImportLeavesNothing) {
    const ImportPreview preview = bigPreview(5000);
    closeFiles();
    vlmtest::closeFileManagers();
    const int code = storetest::inChild([&] {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APB, &APIB, &APDB, &APV, &GLM, &SYS})
            if (f->OPEN() != 0) return 1;
        APB.BatchID = 2;
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            ::kill(::getpid(), SIGKILL);
        }).detach();
        importIntoBatch(preview, APB);
        std::this_thread::sleep_for(std::chrono::seconds(5));  // killed before it ends
        return 0;
    });
    EXPECT_EQ(code, -1) << "the import was not killed";
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    ASSERT_TRUE(rt::LOGOUT(5, {APIB, APDB}));  // meets the dead import's lock
    rt::COMMIT();
    EXPECT_EQ(APIB.RECORDS(), 0);
    EXPECT_EQ(APDB.RECORDS(), 0);
}

// The import holds both files while it writes; when another user holds them,
// nothing is written and the user is told.
TEST_F(BatchIo, AnImportThatCannotHaveItsFilesWritesNothing) {
    const ImportPreview preview = bigPreview(2);
    std::atomic<int> stage = 0;
    std::thread other([&] {
        vlmtest::signOn(dir.path());
        APIB.OPEN();
        APDB.OPEN();
        rt::LOGOUT(1, {APIB, APDB});
        stage = 1;
        while (stage != 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt::ROLLBACK();
        APIB.CLOSE();
        APDB.CLOSE();
    });
    while (stage != 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ImportOutcome outcome = importIntoBatch(preview, APB);
    stage = 2;
    other.join();
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.message, "The invoice files are in use by another user.  Nothing was imported; please try again.");
    EXPECT_EQ(APIB.RECORDS(), 0);
}

}  // namespace
}  // namespace batchiotest

namespace batchiotest {
namespace {

// The second invoice's lines add up to more than an amount can hold: the
// import stops there, takes back the first invoice too, and names the second.
TEST_F(BatchIo, AFailedImportTakesEverythingBackAndNamesTheInvoice) {
    ImportPreview preview = bigPreview(2);
    preview.invoices[1].IQINVOICENO = "HUGE";
    for (ImportDetail& dq : preview.details)
        if (dq.DQINVOICEID == 2) dq.DQAMOUNT = money("9999999999999.00");
    ImportOutcome outcome = importIntoBatch(preview, APB);
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.message.starts_with("Unable to Insert APInvB.|Invoice HUGE of vendor 12: ")) << outcome.message;
    EXPECT_EQ(APIB.RECORDS(), 0);
    EXPECT_EQ(APDB.RECORDS(), 0);
    EXPECT_EQ(preview.invoices.size(), 2u);
}

}  // namespace
}  // namespace batchiotest

namespace batchiotest {
namespace {

// What the import writes for a file of each kind: the tax spread by line
// amounts, the payment rule, the dates and a one-record file's line.
TEST_F(BatchIo, TheImportFillsWhatTheFileLeavesOpen) {
    APB.CreditCardAccount = "";
    const std::string file = writeFile(
        "rules.txt",
        "H,12,\"SPREAD\", 3/ 7/2026,,T,\"\",\"\",\"\",0,10,0,,0,\"\",0\r\n"
        "D,1,0,33.33,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n"
        "D,1,0,33.33,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n"
        "D,1,0,33.34,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n"
        "H,13,\"UNDATED\",,,T,\"\",\"\",\"\",0,0,0,,0,\"\",42\r\n");
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    ASSERT_TRUE(preview.findings.empty());
    // Payments are not in the export layout; a source with them sets these.
    preview.invoices[0].IQCHECKNUMBER = "card";
    preview.invoices[0].IQPAIDDATE = rt::DATE(3, 8, 2026);
    preview.invoices[1].IQPAIDDATE = rt::DATE(3, 9, 2026);
    ASSERT_TRUE(importIntoBatch(preview, APB).written);
    std::vector<APINVBRecord> written = invoicesOf(APB.BatchID);
    ASSERT_EQ(written.size(), 2u);

    const APINVBRecord& spread = written[0];
    EXPECT_EQ(spread.ApprovedAmount.value(), money("110.00"));
    EXPECT_EQ(spread.PreTaxAmount.value(), money("100.00"));
    std::vector<std::string> taxes;
    for (const APDETBRecord& line : linesOf(spread.InvoiceID)) taxes.push_back(line.TaxAmount.value().toText());
    EXPECT_EQ(taxes, (std::vector<std::string>{"3.33", "3.33", "3.34"}));
    EXPECT_EQ(spread.PrePaid, 2);
    EXPECT_EQ(spread.CheckNo, "Card");
    EXPECT_EQ(spread.CheckingAccount, "7000");  // the first card account of the chart
    EXPECT_EQ(spread.DueDate, rt::DATE(4, 6, 2026));
    EXPECT_EQ(spread.APAccount, "2000");
    EXPECT_EQ(spread.PayStatusFlag, "O");

    const APINVBRecord& undated = written[1];
    EXPECT_EQ(undated.InvoiceDate, rt::TODAY());
    EXPECT_EQ(undated.ApprovedAmount.value(), money("42.00"));  // no lines: the file's total
    EXPECT_EQ(undated.PrePaid, 1);
    EXPECT_EQ(undated.CheckNo, "");
    EXPECT_EQ(undated.CheckingAccount, "1000");
    EXPECT_TRUE(linesOf(undated.InvoiceID).empty());
}

TEST_F(BatchIo, AOneRecordFileGivesEachInvoiceOneLine) {
    ImportSource source;
    source.format = 'T';
    source.fileType = 2;
    source.dateFormat = "MMDDYYYY";
    source.layout = "V00#00D00X00A00u00G00N00###";
    source.headerFile = writeFile("one.txt", "Vendor\tNo\tDate\n12\tR-1\t03072026\t10.00\t110.00\t27.5\t5000\tRent\n");
    source.headerFileHasTitles = true;
    ImportPreview preview = previewImport(source, "Demo Co");
    ASSERT_TRUE(preview.findings.empty()) << preview.findings.front().EQDESCRIPTION.str();
    ASSERT_TRUE(importIntoBatch(preview, APB).written);
    std::vector<APINVBRecord> written = invoicesOf(APB.BatchID);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].InvoiceDate, rt::DATE(3, 7, 2026));
    EXPECT_EQ(written[0].ApprovedAmount.value(), money("110.00"));
    EXPECT_EQ(written[0].PreTaxAmount.value(), money("100.00"));
    std::vector<APDETBRecord> lines = linesOf(written[0].InvoiceID);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Amount.value(), money("100.00"));
    EXPECT_EQ(lines[0].TaxAmount.value(), money("10.00"));
    EXPECT_EQ(lines[0].TotalAmount.value(), money("110.00"));
    EXPECT_EQ(lines[0].UnitCost.value(), money("27.5"));
    EXPECT_EQ(lines[0].ControlAccount, "5000");
    EXPECT_EQ(lines[0].DetailType, "G/L Account");
    EXPECT_EQ(lines[0].Description, "Rent");
}

}  // namespace
}  // namespace batchiotest
