#include "posting_books.h"

#include <filesystem>

#include "check_books.h"
#include "posting_rows.h"
#include "runtime/decimal.h"
#include "runtime/store/child_process.h"
#include "suite/data/call_log.h"
#include "suite/misc/journal.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/rows.h"
#include "support/books_audit.h"
#include "support/tool_run.h"

namespace postingtest {

namespace {

rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

void addPeriod(uint16_t number, const char* label, int month, const char* status) {
    suitetest::add(GLF, [&] {
        GLF.FiscalPeriod = number;
        GLF.Label = label;
        GLF.StartDate = rt::DATE(month, 1, 2026);
        GLF.EndDate = rt::DATE(month + 1, 0, 2026);
        GLF.Status = status;
    });
}

template <class R>
void create(rt::File<R>& file) {
    ASSERT_TRUE(file.CREATE() == 0) << file.name();
}

}  // namespace

void addBooks() {
    using namespace account;
    for (const char* a : {Checking, Payables, Subcontracts, Retention, Discounts, Expense, MaterialCost,
                          SubcontractCost, Backcharges, Surcharges, Missing})
        suitetest::add(GLM, [&] { GLM.Account = a; });
    suitetest::add(SYS, [] {
        SYS.MissingAccount = Missing;
        SYS.LastJournalNo = 41;
        SYS.CurrentFiscalPeriod = 6;
        SYS.CurrentFPLabel = "JUN";
        SYS.APAccount = Payables;
        SYS.SPAccount = Subcontracts;
        SYS.RetentionPayableAccount = Retention;
        SYS.MaterialCostAccount = MaterialCost;
        SYS.SubcontractCostAccount = SubcontractCost;
        SYS.DiscountAccount = Discounts;
    });
    addPeriod(6, "JUN", 6, "O");
    addPeriod(7, "JUL", 7, "C");
    suitetest::add(JCC, [] {
        JCC.JobID = "J1";
        JCC.CostCode = "100";
        JCC.CostType = "M";
        JCC.EntryMask = "100M";
        JCC.CostToDate = 1000;
        JCC.UnitsToDate = 10;
    });
    create(GLT);
    create(GLBAL);
    create(API);
    create(APD);
    create(APIB);
    create(APDB);
    create(APIPB);
    create(APDPB);
    create(APIP);
    create(APDP);
    create(POR);
    create(POD);
    create(POM);
    create(NOTE);
    create(IMG);
    create(APB);
}

void addBatchInvoice(uint16_t batch, uint32_t id, const std::function<void()>& fill) {
    suitetest::add(APIB, [&] {
        APIB.InvoiceID = id;
        APIB.BatchNo = std::to_string(batch);
        APIB.VendorID = 12;
        APIB.Type = "T";
        APIB.InvoiceNo = "INV-" + std::to_string(id);
        APIB.InvoiceDate = June15;
        APIB.EnterDate = June15;
        APIB.PayStatusFlag = "O";
        APIB.APAccount = account::Payables;
        APIB.SPAccount = account::Subcontracts;
        fill();
    });
}

void addBatchLine(uint32_t invoice, uint32_t id, const char* type, const char* account, const char* amount) {
    suitetest::add(APDB, [&] {
        APDB.DetailID = id;
        APDB.InvoiceID = invoice;
        APDB.DetailType = type;
        APDB.ControlAccount = account;
        APDB.Amount = money(amount);
        APDB.TotalAmount = money(amount);
    });
}

void addJobLine(uint32_t invoice, uint32_t id, const char* costCode, const char* amount, int units, bool posted) {
    auto fill = [&](InvoiceLineFields& line) {
        line.DetailID = id;
        line.InvoiceID = invoice;
        line.DetailType = "Job";
        line.JobID = "J1";
        line.CostCode = costCode;
        line.Amount = money(amount);
        line.TotalAmount = money(amount);
        line.Quantity = units;
    };
    if (posted)
        suitetest::add(APD, [&] { fill(APD); });
    else
        suitetest::add(APDB, [&] { fill(APDB); });
}

void addPostedLine(uint32_t invoice, uint32_t id, const char* account, const char* amount) {
    suitetest::add(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.DetailType = "G/L Account";
        APD.ControlAccount = account;
        APD.Amount = money(amount);
        APD.TotalAmount = money(amount);
    });
}

void addPostedInvoice(uint32_t id, const std::function<void()>& fill) {
    suitetest::add(API, [&] {
        API.InvoiceID = id;
        API.BatchNo = "1";
        API.Posted = 1;
        API.FPPosted = 6;
        API.FPPostedLabel = "JUN";
        API.PostedJournalNo = 30;
        API.VendorID = 12;
        API.Type = "T";
        API.InvoiceNo = "INV-" + std::to_string(id);
        API.InvoiceDate = June15;
        API.PayStatusFlag = "O";
        API.APAccount = account::Payables;
        API.SPAccount = account::Subcontracts;
        fill();
    });
    checkbooks::carryInPayables();
}

void Books::SetUp() {
    Company::SetUp();
    freshCompany(0);
}

void Books::TearDown() {
    clearInputs();
    // Every posting test's scenario ends in sound books, refused ones too.
    for (const std::string& company : companies_) EXPECT_EQ(vlmtest::auditBooks(company), "") << company;
    Company::TearDown();
}

void Books::freshCompany(int number) {
    std::filesystem::path folder = dir.path() / ("case" + std::to_string(number));
    std::filesystem::create_directories(folder);
    rt::setDataFolder(folder.string());
    DATAPATH = folder.string();
    database = (folder / "company.db").string();
    companies_.push_back(database);
    clearInputs();
    addBooks();
}

void Books::clearInputs() {
    POSTTYPE = 0;
    DECIMALVARIABLE = 0;
    GLTRANSDESC = "";
    TAGQUE.free();
}

void Books::tag(uint32_t id) {
    TAGQUE.TAGQUE = id;
    TAGQUE.add();
}

std::string Books::sql(const std::string& query) const {
    vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

std::string Books::everything() const {
    // Every column but the row version, which a rollback renews.
    const std::string tables = "'GLTRANS','GLBAL','SYSTEMS','APINV','APDETAIL','APINVPMT','APDETPMT','APINVB','APDETB',"
                               "'APINVPMB','APDETPMB','JCCOST','POREC','PODETAIL','POMASTER','NOTES','IMAGES','APBATCH'";
    std::string columns = sql("SELECT m.name || '|' || group_concat('\"' || p.name || '\"') FROM sqlite_master m, "
                              "pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name IN (" + tables +
                              ") AND p.name <> 'vlm$ver' GROUP BY m.name ORDER BY m.name");
    std::string query;
    std::size_t at = 0;
    while (at < columns.size()) {
        std::size_t end = columns.find('\n', at), bar = columns.find('|', at);
        query += "SELECT '" + columns.substr(at, bar - at) + "', " + columns.substr(bar + 1, end - bar - 1) + " FROM " +
                 columns.substr(at, bar - at) + " ORDER BY 2;";
        at = end + 1;
    }
    return sql(query);
}

void Books::expectRefused(const std::function<int()>& post, int type, const std::string& reason) {
    std::string before = everything();
    user.answer(1, "Posting Not Done");
    EXPECT_EQ(post(), type) << reason;
    EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("refused"), reason);
    EXPECT_EQ(everything(), before) << reason;
}

int64_t Books::ledgerLines() { return suitetest::rows(GLT); }

void Books::expectKilledPostingUndone(const std::function<bool()>& body) {
    std::string before = everything();
    storetest::StoppedChild child(body);
    ASSERT_TRUE(child.done()) << "the child wrote no ledger lines";
    child.kill();
    { suite::Journal journal; }
    EXPECT_EQ(everything(), before);
}

}  // namespace postingtest
