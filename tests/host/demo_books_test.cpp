// The demo company built as `vlmhost demo` builds it, in a folder of its own:
// its books pass the books audit, its checking account's opening balance
// declared beside the database, every invoice it seeds is posted with a pay
// status the module writes, and its standard aging report, read back by
// pdftotext, keeps each field of an invoice line in its own column.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <string>

#include <sqlite3.h>

#include "suite/books/openings.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

// The numbers of the company's invoices that are not posted, read by plain
// SQLite.
std::string unpostedInvoices(const std::string& database) {
    sqlite3* db = nullptr;
    std::string numbers;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        numbers = "cannot open " + database;
    } else {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT InvoiceNo FROM APINV WHERE Posted = 0 ORDER BY InvoiceID", -1, &s,
                               nullptr) != SQLITE_OK)
            numbers = sqlite3_errmsg(db);
        while (s && sqlite3_step(s) == SQLITE_ROW)
            numbers += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + std::string(" ");
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return numbers;
}

// The pay statuses of the company's invoices, each with its count, by plain SQLite.
std::string payStatuses(const std::string& database) {
    return vlmtest::runTool({"python3", "-c", R"py(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(' '.join('%s:%d' % r for r in db.execute(
    "SELECT PayStatusFlag, COUNT(*) FROM APINV GROUP BY PayStatusFlag ORDER BY PayStatusFlag")), end='')
)py", database}).output;
}

// The words of the PDF's invoice lines (a line with a word ending at the
// invoice id column's right edge) that run across the left edge of the
// payment text, the type or the payment information; read by pdftotext
// -bbox, one "page: word" each ("no invoice line found" when the PDF has
// none).
std::string wordsAcrossColumns(const std::string& pdf) {
    return vlmtest::runTool({"python3", "-c", R"py(import html, re, subprocess, sys
text = subprocess.run(['pdftotext', '-bbox', sys.argv[1], '-'], capture_output=True, text=True).stdout
inch = lambda x: (500 + x) * 72 / 1000  # a place on the line band, in points from the page's edge
id_end = inch(7135 + 624)
edges = [inch(x) for x in (4953, 5771, 6302)]
found, checked = [], 0
for n, page in enumerate(text.split('<page ')[1:], 1):
    words = [(float(a), float(c), float(d), html.unescape(t)) for a, c, d, t in re.findall(
        r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', page)]
    lines = {}
    for w in words:
        lines.setdefault(round(w[2]), []).append(w)
    for line in lines.values():
        ids = [w for w in line if abs(w[1] - id_end) < 1.5]
        if not ids:
            continue
        checked += 1
        found += ['%d: %s' % (n, w[3]) for w in line for e in edges if w[0] < e - 0.5 and w[1] > e + 0.5]
print(chr(10).join(found) if checked else 'no invoice line found', end='')
)py", pdf}).output;
}

TEST(DemoBooks, TheDemoCompanysBooksPassTheAudit) {
    vlmtest::TempDir dir;
    const std::filesystem::path company = dir.path() / "demo-company";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const vlmtest::ToolRun demo = vlmtest::runTool({VLM_HOST_PROGRAM, "demo", company.string()}, std::chrono::minutes(5));
    ASSERT_EQ(demo.status, 0) << demo.output;
    std::ifstream openings(company / books::kOpeningBalancesFile);
    std::stringstream declared;
    declared << openings.rdbuf();
    EXPECT_THAT(declared.str(), testing::MatchesRegex("1000,[0-9]+,250000\\.00\n"));
    EXPECT_EQ(vlmtest::auditBooks((company / "company.db").string()), "");
    EXPECT_EQ(unpostedInvoices((company / "company.db").string()), "");
    EXPECT_THAT(payStatuses((company / "company.db").string()), testing::MatchesRegex("O:[0-9]+ P:[0-9]+( U:[0-9]+)?"));
    EXPECT_EQ(wordsAcrossColumns((company / "Aging Report.pdf").string()), "");
}

}  // namespace
