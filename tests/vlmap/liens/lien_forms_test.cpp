// The eight fixed lien-waiver forms: the tagged rows of the shown run, one
// page each, read back from their PDFs by outside tools (qpdf, pdffonts,
// pdftotext with word positions); the address lines, the payee, the place
// and company phrases of the unconditional final release, and the run that
// prints nothing.

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../frame/pdf/pdf_tools.h"
#include "lien_books.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "support/opened_files.h"
#include "vlmap/liens/services.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/liens/waiver_form.h"
#include "vlmap/liens/waiver_printing.h"

namespace lientest {
namespace {

using ::testing::HasSubstr;

double points(int thousandths) { return thousandths * 72.0 / 1000; }

struct Address {
    std::string street1, street2, city, state, zip;
};

class LienForms : public LienBooks {
protected:
    void SetUp() override {
        LienBooks::SetUp();
        COMPANYNAME = "Harbour Builders";
        company({"12 Dock Road", "", "Portland", "OR", "97201"});
        job("J1", "Job J1", {"500 Main St", "", "Salem", "OR", "97301"});
        format(1, 1, 1, 1);
        GLO.PRINTPREVIEW = 0;
        DECIMALVARIABLE = 1;
        vlmap::REPLACEAPLIENDATE = 0;
        TAGQUE.free();
    }
    void TearDown() override {
        TAGQUE.free();
        GLO.PRINTPREVIEW = 1;
        LienBooks::TearDown();
    }
    static void company(const Address& a) {
        vlmtest::OpenedFiles files{&SYS};
        ASSERT_EQ(SYS.SET(), 0);
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.COMPANYNAME = "Harbour Builders";
        SYS.ADDRESS1 = a.street1;
        SYS.ADDRESS2 = a.street2;
        SYS.City = a.city;
        SYS.State = a.state;
        SYS.ZipCode = a.zip;
        ASSERT_EQ(SYS.PUT(), 0) << rt::ERROR();
    }
    static void job(const std::string& id, const std::string& name, const Address& a) {
        books::job({.id = id, .name = name, .more = [&a](JCHEADERRecord& j) {
                        j.Address = a.street1;
                        j.Address2 = a.street2;
                        j.City = a.city;
                        j.State = a.state;
                        j.Zip = a.zip;
                    }});
    }
    static void tag(uint32_t id) {
        TAGQUE.TAGQUE = id;
        TAGQUE.add();
    }
    // Prints `form` straight to the printer (the spool folder, no printer
    // being set up) and answers the PDF it spooled.
    std::string printed(void (*form)()) {
        std::filesystem::remove_all(dir.path() / "Spool");
        user.window("Printing Report");
        form();
        std::vector<std::string> spooled;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "Spool"))
            spooled.push_back(entry.path().string());
        EXPECT_EQ(spooled.size(), 1u);
        return spooled.empty() ? std::string() : spooled.front();
    }
};

// The three address lines: filled street lines first, then the place line
// (city, ", ", state, two blanks, ZIP, each trimmed), none without a city.
TEST(WaiverAddressLines, StreetLinesThenThePlace) {
    struct Case {
        Address in;
        std::array<std::string, 3> lines;
    };
    const Case cases[] = {
        {{"1 Main", "Suite 2", "Salem", "OR", "97301"}, {"1 Main", "Suite 2", "Salem, OR  97301"}},
        {{"1 Main", "", "Salem", "OR", "97301"}, {"1 Main", "Salem, OR  97301", ""}},
        {{"", "Suite 2", "Salem", "OR", "97301"}, {"Suite 2", "Salem, OR  97301", ""}},
        {{"", "", "Salem", "OR", "97301"}, {"Salem, OR  97301", "", ""}},
        {{"1 Main", "Suite 2", "", "OR", "97301"}, {"1 Main", "Suite 2", ""}},
        {{"", "", "  Salem  ", " OR", "97301 "}, {"Salem, OR  97301", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.street1 + "|" + c.in.street2 + "|" + c.in.city);
        EXPECT_EQ(vlmap::AddressLines(c.in.street1, c.in.street2, c.in.city, c.in.state, c.in.zip), c.lines);
    }
}

// Five tagged rows, two of them of the other run, and the tag of a row
// deleted since: each form prints three pages in tag order, sound, with its fonts embedded, and its words where
// its layout puts them (the band at 1250, 1104 on the page, plus the band's
// own offset); the payee carries the co-payee, the signature block the
// vendor alone.
TEST_F(LienForms, EachFormPrintsTheShownRunsTagsWhereItsLayoutSays) {
    tag(waiver({.vendor = 12, .check = "1001", .job = "J1", .coPayee = "Smith Supply"}));
    tag(waiver({.vendor = 13, .check = "901", .job = "J2", .current = 0}));
    tag(waiver({.vendor = 13, .check = "1002", .job = "J2", .amount = "2500.00"}));
    tag(waiver({.vendor = 14, .check = "902", .job = "J1", .current = 0}));
    tag(9999);
    tag(waiver({.vendor = 14, .check = "1003", .job = "J9"}));
    struct Mark {
        const char* word;
        int x;  // -1: a centred or right-aligned value, placed by its top alone
        int y;
    };
    struct Case {
        void (*form)();
        int offsetX, offsetY;
        std::vector<Mark> marks;
        std::vector<const char*> texts;  // on the first page
    };
    const Case cases[] = {
        {PrintConditionalA, -10, 0,
         {{"CONDITIONAL", -1, 10}, {"PROJECT:", 10, 594}, {"Job", 1146, 594}, {"Payable", 406, 1667},
          {"Acme", 1313, 1667}, {"$100.00", -1, 1438}, {"500", -1, 3094}, {"6/25/26", -1, 4198}},
         {"Payable to: Acme Supply AND Smith Supply", "to the jobsite or to Harbour Builders Through"}},
        {PrintConditionalB, -10, 0,
         {{"CONDITIONAL", -1, 10}, {"$100.00", -1, 1438}, {"Acme", 1313, 1667}, {"500", -1, 3094},
          {"6/25/26", -1, 4198}, {"COMPANY:", 10, 6583}, {"Acme", 969, 6583}},
         {"COMPANY: Acme Supply BY:"}},
        {PrintConditionalFinalA, -10, 0,
         {{"CONDITIONAL", -1, 10}, {"$100.00", -1, 1438}, {"Acme", 1313, 1667}, {"500", -1, 3094},
          {"Except", 10, 4219}, {"$0.00", -1, 4219}, {"DATE:", 10, 5906}},
         {"covers the final payment", "from this final payment"}},
        {PrintConditionalFinalB, 10, 10,
         {{"CONDITIONAL", -1, 10}, {"$100.00", -1, 1438}, {"Acme", 1313, 1667}, {"500", -1, 3094},
          {"Except", 10, 4219}, {"COMPANY:", 10, 6281}, {"Acme", 865, 6281}},
         {"COMPANY: Acme Supply BY:"}},
        {PrintUnconditionalA, 0, 0,
         {{"UNCONDITIONAL", 229, 0}, {"06/30/26", 5135, 0}, {"To:", 0, 594}, {"Acme", 271, 594},
          {"Harbour", 427, 1813}, {"12", 427, 1979}, {"Job", 427, 3021}, {"500", 427, 3188}},
         {"To: Acme Supply AND Smith Supply", "in the sum of $100.00 for labor", "furnished through 06/25/26 only"}},
        {PrintUnconditionalFinalA, 0, 0,
         {{"FINAL", 510, 0}, {"EQUIPMENT", 1688, 208}, {"Date:", 0, 729}, {"06/30/26", 417, 729}, {"Acme", 0, 1042}},
         {"described as: Job J1 located in Salem, Oregon and does hereby release Harbour Builders, 12 Dock Road, "
          "Portland, OR, 97201 pro tanto",
          "up to and including 25 Jun 2026 purchased by Harbour Builders"}},
        {PrintUnconditionalB, 0, 0,
         {{"UNCONDITIONAL", -1, 10}, {"PROJECT:", 10, 594}, {"The", 10, 1156}, {"$100.00", -1, 1156},
          {"Harbour", -1, 1594}, {"500", -1, 2708}, {"COMPANY:", 0, 5833}, {"Acme", 917, 5833}, {"Added", 21, 7948}},
         {"\u00a7 7.", "through 6/25/2026 only", "COMPANY: Acme Supply BY:"}},
        {PrintUnconditionalFinalB, 10, 10,
         {{"UNCONDITIONAL", -1, 10}, {"500", -1, 2708}, {"COMPANY:", 0, 5521}, {"Acme", 844, 5521},
          {"FINAL", 0, 6656}, {"$100.00", -1, 6656}, {"Added", 21, 7990}},
         {"\u00a7 7.", "in the amount of $0.00.", "FINAL PAYMENT AMOUNT: $100.00"}},
    };
    for (const Case& c : cases) {
        const std::string pdf = printed(c.form);
        SCOPED_TRACE(pdf);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
        pdftest::expectFontsEmbedded(pdf);
        EXPECT_EQ(pdftest::pageCount(pdf), 3);
        const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, 1);
        for (const Mark& m : c.marks) {
            SCOPED_TRACE(m.word);
            bool found = false;
            for (const pdftest::Word& w : words)
                if (w.text == m.word && std::abs(w.yMin - points(1104 + c.offsetY + m.y)) <= 1 &&
                    (m.x < 0 || std::abs(w.xMin - points(1250 + c.offsetX + m.x)) <= 1))
                    found = true;
            EXPECT_TRUE(found);
        }
        const std::string first = pdftest::pageText(pdf, 1);
        for (const char* text : c.texts) EXPECT_THAT(first, HasSubstr(text));
        EXPECT_THAT(pdftest::pageText(pdf, 2), HasSubstr("Ridge Framing"));
        EXPECT_THAT(pdftest::pageText(pdf, 3), HasSubstr("Bolt Rentals"));
    }
    EXPECT_THAT(pdftest::pageText(printed(PrintConditionalA), 2), HasSubstr("Payable to: Ridge Framing And when"));
    vlmap::REPLACEAPLIENDATE = 1;
    EXPECT_THAT(pdftest::pageText(printed(PrintUnconditionalA), 1), HasSubstr("06/25/26 To:"));
}

// Every form's paragraphs read back from the page in the law's own words,
// the fields spliced in where they belong: no two words run together where
// the texts are joined ("claims and/or", "furnished by").
TEST_F(LienForms, EveryFormsParagraphsReadAsTheLawWordsThem) {
    tag(waiver({.vendor = 12, .check = "1001", .job = "J1"}));
    const char* const kEndorsed =
        "And when the check has been properly endorsed and has been paid by the bank on which it is drawn, this "
        "document becomes effective to release";
    const char* const kVerify = "Before any recipient of this document relies on it, that person should verify "
                                "evidence of payment to the undersigned.";
    const char* const kProgressConditional[] = {
        kEndorsed, "that the undersigned has on the job of:",
        "To the following extent: This release covers a progress payment for all labor, services, equipment or "
        "material furnished to the jobsite or to Harbour Builders",
        "Only and does not cover any retention pending, modifications and changes or items furnished after that "
        "date.",
        kVerify,
        "The undersigned warrants that he either has already paid or will use the monies he receives from this "
        "progress payment to promptly pay in full"};
    const char* const kFinalConditional[] = {
        kEndorsed, "that the undersigned has on the job of:",
        "This release covers the final payment for all labor, services, equipment or material furnished to the "
        "jobsite or to Harbour Builders",
        kVerify,
        "The undersigned warrants that he either has already paid or will use the monies he receives from this final "
        "payment to promptly pay in full"};
    const char* const kStatutory = "and does hereby release any Mechanic's Lien, any state or federal statutory bond "
                                   "right, any private bond right, any claim for payment";
    const char* const kNotice = "NOTICE: THIS DOCUMENT WAIVES RIGHTS UNCONDITIONALLY AND STATES THAT YOU HAVE BEEN "
                                "PAID FOR GIVING UP THOSE RIGHTS.";
    struct Case {
        void (*form)();
        std::vector<const char*> paragraphs;
    };
    const Case cases[] = {
        {PrintConditionalA, {std::begin(kProgressConditional), std::end(kProgressConditional)}},
        {PrintConditionalB, {std::begin(kProgressConditional), std::end(kProgressConditional)}},
        {PrintConditionalFinalA, {std::begin(kFinalConditional), std::end(kFinalConditional)}},
        {PrintConditionalFinalB, {std::begin(kFinalConditional), std::end(kFinalConditional)}},
        {PrintUnconditionalA,
         {"The undersigned has been paid and has received a payment in the sum of $100.00 for labor, services, "
          "equipment or material furnished to",
          "and does hereby release pro tanto any mechanic's lien, stop notice or bond right that the undersigned has "
          "on the above referenced job to the following extent. This release covers a progress payment for labor, "
          "services, equipment or materials furnished through 06/25/26 only and does not cover any retentions "
          "retained before or after release date or items furnished after this date.",
          "NOTE: This form of release complies with the requirements of Civil Code Section 3262(d)(2)."}},
        {PrintUnconditionalFinalA,
         {"Acknowledges receipt of payment in the amount of IN FULL for labor, services, equipment and/or material "
          "furnished to the property known and described as: Job J1 located in Salem, Oregon and does hereby release "
          "Harbour Builders, 12 Dock Road, Portland, OR, 97201 pro tanto any mechanic's lien, stop notice, claims "
          "and/or demands for or on account of labor, services, equipment and/or materials furnished by the "
          "undersigned up to and including 25 Jun 2026 purchased by Harbour Builders for use in, or on the Job J1 "
          "property.",
          "The undersigned also releases and waives all right of action against the Bonding Company or Bonding "
          "Companies on bonds furnished to the Owner,",
          "to or for the Job J1 project."}},
        {PrintUnconditionalB,
         {kStatutory,
          "This release covers a progress payment for all labor, services, equipment or materials furnished to the "
          "job site or to Harbour Builders through 6/25/2026 only and does not cover any retention pending, "
          "modifications and changes or items furnished after that date.",
          "The undersigned warrants that he either has already paid or will use the monies he receives from this "
          "progress payment",
          kNotice}},
        {PrintUnconditionalFinalB,
         {"The undersigned has been paid in full for all labor, services, equipment or material furnished to the job "
          "site or to:",
          kStatutory, "except for disputed claims for extra work in the amount of $0.00.",
          "The undersigned warrants that he either has already paid or will use the monies he receives from this "
          "final payment",
          kNotice}},
    };
    for (const Case& c : cases) {
        const std::string pdf = printed(c.form);
        SCOPED_TRACE(pdf);
        const std::string page = pdftest::pageText(pdf, 1);
        for (const char* paragraph : c.paragraphs) EXPECT_THAT(page, HasSubstr(paragraph));
    }
    // The B progress form splices the cutoff date as its picture gives it:
    // a one-digit month keeps its leading blank, so two blanks stand before
    // the date where one stands after it.
    const std::vector<pdftest::Word> words = pdftest::pageWords(printed(PrintUnconditionalB), 1);
    std::optional<double> before, after;
    for (std::size_t i = 0; i + 2 < words.size(); ++i)
        if (words[i].text == "through" && words[i + 1].text == "6/25/2026" && words[i + 2].text == "only") {
            before = words[i + 1].xMin - words[i].xMax;
            after = words[i + 2].xMin - words[i + 1].xMax;
        }
    ASSERT_TRUE(before && after);
    EXPECT_GT(*before, 1.6 * *after);
}

// The unconditional final release names the job's place by its city and the
// state's name, and the company's address by its filled parts.
TEST_F(LienForms, TheFinalReleaseNamesThePlaceAndTheCompanysAddress) {
    struct Case {
        Address place;
        const char* phrase;
    };
    const Case cases[] = {
        {{"", "", "Salem", "OR", ""}, "as: Job J3 located in Salem, Oregon and does hereby release"},
        {{"", "", "Salem", "", ""}, "as: Job J3 located in Salem and does hereby release"},
        {{"", "", "", "BC", ""}, "as: Job J3 located in British Columbia and does hereby release"},
        {{"", "", "", "", ""}, "as: Job J3 and does hereby release"},
        {{"", "", "Salem", "ZZ", ""}, "as: Job J3 located in Salem, and does hereby release"},
        {{"", "", "", "or", ""}, "as: Job J3 located in and does hereby release"},
    };
    DECIMALVARIABLE = 0;
    tag(waiver({.vendor = 12, .check = "900", .job = "J3", .current = 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        job("J3", "Job J3", c.place);
        EXPECT_THAT(pdftest::pageText(printed(PrintUnconditionalFinalA), 1), HasSubstr(c.phrase));
    }
    company({"", "PO Box 7", "", "", "97201"});
    EXPECT_THAT(pdftest::pageText(printed(PrintUnconditionalFinalA), 1),
                HasSubstr("release Harbour Builders, PO Box 7, 97201 pro tanto"));
    company({});
    EXPECT_THAT(pdftest::pageText(printed(PrintUnconditionalFinalA), 1),
                HasSubstr("release Harbour Builders pro tanto any mechanic's lien,"));
}

// Nothing of the shown run tagged, or no saved format to drive the run:
// nothing prints, and the preview says how many waivers there are.
TEST_F(LienForms, NothingToPrintCountsTheWaivers) {
    tag(waiver({.current = 0}));
    waiver({});
    GLO.PRINTPREVIEW = 1;
    user.window("Generating Report").answer(1, "Your Limits have excluded both records!");
    PrintConditionalA();
    DECIMALVARIABLE = 0;
    EXPECT_EQ(sql("DELETE FROM APLIMITS; SELECT COUNT(*) FROM APLIMITS"), "0\n");
    user.window("Generating Report").answer(1, "Your Limits have excluded both records!");
    PrintUnconditionalB();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

// "Generate PDF File" in the preview writes the waivers to the PDF the user
// names.
TEST_F(LienForms, ThePreviewsPdfButtonWritesTheWaivers) {
    tag(waiver({}));
    tag(waiver({.check = "1002"}));
    GLO.PRINTPREVIEW = 1;
    const std::string pdf = dir.file("Lien Release.pdf");
    reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview"), pdf);
    PrintConditionalFinalB();
    EXPECT_EQ(rt::CLIP(PDFFILENAME.str()), pdf);
    EXPECT_EQ(pdftest::pageCount(pdf), 2);
}

}  // namespace
}  // namespace lientest
