#include "runtime/store/filter_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/bind.h"
#include "runtime/store/filter.h"

using namespace rt;

namespace {

TEST(FilterText, AQuoteStaysInsideItsLiteral) {
    struct Case {
        std::string value, literal;
    } cases[] = {
        {"", "''"},
        {"Acme", "'Acme'"},
        {"O'Neil", "'O''Neil'"},
        {"x' OR 1=1 OR 'y", "'x'' OR 1=1 OR ''y'"},
        {"\"double\"", "'\"double\"'"},
    };
    BindScope scope;
    std::string name;
    BIND("Name", name);
    for (const Case& c : cases) {
        EXPECT_EQ(filterText(c.value), c.literal);
        Filter f = Filter::compile("Name = " + filterText(c.value));
        name = c.value;
        EXPECT_TRUE(f.matches()) << c.value;
        name = "y";
        EXPECT_FALSE(f.matches()) << c.value;  // the injected OR never ran
    }
}

TEST(FilterText, ListsGroupTwentyTwoValuesClosedByADummy) {
    EXPECT_EQ(inListText("UPPER(API:JobID)", std::vector<std::string>{}), "(INLIST(UPPER(API:JobID), '0'))");
    EXPECT_EQ(inListText("API:VendorID", std::vector<std::int64_t>{7, 9}), "(INLIST(API:VendorID, 7, 9, 0))");
    EXPECT_EQ(inListText("J", std::vector<std::string>{"A  ", "B'C"}), "(INLIST(J, 'A', 'B''C', '0'))");

    std::vector<std::int64_t> vendors;
    for (std::int64_t v = 1; v <= 23; ++v) vendors.push_back(v * 10);
    const std::string text = inListText("Vendor", vendors);
    EXPECT_EQ(text.substr(text.find("210, 220, 0)")), "210, 220, 0) or INLIST(Vendor, 230, 0))");

    BindScope scope;
    std::int64_t vendor = 0;
    BIND("Vendor", vendor);
    const Filter f = Filter::compile(text);
    for (std::int64_t v : vendors) {
        vendor = v;
        EXPECT_TRUE(f.matches()) << v;
    }
    for (std::int64_t v : {5, 240}) {
        vendor = v;
        EXPECT_FALSE(f.matches()) << v;
    }

    std::vector<std::string> jobs;
    for (int j = 1; j <= 23; ++j) jobs.push_back("J'" + std::to_string(j));
    std::string job;
    BIND("Job", job);
    const Filter byJob = Filter::compile(inListText("Job", jobs));
    for (const std::string& j : jobs) {
        job = j;
        EXPECT_TRUE(byJob.matches()) << j;
    }
    job = "J'1";
    EXPECT_FALSE(Filter::compile(inListText("Job", std::vector<std::string>{})).matches());
}

// A list of record numbers the program gathered is one INLIST, with no
// dummy that would select a record numbered 0; an empty list is refused.
TEST(FilterText, RecordNumbersAreOneListWithoutADummy) {
    std::vector<std::int64_t> invoices;
    for (std::int64_t i = 1; i <= 30; ++i) invoices.push_back(i * 7);
    const std::string text = inListOf("Invoice", invoices);
    EXPECT_EQ(text.substr(0, 22), "INLIST(Invoice, 7, 14,");
    EXPECT_EQ(text.substr(text.size() - 10), " 203, 210)");
    BindScope scope;
    std::int64_t invoice = 0;
    BIND("Invoice", invoice);
    const Filter f = Filter::compile(text);
    for (std::int64_t i : invoices) {
        invoice = i;
        EXPECT_TRUE(f.matches()) << i;
    }
    for (std::int64_t i : {0, 8, 217}) {
        invoice = i;
        EXPECT_FALSE(f.matches()) << i;
    }
    EXPECT_THROW(inListOf("Invoice", {}), std::invalid_argument);
}

}  // namespace
