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
