// The name, phone and address listings: newspaper columns for 1 to 169
// rows, the format's selection (ranges, list, type, mailing list, inactive,
// job, insurance, user-defined conditions), the export rows read back by a
// second parser, and the pages read back by pdftotext, qpdf and pdffonts.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/damaged_rows.h"
#include "support/folder_files.h"
#include "support/opened_files.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vendor_lists_fixture.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/vendorlists/newspaper_columns.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

using namespace vlmap::vendorlists;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Lines = std::vector<std::vector<std::size_t>>;

constexpr ColumnShape kName{3, 56, 168}, kPhone{2, 58, 115}, kAddress{3, 7, 21};

// Rows per column of a balanced block.
std::vector<std::size_t> heights(const ColumnBlock& block, std::size_t across) {
    std::vector<std::size_t> h(across, 0);
    for (const auto& line : block.lines)
        for (std::size_t k = 0; k < line.size(); ++k) ++h[k];
    return h;
}

TEST(VendorListingsColumns, BalancedBlocksAndFullPagesFirst) {
    struct Case {
        ColumnShape shape;
        std::size_t rows;
        std::size_t fullPages;
        std::vector<std::size_t> lastBlock;  // rows per column of the block after them
    };
    const Case cases[] = {
        {kName, 1, 0, {1, 0, 0}},     {kName, 7, 0, {3, 2, 2}},      {kName, 8, 0, {3, 3, 2}},
        {kName, 168, 0, {56, 56, 56}}, {kName, 169, 1, {1, 0, 0}},   {kName, 338, 2, {1, 1, 0}},
        {kPhone, 115, 0, {58, 57}},   {kPhone, 116, 1, {}},          {kPhone, 117, 1, {1, 0}},
        {kAddress, 21, 0, {7, 7, 7}}, {kAddress, 25, 1, {2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.across) + " across, " + std::to_string(c.rows) + " rows");
        const std::vector<ColumnBlock> blocks = NewspaperColumns(c.rows, c.shape);
        std::size_t full = 0;
        for (const ColumnBlock& b : blocks) full += b.fullPage;
        EXPECT_EQ(full, c.fullPages);
        if (c.lastBlock.empty()) {
            EXPECT_EQ(blocks.size(), c.fullPages);
            continue;
        }
        ASSERT_FALSE(blocks.back().fullPage);
        EXPECT_EQ(heights(blocks.back(), c.shape.across), c.lastBlock);
    }
    // Down the first column, then the next: 7 rows as 3, 2, 2; a full page's
    // column k holds its rows P x (k - 1) + 1 to P x k.
    EXPECT_EQ(NewspaperColumns(7, kName)[0].lines, (Lines{{0, 3, 5}, {1, 4, 6}, {2}}));
    const ColumnBlock page = NewspaperColumns(25, kAddress)[0];
    EXPECT_EQ(page.lines.front(), (std::vector<std::size_t>{0, 7, 14}));
    EXPECT_EQ(page.lines.back(), (std::vector<std::size_t>{6, 13, 20}));
    EXPECT_EQ(NewspaperColumns(25, kAddress)[1].lines, (Lines{{21, 23, 24}, {22}}));
}

using vendorliststest::Vendor;

class VendorListings : public vendorliststest::VendorListsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({&APV, &JCC, &API})); }

    // The format in the buffer printed straight to the printer through the
    // dispatcher; the export rows after the four heading rows.
    std::vector<std::string> printed() {
        GLO.PRINTPREVIEW = 0;
        user.window("Printing Report");
        PrintAPVendorServer();
        GLO.PRINTPREVIEW = 1;
        std::vector<std::string> rows;
        for (std::size_t i = 5; RXQUEUE.get(i); ++i) rows.push_back(RXQUEUE.RXLINE.str());
        return rows;
    }
    // The vendor numbers of a name listing's export rows.
    std::vector<std::string> numbers() {
        std::vector<std::string> ids;
        for (const std::string& row : printed()) ids.push_back(row.substr(0, row.find('\t')));
        return ids;
    }
    // The format in the buffer previewed, its PDF written to `pdf` and its
    // export to `exported`.
    void previewed(const std::string& pdf, const std::string& exported) {
        reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview"), pdf, exported);
        PrintAPVendorServer();
    }
};

// Each choice of the format against one small vendor file, in the name
// listing (number order unless told), and the phone listing keeping a
// blank name.
TEST_F(VendorListings, TheFormatSelectsItsVendors) {
    for (const Vendor& v : std::vector<Vendor>{{.id = 1, .name = "Able Supply"},
                                               {.id = 2, .name = "Baker Electric", .type = "S", .mailing = 0},
                                               {.id = 3, .name = "bell plumbing", .active = 0},
                                               {.id = 4, .name = "Bz Rentals"},
                                               {.id = 5, .name = "C"},
                                               {.id = 6, .name = "Carl's Concrete"},
                                               {.id = 7, .name = "Dole Drywall"},
                                               {.id = 8, .name = ""},
                                               {.id = 123456, .name = "Mega Mart"}})
        add(v);
    {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = 1;
        API.JobID = "1001";
        API.VendorID = 6;
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void()> shape;
        V ids;
    };
    const std::vector<Case> cases{
        {"all", [] {}, {"1", "2", "3", "4", "5", "6", "7", "123456"}},
        {"names B to C, Carl after C",
         [] {
             VendorListFields::printOrder() = "N";
             VendorListFields::vendorSelection() = 1;
             VendorListFields::nameFrom() = "B";
             VendorListFields::nameTo() = "C";
         },
         {"2", "3", "4", "5"}},
        {"numbers 100000 to 200000",
         [] {
             VendorListFields::vendorSelection() = 1;
             APL.VendorFrom = 100000;
             APL.VendorTo = 200000;
         },
         {"123456"}},
        {"list", [] { VendorListFields::vendorSelection() = 2; }, {"2", "7"}},
        {"subcontractors", [] { VendorListFields::vendorType() = "S"; }, {"2"}},
        {"mailing list", [] { VendorListFields::mailingListOnly() = 1; }, {"1", "3", "4", "5", "6", "7", "123456"}},
        {"skip inactive", [] { VendorListFields::skipInactive() = 1; }, {"1", "2", "4", "5", "6", "7", "123456"}},
        {"one job",
         [] {
             VendorListFields::oneJobOnly() = 1;
             VendorListFields::job() = "1001";
         },
         {"6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addFormat("Na", c.shape);
        if (VendorListFields::vendorSelection() == 2)
            for (uint32_t id : {7u, 2u}) addRow("VendorID", id);
        {
            vlmtest::OpenedFiles files{&JCC, &API};
            FillJobVendorQueue();
        }
        EXPECT_EQ(numbers(), c.ids);
    }
    addFormat("Ph", [] { VendorListFields::printOrder() = "N"; });
    EXPECT_THAT(printed(), ElementsAre("8\t\t", "1\tAble Supply\t", "2\tBaker Electric\t", "3\tbell plumbing\t",
                                       "4\tBz Rentals\t", "5\tC\t", "6\tCarl's Concrete\t", "7\tDole Drywall\t",
                                       "123456\tMega Mart\t"));
}

// The insurance boxes of the listings: workers' comp expiring yesterday,
// today, in 30 and 31 days, last year, and a date without a certificate;
// one vendor whose general liability has expired.
TEST_F(VendorListings, InsuranceBoxesSelectByExpiry) {
    const rt::Date today = rt::TODAY();
    for (const Vendor& v : std::vector<Vendor>{{.id = 10, .name = "Yesterday", .wcFile = 1, .wcExpires = today - 1},
                                               {.id = 11, .name = "Today", .wcFile = 1, .wcExpires = today},
                                               {.id = 12, .name = "In 30", .wcFile = 1, .wcExpires = today + 30},
                                               {.id = 13, .name = "In 31", .wcFile = 1, .wcExpires = today + 31},
                                               {.id = 14, .name = "Last year", .wcFile = 1, .wcExpires = today - 365},
                                               {.id = 15, .name = "No certificate", .wcExpires = today},
                                               {.id = 16, .name = "Liability", .liabFile = 1, .liabExpires = today - 1}})
        add(v);
    struct Case {
        bool expired, within;
        int64_t days;
        bool liability;  // general liability "Has Expired" as well
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {true, false, 0, false, {"10", "14"}},
        {false, true, 0, false, {"11"}},
        {false, true, 30, false, {"11", "12"}},
        {true, true, 30, false, {"10", "11", "12", "14"}},
        {true, true, -5, false, {"10", "11", "14"}},
        {false, true, -5, true, {"16"}},
        {false, false, 0, true, {"16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expired) + std::to_string(c.within) + " " + std::to_string(c.days));
        addFormat("Na", [&c] {
            VendorListFields::hasExpired(Insurance::WorkersComp) = c.expired;
            VendorListFields::expiresWithin(Insurance::WorkersComp) = c.within;
            VendorListFields::setDays(Insurance::WorkersComp, c.days);
            VendorListFields::hasExpired(Insurance::GeneralLiability) = c.liability;
        });
        EXPECT_EQ(numbers(), c.ids);
    }
}

// A condition on field 11 matches "ABC" for "abc"; conditions on fields 0
// and 16 are passed over.
TEST_F(VendorListings, UserDefinedConditionsIgnoreLetterCase) {
    add({.id = 20, .name = "Caps", .ud11 = "ABC"});
    add({.id = 21, .name = "Other", .ud11 = "abd"});
    addFormat("Na");
    addRow("APVendorUD", 11, "abc");
    addRow("APVendorUD", 0, "zzz");
    addRow("APVendorUD", 16, "zzz");
    EXPECT_EQ(numbers(), std::vector<std::string>{"20"});
}

// Seven vendors in the name listing: columns of 3, 2 and 2 rows down then
// across at their places; the PDF holds up and embeds its fonts; the
// export, read by Python's csv module, holds the headings, the rows and the
// parameter lines.
TEST_F(VendorListings, ThePdfAndTheExportReadBack) {
    for (uint32_t id = 1; id <= 7; ++id) add({.id = id, .name = "Vendor" + std::to_string(id)});
    addFormat("Na", [] { VendorListFields::vendorType() = "V"; });
    const std::string pdf = dir.file("names.pdf"), exported = dir.file("names.txt");
    previewed(pdf, exported);
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, HasSubstr("LiberationSansNarrow"));
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    auto at = [&words](const std::string& text) -> std::pair<double, double> {
        for (const pdftest::Word& w : words)
            if (w.text == text) return {w.xMin, w.yMin};
        ADD_FAILURE() << text << " not on the page";
        return {0, 0};
    };
    const double lineHeight = 140 * 72.0 / 1000;
    const int columnX[] = {500 + 313, 3000 + 313, 5500 + 313};
    const std::vector<std::pair<int, int>> slots{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    const double top = at("Vendor1").second;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto [x, y] = at("Vendor" + std::to_string(i + 1));
        EXPECT_NEAR(x, columnX[slots[i].first] * 72.0 / 1000, 1.0);
        EXPECT_NEAR(y, top + slots[i].second * lineHeight, 1.0);
    }
    EXPECT_NEAR(at("ID.").first, 563 * 72.0 / 1000, 1.0);
    EXPECT_NEAR(at("Vendors").first, 500 * 72.0 / 1000, 1.0);  // "Vendors only", the footer's third line
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
print(rows[1:5], '|', rows[10], '|', rows[rows.index(['Report Parameters:']) + 1:])
)",
                                                    exported});
    EXPECT_EQ(read.output,
              "[['Vendor Listing'], [], ['ID', 'Name'], ['1', 'Vendor1']] | ['7', 'Vendor7'] | "
              "[['Accounts Payable > Reports > Vendor Lists'], ['Report Title: Listing'], ['Vendors only'], "
              "['Sort by Vendor Number']]\n");
}

// Past a page: 169 names (a full page, the page break, one name), 117
// phone numbers (a full page, one), 25 address blocks (a full page, then
// columns of 2, 1 and 1); the address lines close up on the city line.
TEST_F(VendorListings, FullPagesComeFirst) {
    struct Case {
        const char* code;
        uint32_t vendors;
        std::vector<std::string> secondPage;  // its vendor names, top to bottom, left to right
    };
    const Case cases[] = {
        {"Na", 169, {"N169"}},
        {"Ph", 117, {"N117"}},
        {"Ad", 25, {"N22", "N24", "N25", "N23"}},
    };
    for (uint32_t id = 1; id <= 169; ++id) {
        char name[8];
        std::snprintf(name, sizeof name, "N%u", id);
        add({.id = id, .name = name, .phone = "555-0100", .extension = id == 22 ? "12" : "", .city = "Reno",
             .state = "NV", .zip = "89501"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        addFormat(c.code, [&c] {
            VendorListFields::vendorSelection() = 1;
            APL.VendorFrom = 1;
            APL.VendorTo = c.vendors;
        });
        const std::string pdf = dir.file(std::string(c.code) + ".pdf"), exported = dir.file(std::string(c.code) + ".txt");
        previewed(pdf, exported);
        EXPECT_EQ(pdftest::pageCount(pdf), 2);
        std::vector<pdftest::Word> words;
        for (const pdftest::Word& w : pdftest::pageWords(pdf, 2))
            if (w.text.starts_with("N") && w.text.size() > 1 && std::isdigit(static_cast<unsigned char>(w.text[1])))
                words.push_back(w);
        std::sort(words.begin(), words.end(), [](const pdftest::Word& a, const pdftest::Word& b) {
            return std::lround(a.yMin) != std::lround(b.yMin) ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        std::vector<std::string> names;
        for (const pdftest::Word& w : words) names.push_back(w.text);
        EXPECT_EQ(names, c.secondPage);
    }
    // The address block of a vendor without address lines starts with its city line.
    addFormat("Ad", [] {
        VendorListFields::vendorSelection() = 1;
        APL.VendorFrom = 22;
        APL.VendorTo = 22;
    });
    EXPECT_THAT(printed(), ElementsAre("N22\t22", "Reno, NV 89501", "Phone: 555-0100  12", ""));
}

// A vendor file that cannot be read to its end is no short one: each listing
// says which file failed and prints nothing, not the vendors read before.
TEST_F(VendorListings, ADamagedVendorFileEndsTheRunWithNothingPrinted) {
    for (uint32_t id : {1u, 2u, 3u}) add({.id = id, .name = "Vendor " + std::to_string(id)});
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APVENDOR", "PaidThisYear", "VendorID = 2");
    for (const char* code : {"Na", "Ph", "Ad"}) {
        SCOPED_TRACE(code);
        addFormat(code);
        GLO.PRINTPREVIEW = 0;
        user.window("Printing Report").answer(1, "attempting to access a record from the APVENDOR file.");
        PrintAPVendorServer();
        GLO.PRINTPREVIEW = 1;
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf").empty());
    }
}

}  // namespace
