// The detail listing read back by pdftotext: a vendor's block with its
// address lines, paid amounts from the 1099 history, 1099 form, further
// expirations, user-defined fields, notes and remit-to addresses, in
// landscape; without job cost no insurance.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "vendor_lists_fixture.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

using namespace vlmap::vendorlists;
using ::testing::HasSubstr;
using ::testing::Not;
using vendorliststest::Vendor;

// Prints the detail listing to a PDF and checks the words and positions read back from it. SetUp
// stores two vendors and gives the first a row in each related file, so that every part of its
// block has something to show. A test adds its format, printed() queues the preview and runs the
// report, and texts() and word() then search the words of all pages. Vendor 2 stays bare, for the
// case without a second address line or a city.
class VendorDetail : public vendorliststest::VendorListsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&APV, &APH, &EXP, &NOTE, &ARS}));
        add({.id = 1, .name = "Able Supply", .address1 = "1 Main St", .address2 = "Suite 5", .city = "Austin",
             .state = "TX", .zip = "78701"});
        add({.id = 2, .name = "Baker Rentals", .address1 = "9 Side Rd", .state = "NV", .zip = "89501"});
        vlmtest::OpenedFiles files{&APV, &APH, &EXP, &NOTE, &ARS, &USD};
        // GET finds the record by the key field in the buffer, so the ID is set first; the PUT
        // below then rewrites that same record.
        APV.VendorID = 1;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.Print1099 = 1;
        APV.Print1099Box = 7;
        APV.WCompFile = 1;
        APV.WCompCarrier = "Harbor Mutual";
        APV.UD2 = "Local 12";
        ASSERT_EQ(APV.PUT(), 0) << rt::ERROR();
        // Counted from today because the listing is expected to show this year and last; fixed
        // years would fail once the calendar moved on.
        const int year = rt::YEAR(rt::TODAY());
        // Two years back is not read; a later row of this year replaces an earlier one.
        for (const auto& [y, amount] : std::vector<std::pair<int, int>>{{year - 2, 999}, {year - 1, 500}, {year, 100}, {year, 250}}) {
            APH.CLEAR();
            APH.VendorID = 1;
            APH.Year = static_cast<uint16_t>(y);
            APH.Amount = rt::Decimal(amount);
            ASSERT_EQ(APH.ADD(), 0) << rt::ERROR();
        }
        EXP.CLEAR();
        EXP.ExpireID = 1;
        EXP.VendorID = 1;
        EXP.Document = "Bond";
        EXP.ExpireDate = rt::TODAY();
        ASSERT_EQ(EXP.ADD(), 0) << rt::ERROR();
        NOTE.CLEAR();
        NOTE.VendorID = 1;
        NOTE.Heading = "Terms";
        std::string note;
        while (note.size() < 980) note += "word ";
        // The loop stops at 980 characters, 196 times "word ", and the marker brings the note to
        // 987. Finding ENDNOTE in the PDF shows that a long note prints to its very end.
        NOTE.Note = note + "ENDNOTE";
        ASSERT_EQ(NOTE.ADD(), 0) << rt::ERROR();
        ARS.CLEAR();
        ARS.VendorID = 1;
        ARS.Name = "Remit Office";
        ASSERT_EQ(ARS.ADD(), 0) << rt::ERROR();
        USD.CLEAR();
        USERDEFRecord& labels = USD;
        // The caption in U2 belongs to the vendor's UD2 value set above: the page is expected to
        // show "Union Local:" and "Local 12".
        labels.File = "APVendor";
        labels.U2 = "Union Local";
        ASSERT_EQ(USD.ADD(), 0) << rt::ERROR();
    }

    // The format in the buffer previewed and written to `pdf`; the words of its pages.
    std::vector<pdftest::Word> printed(const std::string& pdf) {
        // The preview steps have to be queued before the report runs, because the run itself
        // consumes them.
        reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview - PrintAPVDetail"), pdf);
        PrintAPVendorServer();
        std::vector<pdftest::Word> words;
        for (int page = 1; page <= pdftest::pageCount(pdf); ++page)
            for (const pdftest::Word& w : pdftest::pageWords(pdf, page)) words.push_back(w);
        return words;
    }
    static std::vector<std::string> texts(const std::vector<pdftest::Word>& words) {
        std::vector<std::string> all;
        for (const pdftest::Word& w : words) all.push_back(w.text);
        return all;
    }
    // Gives the first match in page order, so a text that occurs more than once is measured at its
    // earliest place. A missing text fails the test without stopping it, and the static empty word
    // keeps the returned reference valid.
    static const pdftest::Word& word(const std::vector<pdftest::Word>& words, const std::string& text) {
        for (const pdftest::Word& w : words)
            if (w.text == text) return w;
        ADD_FAILURE() << text << " not printed";
        static const pdftest::Word none{};
        return none;
    }
};

TEST_F(VendorDetail, EachVendorsBlockReadsBack) {
    addFormat("De", [] {
        APL.Orientation = "L";
        VendorListFields::userDefinedFields() = 1;
    });
    const std::string pdf = dir.file("detail.pdf");
    const std::vector<pdftest::Word> words = printed(pdf);
    reportstest::expectLandscapePdf(pdf);
    const std::vector<std::string> all = texts(words);
    const int year = rt::YEAR(rt::TODAY());
    // These are compared with whole words, so a phrase can only be looked for piece by piece; the
    // phrases are checked further down against the text of page 1.
    for (const std::string& expected :
         {std::string("Vendor"), std::string("Detail"), std::string("250.00"), std::string("500.00"), std::string("Misc,"), std::string("Additional"),
          std::string("Bond"), std::string("ENDNOTE"), std::string("Remit"), std::string("Local:"),
          std::string("Harbor"), std::string("Insurance")})
        EXPECT_THAT(all, ::testing::Contains(expected));
    // 999.00 is the amount from two years back, and 100.00 the earlier row of this year that
    // 250.00 replaces.
    EXPECT_THAT(all, Not(::testing::Contains("999.00")));
    EXPECT_THAT(all, Not(::testing::Contains("100.00")));
    const std::string page = pdftest::pageText(pdf, 1);
    for (const std::string& expected : {"Paid " + std::to_string(year) + ": Paid " + std::to_string(year - 1) + ":",
                                        std::string("1099 Misc, Box 7"), std::string("Union Local:"),
                                        std::string("Local 12")})
        EXPECT_THAT(page, HasSubstr(expected));
    // The second address line third, the city line fourth; without one the
    // city line (the state alone without a city) third.
    const double line = 156 * 72.0 / 1000;
    // A line is 156 thousandths of an inch, 11.232 points, so the second address line is expected
    // about 22.5 points below the name and the city line about 33.7, each within one point.
    EXPECT_NEAR(word(words, "Suite").yMin - word(words, "Able").yMin, 2 * line, 1.0);
    EXPECT_NEAR(word(words, "Austin,").yMin - word(words, "Able").yMin, 3 * line, 1.0);
    EXPECT_NEAR(word(words, "NV").yMin - word(words, "Baker").yMin, 2 * line, 1.0);
    // The paid amounts were the run's only: the vendor file keeps its own.
    vlmtest::OpenedFiles files{&APV};
    // Reads the record afresh from the file, so the check does not depend on what the run left in
    // the buffer.
    APV.VendorID = 1;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    EXPECT_EQ(APV.PaidThisYear.value().toText(2), "0.00");
}

TEST_F(VendorDetail, WithoutJobCostNoInsurance) {
    // SetUp gave vendor 1 a workers' comp certificate and carrier, so it is this switch, not
    // missing data, that has to keep the insurance off the page.
    GENERIC = 1;
    addFormat("De");
    const std::vector<std::string> all = texts(printed(dir.file("generic.pdf")));
    // Without this check an empty report would pass, since the rest only looks for words that must
    // be absent.
    EXPECT_THAT(all, ::testing::Contains("Able"));
    for (const char* gone : {"Insurance", "Workers", "Harbor", "Retention:"}) EXPECT_THAT(all, Not(::testing::Contains(gone)));
}

}  // namespace
