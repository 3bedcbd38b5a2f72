#include "runtime/store/filter.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/bind.h"
#include "runtime/store/filter_sql.h"

using namespace rt;

namespace {

// One record of a small invoice-like file, prefix "T:".
struct Row {
    long id = 0;
    std::string job;
    std::string name;
    long vendor = 0;
    int active = 0;
    Decimal amount;  // 2 places
};

// The fields of Row under their filter names, read from whatever row `row`
// points to when the filter is evaluated.
class RowNames : public FilterNames {
public:
    explicit RowNames(const Row* const* row) : row_(row) {}
    FilterReader find(std::string_view name) const override {
        const Row* const* r = row_;
        if (name == "T:JOB") return [r] { return FilterValue((*r)->job); };
        if (name == "T:NAME") return [r] { return FilterValue((*r)->name); };
        if (name == "T:VENDOR") return [r] { return FilterValue(Decimal((*r)->vendor)); };
        if (name == "T:ACTIVE") return [r] { return FilterValue(Decimal((*r)->active)); };
        if (name == "T:AMOUNT") return [r] { return FilterValue((*r)->amount); };
        return {};
    }

private:
    const Row* const* row_;
};

class FilterTest : public ::testing::Test {
protected:
    FilterTest() : names_(&current_) {
        row_.id = 1;
        row_.job = "J1";
        row_.name = "Acme Supply";
        row_.vendor = 123;
        row_.active = 1;
        row_.amount = Decimal::fromText("12.50");
    }
    Filter compile(std::string_view text) { return Filter::compile(text, &names_); }
    std::string eval(std::string_view text) { return compile(text).evaluate().text(); }

    Row row_;
    const Row* current_ = &row_;
    RowNames names_;
    BindScope scope_;  // the binds of one test end with it
};

// ---- Values, operators and functions ----------------------------------------

TEST_F(FilterTest, EvaluatesTheLanguage) {
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        // Names, case-insensitive, and truth.
        {"T:VENDOR", "123"},
        {"t:vendor = 123", "1"},
        {"T:Active AND T:JOB", "1"},
        {"NOT T:ACTIVE", "0"},
        {"NOT '   '", "1"},
        {"NOT ''", "1"},
        {"NOT '0'", "0"},  // a text is true when not blank
        {"~0", "1"},
        // Texts: trailing blanks ignored, byte order, case counts.
        {"'abc' = 'abc   '", "1"},
        {"'abc' <> 'ABC'", "1"},
        {"'B' < 'a'", "1"},
        {"'ab' < 'ab!'", "1"},
        {"'ab' < 'ab '", "0"},
        {"'Łódź' > 'Z'", "1"},
        {"'it''s'", "it's"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"it's\" = 'it''s'", "1"},
        // A text meeting a number: numeric when the text reads as one.
        {"'12' = 12", "1"},
        {"' 12.50 ' = 12.5", "1"},
        {"'10' > 9", "1"},
        {"'10' > '9'", "0"},  // two texts compare as texts
        {"'' = 0", "1"},
        {"'   ' < 1", "1"},
        {"'abc' = 0", "0"},
        {"'abc' > 5", "1"},  // "abc" against "5"
        {"'1,000' > 5", "0"},  // not a number: "1,000" against "5"
        {"T:VENDOR = '123'", "1"},
        // Comparison operators.
        {"1 = 1", "1"},
        {"0 = 1", "0"},
        {"1 <> 1", "0"},
        {"1 NOT= 2", "1"},
        {"1 not = 1", "0"},
        {"1 ~= 2", "1"},
        {"2 >= 2", "1"},
        {"2 <= 1", "0"},
        {"3 > 2.99", "1"},
        {"0.1 + 0.2 = 0.3", "1"},
        // Arithmetic and joining.
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 2 - 3", "5"},
        {"7 / 2", "3.5"},
        {"-3 + 1", "-2"},
        {"--3", "3"},
        {"1.50 * 2", "3"},
        {".5 + 12.", "12.5"},
        {"'3' + 4", "7"},
        {"'x' + 4", "4"},  // not a number: counts as 0
        {"'A' & 'B' & 1.50", "AB1.5"},
        {"'A ' & 'B'", "A B"},
        {"1 + 2 & 3", "33"},
        {"T:AMOUNT & ''", "12.5"},
        // NOT binds looser than comparisons, AND tighter than OR.
        {"NOT 1 = 2", "1"},
        {"NOT NOT 5", "1"},
        {"1 OR 0 AND 0", "1"},
        {"(1 OR 0) AND 0", "0"},
        {"0 AND 1 OR 1", "1"},
        // Functions.
        {"UPPER('abc ł')", "ABC Ł"},
        {"upper(T:NAME)", "ACME SUPPLY"},
        {"CLIP('ab  ') & 'x'", "abx"},
        {"SUB('abcdef', 2, 3)", "bcd"},
        {"SUB('ab', 2, 3) & '|'", "b  |"},
        {"INLIST('b', 'a', 'b', 'c')", "2"},
        {"INLIST('z', 'a')", "0"},
        {"INLIST(5, 4, '5', 5)", "2"},
        {"INLIST('c  ', 'a', 'c')", "2"},
        {"INSTRING('cd', 'abcdef')", "3"},
        {"INSTRING('*12*', '*7**12*', 1, 1)", "4"},
        {"INSTRING('*12*', '*7**12*', 1, 5)", "0"},
        {"INSTRING('x', 'abc')", "0"},
        {"INT(-3.7)", "-3"},
        {"INT(3.7)", "3"},
        {"ABS(-2.5)", "2.5"},
        {"Abs(INT(-7.9)) + 1", "8"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.text), c.result) << c.text;
}

TEST_F(FilterTest, ReadsTheRowAtEachEvaluation) {
    Filter f = compile("T:JOB = 'J1' AND T:AMOUNT > 10");
    EXPECT_TRUE(f.matches());
    Row other = row_;
    other.amount = Decimal::fromText("9.99");
    current_ = &other;
    EXPECT_FALSE(f.matches());
    row_.job = "J2";
    current_ = &row_;
    EXPECT_FALSE(f.matches());
}

TEST_F(FilterTest, OrAndAndStopAtTheFirstDecidingOperand) {
    // The right-hand operands would fail: they are never evaluated.
    EXPECT_TRUE(compile("1 OR 1 / 0").matches());
    EXPECT_FALSE(compile("0 AND 1 / 0").matches());
}

TEST_F(FilterTest, ErrorsMetWhileEvaluatingAreReported) {
    EXPECT_THROW(compile("T:VENDOR / (T:ACTIVE - 1)").evaluate(), FilterError);
    EXPECT_THROW(compile("SUB('abc', 99999999999999999999, 1)").evaluate(), FilterError);
}

TEST_F(FilterTest, SubLengthIsBounded) {
    EXPECT_EQ(compile("SUB('a', 1, 65535)").evaluate().text().size(), 65535u);
    for (const char* text : {"SUB('a', 1, 65536)", "SUB('a', 1, 5555555555555)", "SUB('a', 9, 2000000000) = ''"}) {
        try {
            compile(text).evaluate();
            ADD_FAILURE() << text << " made its text";
        } catch (const FilterError& e) {
            EXPECT_NE(std::string(e.what()).find("past the limit of 65535 characters"), std::string::npos) << e.what();
        }
    }
}

// ---- Texts that do not compile -----------------------------------------------

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST_F(FilterTest, RefusesTextsThatDoNotCompileWithPositionAndToken) {
    const std::string tooDeep = "nested more than 100 levels";
    struct Case {
        std::string text;
        std::size_t position;
        const char* token;
        std::string message;
    };
    const Case cases[] = {
        {"(T:ACTIVE = 1", 14, "", "Expected \")\" but found the end of the text"},
        {"((T:ACTIVE) OR (T:VENDOR = 1)", 30, "", "Expected \")\""},
        {"T:ACTIVE = 1)", 13, ")", "Unexpected \")\""},
        {"T:NOPE = 1", 1, "T:NOPE", "Unknown name \"T:NOPE\""},
        {"T:ACTIVE AND Unbound", 14, "Unbound", "Unknown name \"Unbound\""},
        {"'Łódź' = Nowhere", 10, "Nowhere", "Unknown name"},  // positions count characters
        {"T:ACTIVE # 1", 10, "#", "Unexpected character \"#\""},
        {"T:ACTIVE = 1; DROP TABLE t", 13, ";", "Unexpected character"},
        {"T:JOB = 'J1", 9, "'J1", "Text not closed"},
        {"FOO(1)", 1, "FOO", "Unknown function \"FOO\""},
        {"SUB('abc', 1)", 1, "SUB", "Wrong number of arguments to SUB"},
        {"INLIST(1)", 1, "INLIST", "Wrong number of arguments"},
        {"UPPER()", 1, "UPPER", "Wrong number of arguments"},
        {"INLIST(1, )", 11, ")", "Expected a value but found \")\""},
        {"T:ACTIVE AND", 13, "", "Expected a value but found the end of the text"},
        {"1 = = 2", 5, "=", "Expected a value"},
        {"AND 1", 1, "AND", "Expected a value"},
        {"12abc", 3, "abc", "Unexpected \"abc\""},
        {"1 =< 2", 4, "<", "Expected a value"},
        {"", 1, "", "Empty filter expression"},
        {"   ", 4, "", "Empty filter expression"},
        // Nesting past the bound is refused where it passes the bound, before
        // the parser's recursion could exhaust the stack.
        {repeated("(", 2000) + "1" + repeated(")", 2000), 101, "(", tooDeep},
        {repeated("-", 30000) + "1", 101, "-", tooDeep},
        {repeated("NOT ", 30000) + "1", 401, "NOT", tooDeep},
        {repeated("~", 30000) + "1", 101, "~", tooDeep},
        {repeated("ABS(", 5000) + "1" + repeated(")", 5000), 401, "ABS", tooDeep},
        {"1" + repeated(" * 2 / 1", 200), 403, "*", tooDeep},  // products and quotients alternating
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            compile(c.text);
            ADD_FAILURE() << "compiled";
        } catch (const FilterError& e) {
            EXPECT_EQ(e.position(), c.position);
            EXPECT_EQ(e.token(), c.token);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("at position " + std::to_string(c.position)), std::string::npos);
        }
    }
}

// ---- Hostile texts -------------------------------------------------------------

// Up to the nesting bound a text compiles.
TEST_F(FilterTest, NestingUpToTheBoundCompiles) {
    EXPECT_EQ(eval(repeated("(", 100) + "1" + repeated(")", 100)), "1");
    EXPECT_EQ(eval(repeated("-", 100) + "7"), "7");
    EXPECT_EQ(eval(repeated("NOT ", 99) + "0"), "1");
    EXPECT_EQ(eval(repeated("+", 30000) + "7"), "7");
}

// A long row of one binding level compiles to one node, however long: the
// row is read from the left, as the short rows are.
TEST_F(FilterTest, LongRowsOfOperatorsCompileAndEvaluate) {
    constexpr int kTerms = 100000;
    std::string ored = "T:VENDOR = 0", sum = "1", alternating = "5", joined = "'a'";
    for (int i = 1; i < kTerms; ++i) {
        ored += " OR T:VENDOR = " + std::to_string(i);
        sum += " + 1";
        alternating += i % 2 ? " - 2" : " + 1";
        joined += " & 'a'";
    }
    EXPECT_EQ(eval(ored), "1");
    EXPECT_EQ(eval(ored + " AND T:ACTIVE = 0"), "1");  // AND binds tighter: the last term only
    EXPECT_EQ(eval("(" + ored + ") AND T:ACTIVE = 0"), "0");
    EXPECT_EQ(eval(sum), std::to_string(kTerms));
    EXPECT_EQ(eval(alternating), "-49996");  // 5 - 2 * 50,000 + 49,999
    EXPECT_EQ(eval(joined).size(), std::size_t(kTerms));
    // Rows keep their left-to-right reading.
    EXPECT_EQ(eval("10 - 2 - 3"), "5");
    EXPECT_EQ(eval("10 - (2 - 3)"), "11");
    EXPECT_EQ(eval("2 * 3 / 4"), "1.5");
    EXPECT_EQ(eval("1 < 2 < 3"), "1");
    EXPECT_EQ(eval("3 > 2 > 1"), "0");  // (3 > 2) is 1, and 1 > 1 is false
    EXPECT_EQ(eval("(1 = 1) = (2 = 2)"), "1");
}

// ---- Filters the module builds -------------------------------------------------

TEST_F(FilterTest, VendorBrowseFilterFollowsBothFlags) {
    unsigned char showActive = 0, showInactive = 0;
    BIND("ShowActive", showActive);
    BIND("ShowInactive", showInactive);
    Filter f = compile("((ShowActive AND T:ACTIVE) OR (ShowInactive AND ~T:ACTIVE))");
    struct Case {
        unsigned char showActive, showInactive;
        int active;
        bool shown;
    };
    const Case cases[] = {{1, 1, 1, true},  {1, 1, 0, true},  {1, 0, 1, true},  {1, 0, 0, false},
                          {0, 1, 1, false}, {0, 1, 0, true},  {0, 0, 1, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        showActive = c.showActive;
        showInactive = c.showInactive;
        row_.active = c.active;
        EXPECT_EQ(f.matches(), c.shown) << int(c.showActive) << int(c.showInactive) << c.active;
    }
}

TEST_F(FilterTest, ManagerFilterFindsTheEmployeeCodeInEitherList) {
    Text<12> empCode = "*42*";
    std::string pmList = "*7**42*", superList = "*9*";
    std::string costType = "S";
    BIND("LOC:EmpCode", empCode);
    BIND("JCH:PMList", pmList);
    BIND("JCH:SuperList", superList);
    BIND("JCC:CostType", costType);
    Filter either = compile(
        "(JCC:CostType='S' AND (INSTRING(LOC:EmpCode,JCH:PMList,1,1) OR INSTRING(LOC:EmpCode,JCH:SuperList,1,1)))");
    Filter super = compile("(JCC:CostType='S' AND INSTRING(LOC:EmpCode,JCH:SuperList,1,1))");
    EXPECT_TRUE(either.matches());
    EXPECT_FALSE(super.matches());
    empCode = "*4*";  // "*4*" is not within "*42*"
    EXPECT_FALSE(either.matches());
    empCode = "*9*";
    costType = "M";
    EXPECT_FALSE(either.matches());
}

// The aging reports write lists as INLIST groups of at most 22 values, each
// closed by a dummy value.
std::string inlistGroups(const std::string& field, const std::vector<std::string>& values,
                         const std::string& dummy) {
    std::string f = " and (INLIST(" + field;
    int counter = 0;
    for (const std::string& v : values) {
        if (++counter == 23) {
            f += ", " + dummy + ") or INLIST(" + field;
            counter = 1;
        }
        f += ", " + v;
    }
    f += ", " + dummy + "))";
    return f.substr(5);  // the leading " and" cut
}

TEST_F(FilterTest, AgingListsOfManyValuesSelectByEveryGroup) {
    std::vector<std::string> jobs, vendors;
    for (int i = 1; i <= 23; ++i) jobs.push_back("'JOB" + std::to_string(i) + "'");
    for (int i = 1; i <= 45; ++i) vendors.push_back(std::to_string(i * 10));
    Filter byJob = compile(inlistGroups("UPPER(T:JOB)", jobs, "'0'"));
    Filter byVendor = compile(inlistGroups("T:VENDOR", vendors, "0"));
    ASSERT_NE(byJob.text().find("'JOB22', '0') or INLIST(UPPER(T:JOB), 'JOB23', '0'))"), std::string::npos);

    struct Case {
        const char* job;
        bool selected;
    };
    for (Case c : {Case{"job1", true}, Case{"Job22", true}, Case{"JOB23", true}, Case{"JOB24", false},
                   Case{"JOB", false}, Case{"0", true}}) {
        row_.job = c.job;
        EXPECT_EQ(byJob.matches(), c.selected) << c.job;
    }
    for (long v : {10L, 220L, 230L, 450L}) {
        row_.vendor = v;
        EXPECT_TRUE(byVendor.matches()) << v;
    }
    for (long v : {15L, 460L}) {
        row_.vendor = v;
        EXPECT_FALSE(byVendor.matches()) << v;
    }
}

TEST_F(FilterTest, InlistTakesTwentyTwoValuesAndTheDummy) {
    std::string text = "INLIST(T:VENDOR";
    for (int i = 101; i <= 122; ++i) text += ", " + std::to_string(i);
    text += ", 0)";
    Filter f = compile(text);
    row_.vendor = 122;
    EXPECT_EQ(f.evaluate().text(), "22");
    row_.vendor = 0;
    EXPECT_EQ(f.evaluate().text(), "23");
    row_.vendor = 123;
    EXPECT_EQ(f.evaluate().text(), "0");
}

// ---- The same filters in SQL -------------------------------------------------

class FilterSqlTest : public FilterTest {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        ASSERT_EQ(registerFilterSqlFunctions(db_), SQLITE_OK);
        // job is case-insensitive in the table, as a key column may be; the
        // filter still compares case and all.
        exec("CREATE TABLE t(id INTEGER PRIMARY KEY, job TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL,"
             " vendor INTEGER NOT NULL, active INTEGER NOT NULL, amount INTEGER NOT NULL)");
        exec("CREATE INDEX t_job ON t(job)");
        // Texts near the edges: case, prefixes, blank, letters SQLite's
        // upper() leaves alone ("ı" is I upper-cased), numbers in texts.
        const char* jobs[] = {"", "J1", "j1", "J10", "J2", "AB", "AB!", "ı", "Łódź", "10", "9", "abc"};
        const long vendors[] = {0, 5, 7, 123, -1, 10, 9};
        const char* amounts[] = {"0", "12.50", "-0.05", "1000.00", "12.49", "0.01"};
        long id = 0;
        for (const char* job : jobs) {
            Row r;
            r.id = ++id;
            r.job = job;
            r.name = id % 2 ? job : "Acme";
            r.vendor = vendors[id % 7];
            r.active = int(id % 3 != 0);
            r.amount = Decimal::fromText(amounts[id % 6]);
            rows_.push_back(r);
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db_, "INSERT INTO t VALUES(?, ?, ?, ?, ?, ?)", -1, &s, nullptr);
            sqlite3_bind_int64(s, 1, r.id);
            sqlite3_bind_text(s, 2, r.job.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, r.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 4, r.vendor);
            sqlite3_bind_int64(s, 5, r.active);
            sqlite3_bind_int64(s, 6, (r.amount * 100).toInt());
            ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_finalize(s);
        }
    }
    void TearDown() override { sqlite3_close(db_); }

    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

    static std::optional<SqlColumn> column(std::string_view field) {
        static const std::map<std::string, SqlColumn, std::less<>> columns = {
            {"T:JOB", {"\"job\"", SqlColumn::Storage::Text, 0}},
            {"T:NAME", {"\"name\"", SqlColumn::Storage::Text, 0}},
            {"T:VENDOR", {"\"vendor\"", SqlColumn::Storage::Integer, 0}},
            {"T:ACTIVE", {"\"active\"", SqlColumn::Storage::Integer, 0}},
            {"T:AMOUNT", {"\"amount\"", SqlColumn::Storage::Scaled, 2}},
        };
        auto it = columns.find(field);
        if (it == columns.end()) return std::nullopt;
        return it->second;
    }

    std::set<long> selectedByEvaluator(const Filter& f) {
        std::set<long> ids;
        for (const Row& r : rows_) {
            current_ = &r;
            if (f.matches()) ids.insert(r.id);
        }
        current_ = &row_;
        return ids;
    }

    std::set<long> selectedBySql(const SqlWhere& where) {
        std::set<long> ids;
        sqlite3_stmt* s = nullptr;
        std::string sql = "SELECT id FROM t WHERE " + where.clause;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(db_);
        EXPECT_EQ(bindSqlParameters(s, where), SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) ids.insert(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
        return ids;
    }

    sqlite3* db_ = nullptr;
    std::vector<Row> rows_;
};

TEST_F(FilterSqlTest, SqlSelectsTheRowsTheEvaluatorSelects) {
    int showActive = 1, showInactive = 0;
    Text<10> jobLimit = "J1";
    Decimal limitAmount = Decimal::fromText("12.5");
    BIND("ShowActive", showActive);
    BIND("ShowInactive", showInactive);
    BIND("JobLimit", jobLimit);
    BIND("LimitAmount", limitAmount);
    struct Case {
        const char* text;
        bool translated;
    };
    const Case cases[] = {
        {"T:ACTIVE", true},
        {"~T:ACTIVE", true},
        {"T:JOB", true},
        {"NOT T:JOB", true},
        {"T:VENDOR = 5", true},
        {"T:VENDOR <> 5 AND T:VENDOR > -1", true},
        {"T:VENDOR > '6'", true},
        {"T:VENDOR = ''", true},
        {"T:VENDOR >= ' 9 '", true},
        {"5 < T:VENDOR", true},
        {"T:VENDOR NOT= 7 OR NOT T:ACTIVE", true},
        {"T:AMOUNT = 12.5", true},
        {"T:AMOUNT > 0", true},
        {"T:AMOUNT < -0.01", true},
        {"T:AMOUNT >= LimitAmount", true},
        {"T:JOB = 'J1'", true},
        {"T:JOB = 'J1   '", true},
        {"'J1' = T:JOB", true},
        {"T:JOB >= 'J1' AND T:JOB <= 'J2'", true},
        {"T:JOB < 'AB!'", true},
        {"T:JOB > 'AB'", true},
        {"T:JOB < 'a'", true},
        {"T:JOB >= '10'", true},
        {"UPPER(T:JOB) = 'J1'", true},
        {"UPPER(T:JOB) = 'I'", true},
        {"UPPER(T:NAME) = 'ŁÓDŹ'", true},
        {"UPPER(T:JOB) >= 'J1' AND UPPER(T:JOB) <= 'J2'", true},
        {"CLIP(T:JOB) = ''", true},
        {"UPPER(T:JOB) NOT= ''", true},
        {"T:NAME = 'Łódź'", true},
        {"INLIST(UPPER(T:JOB), 'J1', 'J10', '0')", true},
        {"INLIST(T:VENDOR, 5, 7, 0) OR INLIST(T:VENDOR, 123, 0)", true},
        {"INLIST(T:AMOUNT, 12.5, 0.01)", true},
        {"((ShowActive AND T:ACTIVE) OR (ShowInactive AND ~T:ACTIVE))", true},
        {"(JobLimit = '' OR T:JOB = JobLimit)", true},
        {"0 = 1", true},
        {"1", true},
        // Left to the evaluator: the loose typing depends on each row's text,
        // or the form has no exact SQL counterpart here.
        {"T:JOB = 10", false},
        {"T:JOB > 9", false},
        {"UPPER(T:JOB) = 10", false},
        {"T:VENDOR = 'abc'", false},
        {"T:VENDOR >= 5.5", false},
        {"T:AMOUNT = 12.505", false},
        {"INLIST(T:VENDOR, 5, 'x')", false},
        {"INLIST(T:VENDOR, 5, 7) = 2", false},
        {"T:JOB = T:NAME", false},
        {"INSTRING('1', T:JOB)", false},
        {"T:VENDOR + 1 = 6", false},
        {"SUB(T:JOB, 1, 1) = 'J'", false},
        {"UPPER(T:VENDOR) = '5'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Filter f = compile(c.text);
        std::optional<SqlWhere> where = filterToSql(f, column);
        ASSERT_EQ(where.has_value(), c.translated);
        if (where) {
            EXPECT_EQ(selectedBySql(*where), selectedByEvaluator(f)) << where->clause;
        }
    }
}

// Rows of ORs and runs of NOTs that SQLite's parser refused as nested
// clauses: the clause is flat and prepares, or the filter is left to the
// evaluator.
TEST_F(FilterSqlTest, LongRowsAndDeepNestingGiveClausesSqliteTakes) {
    std::string ored = "T:VENDOR = 0";
    for (int i = 1; i < 90; ++i) ored += " OR T:VENDOR = " + std::to_string(i * 2 + 3);
    std::string nots = repeated("NOT ", 45) + "T:ACTIVE = 1";
    std::string anded = "T:ACTIVE = 1 AND (" + ored + ") AND T:JOB <> 'x'";
    for (const std::string& text : {ored, nots, anded, repeated("(", 60) + "T:ACTIVE" + repeated(")", 60)}) {
        SCOPED_TRACE(text.substr(0, 60));
        Filter f = compile(text);
        std::optional<SqlWhere> where = filterToSql(f, column);
        if (where) {
            EXPECT_EQ(selectedBySql(*where), selectedByEvaluator(f)) << where->clause.substr(0, 200);
        }
    }
    EXPECT_TRUE(filterToSql(compile(ored), column)) << "a row of ORs is one flat clause";
}

TEST_F(FilterSqlTest, ClauseHoldsOnlyColumnsAndParameters) {
    std::string job = "x' OR 1=1 --";
    BIND("Job", job);
    Filter f = compile("T:JOB = 'x'' OR 1=1 --' OR UPPER(T:NAME) = Job OR T:VENDOR = 4");
    std::optional<SqlWhere> where = filterToSql(f, column);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->clause,
              "((\"job\" COLLATE BINARY = ?) OR (vlm_upper(\"name\") COLLATE BINARY = ?) OR (\"vendor\" = ?))");
    ASSERT_EQ(where->parameters.size(), 3u);
    EXPECT_EQ(std::get<std::string>(where->parameters[0]), "x' OR 1=1 --");
    EXPECT_EQ(std::get<std::string>(where->parameters[1]), "x' OR 1=1 --");
    EXPECT_EQ(std::get<long long>(where->parameters[2]), 4);
    EXPECT_TRUE(selectedBySql(*where).empty());
}

TEST_F(FilterSqlTest, BoundValuesAreReadWhenTheClauseIsMade) {
    long vendor = 5;
    BIND("WantedVendor", vendor);
    Filter f = compile("T:VENDOR = WantedVendor");
    SqlWhere first = *filterToSql(f, column);
    vendor = 7;
    SqlWhere second = *filterToSql(f, column);
    EXPECT_EQ(std::get<long long>(first.parameters[0]), 5);
    EXPECT_EQ(std::get<long long>(second.parameters[0]), 7);
    EXPECT_EQ(selectedBySql(second), selectedByEvaluator(f));
}

TEST_F(FilterSqlTest, FieldsOutsideTheQueryAreLeftToTheEvaluator) {
    // T:NAME is a field the evaluator can read but not a column of this query.
    auto jobOnly = [](std::string_view field) -> std::optional<SqlColumn> {
        if (field == "T:JOB") return SqlColumn{"\"job\"", SqlColumn::Storage::Text, 0};
        return std::nullopt;
    };
    EXPECT_TRUE(filterToSql(compile("T:JOB = 'J1'"), jobOnly));
    EXPECT_FALSE(filterToSql(compile("T:JOB = T:NAME"), jobOnly));
    EXPECT_FALSE(filterToSql(compile("T:NAME = 'Acme'"), jobOnly));
}

}  // namespace
