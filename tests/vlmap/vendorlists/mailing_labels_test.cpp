// The mailing labels: the name rule and the city line, the labels' insurance
// test beside the listings', and the sheets read back by pdftotext, qpdf
// and pdffonts: cells across then down, closed-up lines, a second page.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "vendor_lists_fixture.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/vendorlists/vendor_address.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_selection.h"

namespace {

using namespace vlmap::vendorlists;
using ::testing::HasSubstr;
using vendorliststest::Vendor;
using Ids = std::vector<uint32_t>;

TEST(MailingLabelTexts, NameRuleAndCityLine) {
    const std::pair<const char*, const char*> names[] = {
        {"Smith;John", "John Smith"}, {"Smith; John ", "John Smith"}, {"A;B;C", "B;C A"},
        {"Smith;", " Smith"},         {";", " "},                     {"  Lee ;Ann", "Ann Lee"},
        {"Plain Name", "Plain Name"},
    };
    for (const auto& [stored, printed] : names) EXPECT_EQ(LabelName(stored), printed) << stored;
    struct City {
        const char *city, *state, *zip, *line;
    };
    const City cities[] = {{"Austin", "TX", "78701", "Austin, TX  78701"},
                           {"", "TX", "78701", "TX  78701"},
                           {"", "", "78701", "  78701"},
                           {"Austin", "", "78701", "Austin,   78701"}};
    for (const City& c : cities) EXPECT_EQ(CityLine(c.city, c.state, c.zip, "  "), c.line) << c.line;
}

class MailingLabels : public vendorliststest::VendorListsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({&APV, &JCC, &API})); }

    // The vendors the format in the buffer selects for the listings and for the labels.
    static std::pair<Ids, Ids> selected() {
        vlmtest::OpenedFiles files{&APV, &LL};
        std::pair<Ids, Ids> ids;
        ForEachSelectedVendor({}, [&] { ids.first.push_back(APV.VendorID); });
        ForEachSelectedVendor({.labels = true}, [&] { ids.second.push_back(APV.VendorID); });
        return ids;
    }

    // The format in the buffer previewed (no export button) and written to `pdf`.
    void previewed(const std::string& pdf, const char* stock) {
        user.window("Generating Report")
            .window(std::string("Print Preview - ") + stock)
            .inspect([](rt::Window& w) {
                EXPECT_EQ(w.control("?Extra:2").text, "Generate PDF File");
                EXPECT_FALSE(w.control("?Extra:3").visible());
            });
        reporttest::ReportReadback::savePreview(user, pdf);
        PrintAPVendorServer();
        EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
        EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, HasSubstr("LiberationSans"));
    }
};

// Workers' comp expiring yesterday, today, in 30 and 31 days, a date without
// a certificate, a certificate without a date, and general liability that
// expired yesterday: the listings take a vendor when one kind passes (a
// certificate without a date has expired), the labels when no kind with a
// certificate and a date fails.
TEST_F(MailingLabels, InsuranceBesideTheListings) {
    const rt::Date today = rt::TODAY();
    for (const Vendor& v : std::vector<Vendor>{{.id = 10, .name = "Yesterday", .wcFile = 1, .wcExpires = today - 1},
                                               {.id = 11, .name = "Today", .wcFile = 1, .wcExpires = today},
                                               {.id = 12, .name = "In 30", .wcFile = 1, .wcExpires = today + 30},
                                               {.id = 13, .name = "In 31", .wcFile = 1, .wcExpires = today + 31},
                                               {.id = 15, .name = "No certificate", .wcExpires = today},
                                               {.id = 16, .name = "Liability", .liabFile = 1, .liabExpires = today - 1},
                                               {.id = 17, .name = "No date", .wcFile = 1}})
        add(v);
    struct Case {
        bool expired, within;
        int64_t days;
        bool liability;  // general liability "Has Expired" alone, workers' comp boxes off
        Ids listings, labels;
    };
    const Case cases[] = {
        {true, false, 0, false, {10, 17}, {10, 15, 16, 17}},
        {false, true, 0, false, {11}, {11, 15, 16, 17}},
        {false, true, 30, false, {11, 12}, {11, 12, 15, 16, 17}},
        {true, true, 30, false, {10, 11, 12, 17}, {10, 11, 15, 16, 17}},
        {true, true, -5, false, {10, 11, 17}, {15, 16, 17}},
        {false, true, -5, false, {}, {15, 16, 17}},
        {false, false, 0, true, {16}, {10, 11, 12, 13, 15, 16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expired) + std::to_string(c.within) + " " + std::to_string(c.days) +
                     (c.liability ? " liability" : ""));
        addFormat("Ma", [&c] {
            VendorListFields::hasExpired(Insurance::WorkersComp) = c.expired;
            VendorListFields::expiresWithin(Insurance::WorkersComp) = c.within;
            VendorListFields::setDays(Insurance::WorkersComp, c.days);
            VendorListFields::hasExpired(Insurance::GeneralLiability) = c.liability;
        });
        const auto [listings, labels] = selected();
        EXPECT_EQ(listings, c.listings);
        EXPECT_EQ(labels, c.labels);
    }
}

constexpr double kPoint = 72.0 / 1000;

const pdftest::Word* wordOf(const std::vector<pdftest::Word>& words, const std::string& text) {
    for (const pdftest::Word& w : words)
        if (w.text == text) return &w;
    ADD_FAILURE() << text << " not on the page";
    return nullptr;
}

// 31 vendors on 5160: thirty labels across then down on the first sheet,
// each line at its place in its cell, the city line closing up under the
// first address line when there is no second; the 31st at the top left of
// a second sheet.
TEST_F(MailingLabels, AddressLabelsFillTheSheetAcrossThenDown) {
    for (uint32_t id = 1; id <= 31; ++id) {
        char name[16];
        std::snprintf(name, sizeof name, id == 31 ? "Name%02u;Label" : "Name%02u", id);
        add({.id = id, .name = name, .address1 = "A" + std::to_string(id), .address2 = id % 2 ? "Suite" : "",
             .city = "C" + std::to_string(id), .state = "NV", .zip = "89501"});
    }
    addFormat("Ma", [] { VendorListFields::labelStock() = "5160"; });
    const std::string pdf = dir.file("labels.pdf");
    previewed(pdf, "Avery5160");
    ASSERT_EQ(pdftest::pageCount(pdf), 2);
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    const pdftest::Word* first = wordOf(words, "Name01");
    ASSERT_NE(first, nullptr);
    // The name's top, as pdftotext reads it, sits this far below its line's.
    const double ascentGap = first->yMin - (500 + 167) * kPoint;
    EXPECT_NEAR(ascentGap, 0, 3.0);
    for (uint32_t id = 1; id <= 30; ++id) {
        SCOPED_TRACE(id);
        const int cellX = 250 + 2750 * static_cast<int>((id - 1) % 3);
        const int cellY = 500 + 1000 * static_cast<int>((id - 1) / 3);
        char name[8];
        std::snprintf(name, sizeof name, "Name%02u", id);
        const int cityY = id % 2 ? 635 : 479;
        for (const auto& [text, y] : std::vector<std::pair<std::string, int>>{
                 {name, 167}, {"A" + std::to_string(id), 323}, {"C" + std::to_string(id) + ",", cityY}}) {
            const pdftest::Word* w = wordOf(words, text);
            if (!w) continue;
            EXPECT_NEAR(w->xMin, (cellX + 177) * kPoint, 1.0) << text;
            EXPECT_NEAR(w->yMin - ascentGap, (cellY + y) * kPoint, 1.0) << text;
        }
    }
    const std::vector<pdftest::Word> second = pdftest::pageWords(pdf, 2);
    const pdftest::Word* last = wordOf(second, "Label");  // "Name31;Label" prints "Label Name31"
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->xMin, (250 + 177) * kPoint, 1.0);
    EXPECT_NEAR(last->yMin - ascentGap, (500 + 167) * kPoint, 1.0);
    EXPECT_GT(wordOf(second, "Name31")->xMin, last->xMax);
}

// The rotary card: without an e-mail address and a website the contact line
// takes the e-mail line's place; without a phone the phone line stays
// empty; a 20-character phone shows its first 18 characters after "Ph: ".
TEST_F(MailingLabels, RotaryCardsCloseUpTheirLeftLines) {
    add({.id = 1, .name = "Card One", .phone = "", .address1 = "1 Main", .address2 = "Unit 1", .city = "Reno",
         .state = "NV", .zip = "89501", .fax = "555-0101", .contact = "Pat"});
    add({.id = 2, .name = "Card Two", .phone = "12345678901234567890", .address1 = "2 Main", .address2 = "Unit 2",
         .city = "Elko", .state = "NV", .zip = "89801", .email = "two@example.com", .website = "two.example.com",
         .contact = "Sam"});
    addFormat("Ma", [] { VendorListFields::labelStock() = "5385"; });
    const std::string pdf = dir.file("cards.pdf");
    previewed(pdf, "Avery5385");
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    const pdftest::Word* one = wordOf(words, "Reno,");  // the city line, at 500
    const pdftest::Word* pat = wordOf(words, "Pat");
    const pdftest::Word* email = wordOf(words, "Email:");
    const pdftest::Word* phone = wordOf(words, "123456789012345678");
    ASSERT_TRUE(one && pat && email && phone);
    EXPECT_NEAR(pat->yMin - one->yMin, 240 * kPoint, 1.0);    // in the e-mail line's place, 740
    EXPECT_NEAR(email->yMin - one->yMin, 240 * kPoint, 1.0);  // the second card, one cell across
    EXPECT_NEAR(email->xMin, (375 + 3875 + 167) * kPoint, 1.0);
    for (const pdftest::Word& w : words) EXPECT_NE(w.text, "1234567890123456789");
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const pdftest::Word& w) { return w.text == "Ph:"; }), 1);
}

}  // namespace
