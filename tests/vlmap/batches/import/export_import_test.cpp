// The invoice export file read back by Python's csv module in both modes, the
// round trip export -> preview -> import giving every field back, and what
// the import writes: tax spread, totals, payments, due dates; lines on no
// account of the chart left out; files in the Windows code page or UTF-16.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "batch_io_fixture.h"
#include "runtime/store/child_process.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/utf8.h"
#include "runtime/windows1252.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/payment_files.h"
#include "suite/misc/posting.h"
#include "suite/standin/rows.h"
#include "support/books_audit.h"
#include "support/held_files.h"
#include "support/named_accounts.h"
#include "support/small_disk.h"
#include "support/stored_texts.h"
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

// A text as the export writes it: line breaks as blanks.
std::string flat(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// The imported invoices (`after`) carry every exported field of `before`,
// and so do their lines.
void expectSameInvoices(const std::vector<APINVBRecord>& before, const std::vector<APINVBRecord>& after) {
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
        EXPECT_EQ(rt::CLIP(b.Description.str()), rt::CLIP(flat(a.Description.str())));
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
        std::vector<APDETBRecord> la = BatchIo::linesOf(a.InvoiceID), lb = BatchIo::linesOf(b.InvoiceID);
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
            EXPECT_EQ(rt::CLIP(lb[n].Description.str()), rt::CLIP(flat(la[n].Description.str())));
        }
    }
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

// The export writes over a file and keeps its mode; a new file gets the
// mode the user's umask gives, never the private work file's.
TEST_F(BatchIo, AnExportKeepsTheModeOfTheFileItReplaces) {
    fillBatchOne();
    namespace fs = std::filesystem;
    const mode_t mask = ::umask(027);
    const std::string existing = writeFile("existing.txt", "old text\n");
    fs::permissions(existing, fs::perms(0644));
    const std::string fresh = dir.file("fresh.txt");
    EXPECT_TRUE(exportBatch(1, existing, false).problems.empty());
    EXPECT_TRUE(exportBatch(1, fresh, false).problems.empty());
    ::umask(mask);
    EXPECT_EQ(fs::status(existing).permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0640));
    EXPECT_EQ(pythonRows(existing), pythonRows(fresh));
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
    expectSameInvoices(before, after);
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

// Every field at the edge of its range, of either sign, comes back: the
// widest numbers, the highest vendor number, the longest texts with quotes,
// commas and line breaks (these come back as blanks), the first and last
// dates.
TEST_F(BatchIo, EveryFieldAtItsFullRangeComesBack) {
    books::vendor({.id = 4294967295u, .name = "Last Vendor"});
    books::job({.id = "JOB-567890"});
    auto filled = [](std::size_t length) { return ("\"Quoted\", comma, " + std::string(100, 'x')).substr(0, length); };
    const std::string described = ("Two \"lines\",\r\nthen three\nand more " + std::string(100, 'y')).substr(0, 100);
    for (const char* sign : {"", "-"}) {
        const rt::Decimal money15 = money((sign + std::string("9999999999999.99")).c_str());
        BatchIo::addInvoice(1, [&] {
            APIB.VendorID = 4294967295u;
            APIB.InvoiceNo = filled(30);
            APIB.InvoiceDate = rt::kFirstDate;
            APIB.DueDate = rt::kLastDate;
            APIB.DiscountExpires = rt::DATE(2, 29, 2000);
            APIB.Description = described.substr(0, 50);
            APIB.JobID = "JOB-567890";
            APIB.CostCode = filled(14);
            APIB.Quantity = money15;
            APIB.Tax = money15;
            APIB.Discount = money15;
            APIB.Retention = money15;
            APIB.PurchaseOrderID = filled(15);
            APIB.ApprovedAmount = money15;
        });
        const uint32_t withLine = BatchIo::addInvoice(1, [&] {
            APIB.InvoiceNo = std::string("LINE") + sign;
            APIB.ApprovedAmount = money15;
        });
        BatchIo::addLine(withLine, [&] {
            APDB.Quantity = money((sign + std::string("99999999999.9999")).c_str());
            APDB.UnitCost = money((sign + std::string("9999999999999999.999999999999999")).c_str());
            APDB.Amount = money15;
            APDB.JobID = filled(10);
            APDB.CostCode = filled(13) + "M";  // a job line's code ends in its cost type
            APDB.EquipmentID = filled(10);
            APDB.CostCategory = filled(10);
            APDB.ControlAccount = filled(12);
            APDB.Description = described;
        });
    }
    const std::string file = dir.file("edges.txt");
    ASSERT_TRUE(exportBatch(1, file, false).problems.empty());
    std::ifstream written(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(written), {}};
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);  // two invoices and a line of each sign, none broken
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 6);
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    EXPECT_TRUE(preview.findings.empty()) << preview.findings.front().EQDESCRIPTION.str();
    ASSERT_TRUE(importIntoBatch(preview, APB).written);
    expectSameInvoices(invoicesOf(1), invoicesOf(2));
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
    ImportOutcome outcome;
    {
        const vlmtest::HeldFiles held(dir.path(), [] { return std::vector<rt::FileBase*>{&APIB, &APDB}; });
        outcome = importIntoBatch(preview, APB);
    }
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
    EXPECT_EQ(spread.DueDate, 0);  // paid: nothing falls due, as the forms' save leaves it
    EXPECT_EQ(spread.APAccount, "2000");
    EXPECT_EQ(spread.PayStatusFlag, "P");

    const APINVBRecord& undated = written[1];
    EXPECT_EQ(undated.InvoiceDate, rt::TODAY());
    EXPECT_EQ(undated.ApprovedAmount.value(), money("42.00"));  // no lines: the file's total
    EXPECT_EQ(undated.PrePaid, 1);
    EXPECT_EQ(undated.CheckNo, "");
    EXPECT_EQ(undated.CheckingAccount, "1000");
    EXPECT_TRUE(linesOf(undated.InvoiceID).empty());
}

// A paid invoice of the file is imported with its payment as the forms' save
// writes it: paid, with its payment row and its lines' shares. Posted, each
// takes its cash line on its account and stands paid in full, so payment
// selection has nothing left of it to offer.
TEST_F(BatchIo, APaidImportIsPaidAndPostsItsCashLine) {
    APB.CreditCardAccount = "";
    const std::string file = writeFile("paid.txt",
                                       "H,12,\"PAID-CHECK\", 3/ 7/2026,,T,\"\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
                                       "D,1,0,250.00,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n"
                                       "H,12,\"PAID-CARD\", 3/ 7/2026,,T,\"\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
                                       "D,1,0,60.00,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n"
                                       "D,1,0,40.00,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n");
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    ASSERT_TRUE(preview.findings.empty());
    preview.invoices[0].IQCHECKNUMBER = "1001";
    preview.invoices[0].IQPAIDDATE = rt::DATE(3, 8, 2026);
    preview.invoices[1].IQCHECKNUMBER = "card";
    preview.invoices[1].IQPAIDDATE = rt::DATE(3, 8, 2026);
    ASSERT_TRUE(importIntoBatch(preview, APB).written);
    for (const APINVBRecord& invoice : invoicesOf(APB.BatchID)) {
        EXPECT_EQ(invoice.PayStatusFlag, "P") << invoice.InvoiceNo.str();
        EXPECT_EQ(invoice.Payments.value(), invoice.ApprovedAmount.value()) << invoice.InvoiceNo.str();
    }
    EXPECT_EQ(suitetest::rows(APIPB), 2);
    EXPECT_EQ(suitetest::rows(APDPB), 3) << "a share of each line";

    ASSERT_NO_FATAL_FAILURE(postBatch(APB.BatchID));
    const std::string database = (dir.path() / "company.db").string();
    const vlmtest::ToolRun cash = vlmtest::runTool(
        {"sqlite3", database,
         "SELECT t.Account, t.DebitCredit, t.Amount, t.CheckNo FROM GLTRANS t JOIN APINVPMT p ON p.GLTID = t.RecordID "
         "ORDER BY t.RecordID; SELECT PayStatusFlag, ApprovedAmount - Payments FROM APINV ORDER BY InvoiceID"});
    EXPECT_EQ(cash.output, "1000|C|25000|1001\n7000|C|10000|Card\nP|0\nP|0\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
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

namespace batchiotest {
namespace {

// A line of a one-file source books to an account a user can name, or it
// is not imported: a line whose account is not in the chart is found with
// "Bad Account#", a job line whose cost code ends in no cost type (which
// names the job's cost account) with "Bad Cost Code", each under its line
// number and left out; a one-record invoice on no account is left out with
// its finding. What is imported posts with no line on the missing-accounts
// account.
TEST_F(BatchIo, ALineOnNoAccountOfTheChartIsFoundAndLeftOut) {
    const std::string file = writeFile("accounts.txt",
                                       "H,12,\"A1\", 3/ 7/2026,,T,\"\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
                                       "D,1,10,10,\"\",\"\",\"\",\"\",\"99999\",\"\"\r\n"
                                       "D,1,20,20,\"J1\",\"100\",\"\",\"\",\"5000\",\"\"\r\n"
                                       "D,1,30,30,\"J1\",\"100M\",\"\",\"\",\"\",\"\"\r\n"
                                       "D,1,40,40,\"\",\"\",\"\",\"\",\"5000\",\"\"\r\n");
    ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
    std::vector<std::string> found;
    for (const ImportFinding& f : preview.findings) found.push_back(std::to_string(f.EQRECORD) + " " + f.EQDESCRIPTION.str());
    EXPECT_EQ(found, (std::vector<std::string>{"2 Bad Account#: 99999", "3 Bad Cost Code: 100"}));
    ASSERT_EQ(preview.details.size(), 2u);

    ImportSource oneRecord;
    oneRecord.format = 'T';
    oneRecord.fileType = 2;
    oneRecord.dateFormat = "MMDDYYYY";
    oneRecord.layout = "V00#00D00A00G00###";
    oneRecord.headerFile = writeFile("one.txt", "12\tR-1\t03072026\t110.00\t99999\n12\tR-2\t03072026\t20.00\t5000\n");
    const ImportPreview rent = previewImport(oneRecord, "Demo Co");
    ASSERT_EQ(rent.findings.size(), 1u);
    EXPECT_EQ(std::to_string(rent.findings[0].EQRECORD) + " " + rent.findings[0].EQDESCRIPTION.str(),
              "1 Bad Account#: 99999");
    ASSERT_EQ(rent.invoices.size(), 1u);
    EXPECT_EQ(rent.invoices[0].IQINVOICENO, "R-2");

    ASSERT_TRUE(importIntoBatch(preview, APB).written);
    ASSERT_TRUE(importIntoBatch(rent, APB).written);
    ASSERT_NO_FATAL_FAILURE(postBatch(APB.BatchID));
    const std::string database = (dir.path() / "company.db").string();
    const vlmtest::ToolRun booked = vlmtest::runTool(
        {"sqlite3", database, "SELECT Account, DebitCredit, SUM(Amount) FROM GLTRANS GROUP BY Account, DebitCredit"});
    EXPECT_EQ(booked.output, "2000|C|9000\n5000|D|6000\n5100|D|3000\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
}

// A text as UTF-16 with its byte-order mark.
std::string utf16(std::string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        const char high = char(u >> 8), low = char(u & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = rt::nextCodePoint(text, at);
        if (c < 0x10000) {
            unit(c);
        } else {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

// A file as Windows writes it in its code page (Latin-1's letters and the
// code page's dash), or in UTF-16 by its byte-order mark in either byte
// order, reads as the same text: imported, the texts are as typed and every
// text of the database is whole UTF-8; exported again, the file reads back
// as strict UTF-8. A four-byte character comes through UTF-16's surrogate
// pairs. A file that is none of these is refused whole, with one message
// naming it.
TEST_F(BatchIo, AFileInTheWindowsCodePageOrUtf16ReadsAsItsText) {
    const std::string described = "B\u00e9ton coul\u00e9 \u2013 fa\u00e7ade \u00d8";
    const auto lines = [](const std::string& description, const std::string& line) {
        return "H,12,\"" + description + "\", 3/ 7/2026,,T,\"" + description +
               "\",\"\",\"\",0,0,0,,0,\"\",0\r\nD,1,10,10,\"\",\"\",\"\",\"\",\"5000\",\"" + line + "\"\r\n";
    };
    bool exact = false;
    struct Case {
        const char* name;
        std::string bytes;
        std::string line;  // the line's description as it reads
    };
    const Case cases[] = {
        {"Windows code page", rt::toWindows1252(lines(described, "cr\u00e8me"), exact), "cr\u00e8me"},
        {"UTF-16, little-endian", utf16(lines(described, "\U0001d49c\u5efa"), false), "\U0001d49c\u5efa"},
        {"UTF-16, big-endian", utf16(lines(described, "\U0001d49c\u5efa"), true), "\U0001d49c\u5efa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = writeFile("typed.txt", c.bytes);
        ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
        EXPECT_TRUE(preview.findings.empty()) << preview.findings.front().EQDESCRIPTION.str();
        EXPECT_TRUE(preview.unread.empty());
        ASSERT_TRUE(importIntoBatch(preview, APB).written);
        const std::vector<APINVBRecord> written = invoicesOf(APB.BatchID);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].InvoiceNo.str(), described);
        EXPECT_EQ(written[0].Description.str(), described);
        ASSERT_EQ(linesOf(written[0].InvoiceID).size(), 1u);
        EXPECT_EQ(linesOf(written[0].InvoiceID)[0].Description.str(), c.line);
        EXPECT_EQ(vlmtest::brokenTexts((dir.path() / "company.db").string()), std::vector<std::string>{});

        const std::string exported = dir.file("again.txt");
        ASSERT_EQ(exportBatch(APB.BatchID, exported, false).written, 1);
        const vlmtest::ToolRun read = vlmtest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:
    rows = list(csv.reader(f))
print(rows[0][6] + '|' + rows[1][9])
)",
                                                        exported});
        EXPECT_EQ(read.output, described + "|" + c.line + "\n");
        APIB.SET();
        while (APIB.NEXT() == 0) ASSERT_EQ(APIB.DELETE(), 0);
        APDB.SET();
        while (APDB.NEXT() == 0) ASSERT_EQ(APDB.DELETE(), 0);
    }

    for (const std::string& bytes : {std::string("H\0,\x00" "1\0", 6), std::string("H,12,\"A\x81\"\r\n"),
                                     std::string("\xFF\xFE" "H\0\x00\xDC", 6)}) {
        const std::string file = writeFile("unread.txt", bytes);
        const ImportPreview preview = previewImport(builtInSource(file), "Demo Co");
        EXPECT_TRUE(preview.invoices.empty());
        EXPECT_TRUE(preview.findings.empty());
        EXPECT_EQ(preview.unread,
                  std::vector<std::string>{file + " is not text in UTF-8, UTF-16 or the Windows code page (Windows-1252)."});
    }
}

}  // namespace
}  // namespace batchiotest
