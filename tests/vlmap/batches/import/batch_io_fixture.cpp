/*
 * Builds the small company that the invoice export and import tests run on, and gives them helpers
 * to add, read back and post batch invoices. The helpers work through the global record buffers,
 * so each call changes the current record of the file it touches. Setup leaves the files open for
 * direct use; a test closes them before a window runs, and postBatch closes them itself.
 */
#include "batch_io_fixture.h"

#include <fstream>

#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/payment_files.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"
#include "suite/standin/rows.h"
#include "support/named_accounts.h"
#include "vlmap/batches/import/import_layout.h"

namespace batchiotest {

namespace {

// The files the fixture makes and keeps open.
std::vector<rt::FileBase*> batchFiles() {
    // Creation, opening and closing all go by this list, so a file added here is handled in all
    // three.
    return {&APB, &APIB, &APDB, &APIPB, &APDPB, &APV, &API, &JCH, &JCC, &EQC, &GLM, &SYS, &JCL};
}

}  // namespace

BatchIo::BatchIo() : ModuleCompany({.files = batchFiles()}) {}

void BatchIo::SetUp() {
    ModuleCompany::SetUp();
    // A fatal failure in the base setup only returns from that function, so it is checked here
    // before any file is opened.
    if (HasFatalFailure()) return;
    for (rt::FileBase* f : batchFiles()) ASSERT_EQ(f->OPEN(), 0) << f->name();
    for (const char* a : {"1000", "2000", "2100", "5000", "5100", "5200", "7000"}) {
        GLM.CLEAR();
        GLM.Account = a;
        // Account 7000 is the one card account, which the import falls back on for a card payment
        // when the batch names none.
        GLM.AccountType = std::string(a) == "7000" ? "V" : "";
        ASSERT_EQ(GLM.ADD(), 0);
    }
    SYS.CLEAR();
    SYS.CheckingAccount = "1000";
    SYS.APAccount = "2000";
    SYS.SPAccount = "2100";
    SYS.MaterialCostAccount = "5100";
    SYS.SubcontractCostAccount = "5200";
    ASSERT_EQ(SYS.ADD(), 0);
    books::vendor({.id = 12, .name = "Acme Supply", .more = [](APVENDORRecord& v) {
                       v.DueType = "N";
                       v.DueDays = 30;
                   }});
    books::vendor({.id = 13, .name = "Cole Steel", .more = [](APVENDORRecord& v) {
                       v.DueType = "D";
                       v.DueDays = 10;
                       v.DueCutoff = 20;
                   }});
    books::job({.id = "J1"});
    JCC.CLEAR();
    JCC.JobID = "J1";
    JCC.CostCode = "100";
    JCC.CostType = "M";
    // The mask joins cost code and cost type, "100" and "M". Invoice lines carry this joined form;
    // a plain "100" is reported as a bad cost code.
    JCC.EntryMask = "100M";
    ASSERT_EQ(JCC.ADD(), 0);
    // The loop ends with batch 2 in the APB buffer, and tests that pass APB to the import rely on
    // that as their target.
    for (uint16_t b : {1, 2}) {
        APB.CLEAR();
        APB.BatchID = b;
        ASSERT_EQ(APB.ADD(), 0);
    }
}

void BatchIo::TearDown() {
    closeFiles();
    ModuleCompany::TearDown();
}

// Files already closed are skipped, so teardown may follow a test that closed them itself.
void BatchIo::closeFiles() {
    for (rt::FileBase* f : batchFiles())
        if (f->isOpen()) f->CLOSE();
}

uint32_t BatchIo::addInvoice(uint16_t batch, const std::function<void()>& fill) {
    APIB.CLEAR();
    APIB.BatchNo = std::to_string(batch);
    APIB.VendorID = 12;
    APIB.Type = "T";
    APIB.InvoiceDate = rt::DATE(3, 7, 2026);
    // The caller's values go in after the defaults and can replace them, such as vendor 13 for a
    // subcontract invoice.
    fill();
    EXPECT_EQ(APIB.ADD(), 0);
    // The ID is read from the buffer after ADD, which has filled it in.
    return APIB.InvoiceID;
}

void BatchIo::addLine(uint32_t invoice, const std::function<void()>& fill) {
    APDB.CLEAR();
    APDB.InvoiceID = invoice;
    fill();
    EXPECT_EQ(APDB.ADD(), 0);
}

std::vector<APINVBRecord> BatchIo::invoicesOf(uint16_t batch) {
    std::vector<APINVBRecord> rows;
    // NEXT overwrites the buffer, so the batch number is kept apart to tell where the batch ends.
    const std::string number = std::to_string(batch);
    APIB.BatchNo = number;
    rt::KeyRef key = APIB.key("KEYBATCHNO");
    APIB.SET(key, key);
    while (APIB.NEXT() == 0 && APIB.BatchNo == number) rows.push_back(APIB);
    return rows;
}

std::vector<APDETBRecord> BatchIo::linesOf(uint32_t invoice) {
    std::vector<APDETBRecord> rows;
    // Rows are read in key order from this invoice on, stopping at the first line of another
    // invoice or at the end of the file.
    APDB.InvoiceID = invoice;
    rt::KeyRef key = APDB.key("KEYINVOICEID");
    APDB.SET(key, key);
    while (APDB.NEXT() == 0 && APDB.InvoiceID == invoice) rows.push_back(APDB);
    return rows;
}

void BatchIo::postBatch(uint16_t batch) {
    SYS.SET();
    ASSERT_EQ(SYS.NEXT(), 0);
    // Accounts already in the chart are kept and the others added, so each account named in the
    // settings exists when the posting runs.
    for (const std::string& account : vlmtest::nameEveryAccount(SYS)) {
        GLM.Account = account;
        if (GLM.GET(GLM.key("KEYACCOUNT")) == 0) continue;
        GLM.CLEAR();
        GLM.Account = account;
        ASSERT_EQ(GLM.ADD(), 0);
    }
    SYS.LastJournalNo = 10;
    ASSERT_EQ(SYS.PUT(), 0);
    // The settings are saved first, because the posting reads them from the file after this close.
    closeFiles();
    suitetest::add(GLF, [] {
        GLF.FiscalPeriod = 3;
        GLF.Label = "MAR";
        GLF.StartDate = rt::DATE(3, 1, 2026);
        GLF.EndDate = rt::DATE(3, 31, 2026);
        GLF.Status = "O";
    });
    // This row marks the current user as posting invoices, the claim the browse would have made.
    suitetest::add(NET, [] {
        NET.UserID = USERID();
        NET.CompanyID = COMPANYID();
        NET.Company = COMPANYID();
        NET.PostingProcess = "Accounts Payable Invoices";
    });
    TAGQUE.free();
    TAGQUE.TAGQUE = batch;
    TAGQUE.add();
    // POSTTYPE carries the request in and the result out, so it is set just before the call and
    // checked after it.
    POSTTYPE = 9;
    POSTINGCONTROL();
    TAGQUE.free();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
}

vlmap::batchio::ImportSource BatchIo::builtInSource(const std::string& file, bool generic) {
    vlmap::batchio::ImportSource source;
    source.dateFormat = "MM/DD/YYYY";
    // Only one file is named, since header and detail lines stand together in it. The generic flag
    // must match the mode the file was written in.
    source.headerFile = file;
    source.layout = vlmap::batchio::builtInLayout(generic);
    return source;
}

std::string BatchIo::writeFile(const std::string& name, const std::string& text) const {
    std::string path = dir.file(name);
    // Binary mode keeps line ends and UTF-16 bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace batchiotest
