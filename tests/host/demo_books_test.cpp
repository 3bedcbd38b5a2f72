// The demo company built as `vlmhost demo` builds it, in a folder of its own:
// its books pass the books audit, its checking account's opening balance
// declared beside the database, every invoice it seeds is posted with a pay
// status the module writes, and its standard aging report, read back by
// pdftotext, keeps each field of an invoice line in its own column; every
// text it wrote (the database's, the PDFs' read back by pdftotext, the text
// files') is whole UTF-8, its accented, CJK and four-byte names and numbers
// cut by characters; and each of its vendors, saved on the vendor form as it
// stands, is written back unchanged and without a change note.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/demo_check_register.h"
#include "host/demo_report_pdf.h"
#include "host/run.h"
#include "runtime/files.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/books/openings.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "support/books_audit.h"
#include "support/cut_texts.h"
#include "support/stored_texts.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "vlmap/vendors/update_ap_vendor.h"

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

// The demo built once for the tests of this file.
class DemoBooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new vlmtest::TempDir;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        demo_ = new vlmtest::ToolRun(
            vlmtest::runTool({VLM_HOST_PROGRAM, "demo", company().string()}, std::chrono::minutes(5)));
    }
    static void TearDownTestSuite() {
        delete demo_;
        delete dir_;
    }
    static std::filesystem::path company() { return dir_->path() / "demo-company"; }
    static const vlmtest::ToolRun& demo() { return *demo_; }

private:
    static inline vlmtest::TempDir* dir_ = nullptr;
    static inline vlmtest::ToolRun* demo_ = nullptr;
};

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
// invoice id column's right edge) that stand in no single column of the
// line: a word runs from one column into the next, or letters the page
// hides beyond a column are still in the PDF. Read by pdftotext -bbox, one
// "page: word" each ("no invoice line found" when the PDF has none).
std::string wordsAcrossColumns(const std::string& pdf) {
    return vlmtest::runTool({"python3", "-c", R"py(import html, re, subprocess, sys
text = subprocess.run(['pdftotext', '-bbox', sys.argv[1], '-'], capture_output=True, text=True).stdout
inch = lambda x: (500 + x) * 72 / 1000  # a place on the line band, in points from the page's edge
# The line's fields, x and width: number (as wide as without a job), job,
# date, period, amount, retainage, not approved, discount, its mark, its
# text, the payment text, type, payment information, invoice id.
fields = [(0, 1400), (844, 530), (1385, 420), (1729, 300), (1615, 1000), (2156, 1000), (2833, 800),
          (3135, 1000), (4125, 80), (4208, 750), (4948, 823), (5771, 520), (6302, 1052), (7135, 624)]
columns = [(inch(x) - 0.5, inch(x + w) + 0.5) for x, w in fields]
id_end = inch(7135 + 624)
found, checked = [], 0
for n, page in enumerate(text.split('<page ')[1:], 1):
    words = [(float(a), float(c), float(d), html.unescape(t)) for a, c, d, t in re.findall(
        r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', page)]
    lines = {}
    for w in words:
        lines.setdefault(round(w[2]), []).append(w)
    for line in lines.values():
        if not [w for w in line if abs(w[1] - id_end) < 1.5]:
            continue
        checked += 1
        found += ['%d: %s' % (n, w[3]) for w in line if not any(a <= w[0] and w[1] <= b for a, b in columns)]
print(chr(10).join(found) if checked else 'no invoice line found', end='')
)py", pdf}).output;
}

TEST_F(DemoBooks, TheDemoCompanysBooksPassTheAudit) {
    const std::filesystem::path company = DemoBooks::company();
    ASSERT_EQ(demo().status, 0) << demo().output;
    std::ifstream openings(company / books::kOpeningBalancesFile);
    std::stringstream declared;
    declared << openings.rdbuf();
    EXPECT_THAT(declared.str(), testing::MatchesRegex("1000,[0-9]+,250000\\.00\n"));
    EXPECT_EQ(vlmtest::auditBooks((company / "company.db").string()), "");
    EXPECT_EQ(unpostedInvoices((company / "company.db").string()), "");
    // The demo's settings name every account: nothing is booked to the
    // missing-accounts account (the audit says so too).
    const vlmtest::ToolRun missing = vlmtest::runTool(
        {"sqlite3", (company / "company.db").string(),
         "SELECT COUNT(*) FROM GLTRANS WHERE Account = (SELECT MissingAccount FROM SYSTEMS)"});
    EXPECT_EQ(missing.output, "0\n");
    EXPECT_THAT(payStatuses((company / "company.db").string()), testing::MatchesRegex("O:[0-9]+ P:[0-9]+( U:[0-9]+)?"));
    EXPECT_EQ(wordsAcrossColumns((company / "Aging Report.pdf").string()), "");
}

// No text the module wrote holds a broken character: the database's texts,
// the PDFs as pdftotext reads them (no replacement character either: the
// page shows a broken byte as one), the exports and other text files. The
// demo's Ontario vendor has an accented, CJK and four-byte name and an
// accented invoice number, both longer than the reports' columns.
TEST_F(DemoBooks, EveryTextTheDemoWroteIsWholeUtf8) {
    ASSERT_EQ(demo().status, 0) << demo().output;
    EXPECT_EQ(vlmtest::brokenTexts((company() / "company.db").string()), std::vector<std::string>{});
    int pdfs = 0;
    for (auto entry = std::filesystem::recursive_directory_iterator(company());
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        // The documents the demo attaches to its vendors, and the copies kept
        // of them, are the user's, not written by the module.
        const std::string name = entry->path().filename().string();
        if (entry->is_directory() && (name == "demo-files" || name == "Attachments")) entry.disable_recursion_pending();
        if (!entry->is_regular_file()) continue;
        const std::filesystem::path& file = entry->path();
        const std::string ending = file.extension().string();
        std::string text;
        if (ending == ".pdf") {
            ++pdfs;
            const vlmtest::ToolRun read = vlmtest::runTool({"pdftotext", file.string(), "-"});
            EXPECT_EQ(read.status, 0) << file;
            text = read.output;
            EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << file;
        } else if (ending == ".txt" || ending == ".csv" || ending == ".eml" || ending == ".ini" || ending == ".log") {
            text = contents(file);
        }
        EXPECT_TRUE(vlmtest::wholeUtf8(text)) << file;
    }
    EXPECT_GT(pdfs, 0);
    EXPECT_THAT(contents(company() / "GST PST Liability Report.pdf"), testing::Not(testing::IsEmpty()));
    const vlmtest::ToolRun gst =
        vlmtest::runTool({"pdftotext", (company() / "GST PST Liability Report.pdf").string(), "-"});
    // The name, wider than its column, is cut there between two characters.
    EXPECT_THAT(gst.output, testing::HasSubstr("\u00c9CHAFAUDAGES-\u00c9 "));
}

// The rows of a query, one per line, their columns joined by "|", by plain
// SQLite.
std::string rows(const std::filesystem::path& database, const std::string& query) {
    const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database.string(), query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// Each demo vendor opened on the vendor form and saved as it stands keeps
// every field as stored, and no change note is written: what the demo
// stores is what the form's field editors would write. On a copy of the
// company, with change notes written without asking.
TEST_F(DemoBooks, EachVendorSavedAsItStandsGetsNoChangeNote) {
    ASSERT_EQ(demo().status, 0) << demo().output;
    vlmtest::TempDir dir;
    const std::filesystem::path copy = dir.path() / "demo-company", database = copy / "company.db";
    std::filesystem::copy(company(), copy, std::filesystem::copy_options::recursive);
    rows(database, "UPDATE SYSTEMS SET VendorChangeNotes = 1");
    // Every stored field; the row's version stamp moves with any write.
    std::string fields = rows(database,
                              "SELECT group_concat('\"' || name || '\"', ',') FROM pragma_table_info('APVENDOR') "
                              "WHERE name <> 'vlm$ver'");
    fields.erase(fields.find_last_not_of('\n') + 1);
    const std::string everyField = "SELECT " + fields + " FROM APVENDOR ORDER BY VendorID";
    const std::string vendors = rows(database, everyField);
    const std::string notes = rows(database, "SELECT VendorID, Note FROM NOTES WHERE Heading = 'Changes to Vendor'");
    std::vector<uint32_t> ids;
    for (std::istringstream in(rows(database, "SELECT VendorID FROM APVENDOR ORDER BY VendorID")); in;) {
        uint32_t id = 0;
        if (in >> id) ids.push_back(id);
    }
    ASSERT_GT(ids.size(), 50u);

    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    ASSERT_TRUE(host::signOn({copy.string(), "DEMO", "DMO"}));
    {
        host::ModuleSession module({"vlmhost"});
        for (uint32_t id : ids) {
            SCOPED_TRACE(id);
            rt::ScriptedUser user;
            user.window("Changing a Vendor").press("?OK");
            rt::ThreadUserPort port(user);
            ASSERT_EQ(APV.OPEN(), 0);
            APV.CLEAR();
            APV.VendorID = id;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            GLOBALREQUEST = cl::ChangeRecord;
            UpdateAPVendor();
            APV.CLOSE();
            EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        }
    }
    host::signOff();
    rt::setCurrentFolder(home);
    EXPECT_EQ(rows(database, "SELECT VendorID, Note FROM NOTES WHERE Heading = 'Changes to Vendor'"), notes);
    EXPECT_EQ(rows(database, everyField), vendors);
}

// A copy of the demo company (cp -a: new files, the same bytes) prints the
// demo's check register to its own "AP Check Register.pdf" and the open-as-of
// listing to its own PDF and export again, under the demo's own scripts,
// which answer no question: each is its report's earlier output in the copy
// as in the company copied. No row of the company's outputs names its folder.
TEST_F(DemoBooks, ACopyOfTheCompanyPrintsOverItsOwnOutputsWithoutAQuestion) {
    ASSERT_EQ(demo().status, 0) << demo().output;
    EXPECT_EQ(rows(company() / "company.db", "SELECT count(*) > 20, sum(path LIKE '/%') FROM vlm_output"), "1|0\n")
        << "the demo's outputs, kept by their places in its folder";
    vlmtest::TempDir dir;
    const std::filesystem::path copy = dir.path() / "copied-company";
    const vlmtest::ToolRun copied = vlmtest::runTool({"cp", "-a", company().string(), copy.string()});
    ASSERT_EQ(copied.status, 0) << copied.output;

    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    ASSERT_TRUE(host::signOn({copy.string(), "DEMO", "DMO"}));
    const std::string pdf = (copy / "As-Of Aging Report.pdf").string(), exported = (copy / "As-Of Aging Report.txt").string();
    const std::string browse = "Accounts Payable Open AS OF Listing";
    EXPECT_EQ(host::runCheckRegisterDemo({"vlmhost"}), 0);
    EXPECT_EQ(host::RunReportPdf("BrowseAPAsOfLimits",
                                 "window \"" + browse + "\"\nchoose ?Browse:1 \"Open at last period\"\npress ?Print\n" +
                                     "window \"Generating Report\"\nwindow \"Print Preview\"\npress ?Extra:2\n"
                                     "press ?Extra:3\npress ?Close\nfile \"" + pdf + "\"\nanswer 2 \"View PDF?\"\n"
                                     "window \"Generating PDF\"\nfile \"" + exported + "\"\nwindow \"" + browse +
                                     "\"\npress ?Close\n",
                                 pdf, "open-as-of aging listing", {"vlmhost"}),
              0);
    host::signOff();
    rt::setCurrentFolder(home);
    EXPECT_EQ(rows(copy / "company.db", "SELECT count(*) FROM vlm_output WHERE path LIKE '/%'"), "0\n");
}

}  // namespace
