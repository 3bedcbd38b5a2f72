// The designed lien release: its field dictionary, a run over the rows the
// printing window marked, and the sample run, which gives every row its mark
// back and leaves no sample row whatever way it ends.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kits/formmaker/runtime_report.h"
#include "lien_books.h"
#include "runtime/report/page_dump.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "runtime/store/errors.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/liens/lien_release.h"
#include "vlmap/liens/release_sample.h"
#include "vlmap/liens/services.h"

namespace lientest {
namespace {

// The dictionary as the release's files give it, written out entry by entry.
std::string expectedDictionary() {
    // Caption, name and picture go into the text in the order caption, level, name, picture.
    // Captions repeat between files ("Address" is in both the job and the vendor list), so the
    // prefixed name is what tells two entries apart.
    struct Field {
        std::string caption, name, picture;
    };
    // kind and level are copied into the file's own entry as they stand; level also sets the level
    // of the file's fields, so changing it moves the whole group.
    struct File {
        std::string name;
        int kind, level;
        std::vector<Field> fields;
    };
    // These lists keep the order of the expected text, since the comparison is of one long string.
    // Swapping two entries fails the test even when both are right.
    std::vector<Field> job = {{"Job ID", "JCH:JobID", "@s10"},
                              {"Job Name", "JCH:JobName", "@s50"},
                              {"Original Contract", "JCH:OriginalContract", "@n14.2"},
                              {"Current Contract", "JCH:CurrentContract", "@n14.2"},
                              {"Bank Name", "JCH:BankName", "@s50"},
                              {"Architect Name", "JCH:ArchitectName", "@s50"},
                              {"Address", "JCH:Address", "@s50"},
                              {"Address 2", "JCH:Address2", "@s50"},
                              {"City", "JCH:City", "@s30"},
                              {"State", "JCH:State", "@s2"},
                              {"Zip", "JCH:Zip", "@s10"},
                              {"Project Manager", "JCH:ProjectManager", "@s30"},
                              {"Superintendent", "JCH:Superintendent", "@s30"}};
    std::vector<Field> vendor = {
        {"Vendor ID", "APV:VendorID", "@n6_"},       {"Vendor Name", "APV:VendorName", "@s50"},
        {"Address", "APV:Address", "@s50"},          {"Address 2", "APV:Address2", "@s50"},
        {"City", "APV:City", "@s30"},                {"State", "APV:State", "@s2"},
        {"Zip", "APV:Zip", "@s10"},                  {"Phone", "APV:Phone", "@s20"},
        {"Fax", "APV:Fax", "@s20"},                  {"Email", "APV:Email", "@s60"},
        {"Web Site", "APV:WebSite", "@s40"},         {"Contact", "APV:Contact", "@s40"},
        {"Float Days", "APV:FloatDays", "@n3"},
        {"Vendor is an individual Doing Business As a company name", "APV:DBA", "@n3"},
        {"DBA Name", "APV:DBAName", "@s30"},         {"Type", "APV:Type", "@s1"},
        {"Paid Last Year", "APV:PaidLastYear", "@n14.2"}, {"Paid This Year", "APV:PaidThisYear", "@n14.2"},
        {"Federal ID", "APV:FederalID", "@s15"},     {"W Comp File", "APV:WCompFile", "@n3"},
        {"W Comp Expire", "APV:WCompExpire", "@d1"}, {"W Comp Carrier", "APV:WCompCarrier", "@s30"},
        {"W Comp Policy", "APV:WCompPolicy", "@s20"}, {"W Comp Surcharge", "APV:WCompSurcharge", "@n5.2"},
        {"Liab File", "APV:LiabFile", "@n3"},        {"Liab Expire", "APV:LiabExpire", "@d1"},
        {"Liab Surcharge", "APV:LiabSurcharge", "@n5.2"}, {"Liab Carrier", "APV:LiabCarrier", "@s30"},
        {"Liab Policy", "APV:LiabPolicy", "@s20"},   {"Hold Payment", "APV:HoldPayment", "@n3"}};
    // The ten user fields go behind the fixed ones in both lists. This has to run before the files
    // table below, which copies job and vendor as they are at that moment. For n = 3 the job list
    // gains "User Defined Field 3", JCH:UD3, @s40.
    for (int n = 1; n <= 10; ++n) {
        const std::string caption = "User Defined Field " + std::to_string(n), ud = ":UD" + std::to_string(n);
        job.push_back({caption, "JCH" + ud, "@s40"});
        vendor.push_back({caption, "APV" + ud, "@s40"});
    }
    // A file's place here is its place in the text, and the levels show the nesting: ARCust at -3
    // follows JCHeader at -2 and so sits one step deeper, under the job it belongs to.
    const File files[] = {
        {"APLien", 2, -1,
         {{"Vendor ID", "APLW:VendorID", "@n13"},
          {"Check Number", "APLW:CheckNumber", "@s20"},
          {"Amount", "APLW:Amount", "@n-21.2"},
          {"Check Date", "APLW:CheckDate", "@d17"},
          {"Cutoff Date", "APLW:CutoffDate", "@d17"},
          {"Job ID", "APLW:JobID", "@s10"},
          {"Cost Code", "APLW:CostCode", "@s14"},
          {"Current Run", "APLW:CurrentRun", "@n3"},
          {"Print", "APLW:Print", "@n3"},
          {"Vendor Name", "APLW:CoPayee", "@s50"}}},
        {"JCCost", 3, -2, {{"Description", "JCC:Description", "@s100"}}},
        {"JCHeader", 3, -2, job},
        {"ARCust", 4, -3, {{"Customer ID", "ARC:CustomerID", "@n_5"}, {"Customer Name", "ARC:CustomerName", "@s50"}}},
        {"APVendor", 3, -2, vendor},
    };
    // The company fields are plain names without a file prefix, and they are listed under @Data
    // rather than under a file.
    const std::vector<Field> company = {
        {"Company Name", "CompanyName", "@s50"},         {"Company Address 1", "CompanyAddress1", "@s50"},
        {"Company Address 2", "CompanyAddress2", "@s50"}, {"Company City", "CompanyCity", "@s50"},
        {"Company State", "CompanyState", "@s2"},        {"Company Zip", "CompanyZip", "@s10"},
        {"Company Phone", "CompanyPhone", "@s20"}};
    std::string text = "@ProcessedFiles|1|0|PrintAPLienReleaseFM||";
    // Every field entry has kind 5 and ends in a bar, so entries can be joined without a
    // separator. The first field of APLien becomes "Vendor ID|5|2|APLW:VendorID|@n13|".
    const auto fields = [&text](const std::vector<Field>& list, int level) {
        for (const Field& f : list) text += f.caption + "|5|" + std::to_string(level) + "|" + f.name + "|" + f.picture + "|";
    };
    for (const File& f : files) {
        text += "'" + f.name + "'|" + std::to_string(f.kind) + "|" + std::to_string(f.level) + "|" + f.name + "||";
        // Files carry negative levels and fields positive ones, one step deeper: a file at -1 has
        // fields at 2, one at -2 has fields at 3, and ARCust at -3 has fields at 4.
        fields(f.fields, 1 - f.level);
    }
    text += "@Others|1|0| ||@Data|2|-1| ||";
    // Level 2 follows the same rule, as the @Data entry above it is at -1.
    fields(company, 2);
    return text;
}

TEST(LienReleaseDictionary, IsTheFilesFieldsInTheirWords) {
    const std::string text = vlmap::LienReleaseDictionary().text();
    // The length is a literal that does not come from the builder above, so a change to the
    // dictionary needs this number changed as well as the table. Both checks are EXPECT, so a
    // wrong length still shows the differing text.
    EXPECT_EQ(text.size(), 3121u);
    EXPECT_EQ(text, expectedDictionary());
}

// One expression joins a value from each linked file with single blanks, so a test can look for a
// whole row as one string and a record that was not fetched shows up as a gap. The amount has a
// field of its own because it needs a picture.
constexpr const char* kRows = "BAND DETAIL HEIGHT 200\n"
                              "  FIELD 0 0 7000 200 \"APLW:CheckNumber & ' ' & APV:VendorName & ' ' & JCH:JobName & ' ' & "
                              "ARC:CustomerName & ' ' & JCC:Description & ' ' & CompanyName & ' ' & CompanyZip\"\n"
                              "  FIELD 7000 0 1500 200 \"APLW:Amount\" PICTURE \"@n-14.2\"\n";

class LienRelease : public LienBooks {
protected:
    // The base books come first, as the vendors changed here must already exist. The records then
    // form a chain: the waiver names job J1, the job names customer 7, and job and cost code
    // together name the cost record.
    void SetUp() override {
        LienBooks::SetUp();
        books::job({.id = "J1", .name = "Job J1", .more = [](JCHEADERRecord& j) { j.CustomerID = 7; }});
        vlmtest::OpenedFiles files{&JCC, &ARC, &APV};
        ARC.CLEAR();
        ARC.CustomerID = 7;
        ARC.CustomerName = "Harbour Council";
        ASSERT_EQ(ARC.ADD(), 0);
        JCC.CLEAR();
        JCC.JobID = "J1";
        JCC.EntryMask = "0400M";
        JCC.Description = "Concrete";
        ASSERT_EQ(JCC.ADD(), 0);
        // Vendor 13 is made type "S" because the sample run takes the first vendor of that type;
        // the sample test expects 13 for this reason.
        APV.VendorID = 13;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.Type = "S";
        ASSERT_EQ(APV.PUT(), 0);
        // The third row has current 0 and is marked all the same, which shows that the print mark,
        // not the current run, decides what prints.
        marked = {waiver({.check = "1001", .print = 1}), waiver({.vendor = 14, .check = "1002", .job = "J2", .print = 1}),
                  waiver({.vendor = 13, .check = "901", .current = 0, .print = 1})};
        // This row stays unmarked and its id is not kept. It must be missing from the real run,
        // and its mark must still be 0 while a sample is showing.
        waiver({.check = "900", .current = 0});
        {
            vlmtest::OpenedFiles lien{&APLW};
            APLW.RECORDID = marked[0];
            ASSERT_EQ(APLW.GET(APLW.key("KEYRECORDID")), 0);
            // The code equals the EntryMask of the J1 cost record added above; without it
            // "Concrete" would not appear on the row of check 1001.
            APLW.CostCode = "0400M";
            ASSERT_EQ(APLW.PUT(), 0);
        }
        vlmap::CompanyName = "Harbour Builders";
        // Layouts reach this variable as CompanyZip, the name in the dictionary, not by its C++
        // name.
        vlmap::CompanyZipCode = "98101";
        // An ofstream does not create directories, so without this layout() would write nothing
        // and give no error.
        std::filesystem::create_directories(dir.path() / "Forms");
        FRB::REPORTSEARCHPATH = (dir.path() / "Forms").string();
        FRB::REPORTFILENAME = "release.vlmform";
        FRB::DESKTOPTHREAD = 0;
        // Taken last, when all four rows have their final marks; a row added after this would make
        // every later comparison fail.
        before = marks();
    }
    // These globals outlive a test. An ASSERT that stops the sample test halfway could leave the
    // designer action or the sample request set for the next one.
    void TearDown() override {
        FRB::REPORTEDITACTION = 0;
        DECIMALVARIABLE = rt::Decimal();
        LienBooks::TearDown();
    }
    // Opening the file replaces the layout of the case before, and the temporary stream is closed
    // at the end of the statement, so the file is complete before a run reads it. The FILTER line
    // admits only rows with Print = 1, which is why rows set aside at 99 stay off the page.
    void layout(const std::string& type, const std::string& bands) {
        std::ofstream(dir.path() / "Forms" / "release.vlmform", std::ios::binary)
            << "VLMFORM 1\nTYPE \"" + type + "\"\nNAME \"Release\"\nFILTER \"APLW:Print = 1\"\n" + bands;
    }
    // One "id:mark" line per row in a fixed order, so comparing two results finds a changed mark
    // as well as a row added or lost.
    std::string marks() const { return sql("SELECT RecordID || ':' || Print FROM APLIEN ORDER BY RecordID"); }
    // The run of the marked rows, previewed and closed: its page as drawn.
    std::string printedPage() {
        std::string page;
        // The user's steps are queued before the run starts, as the call below does not return
        // until the preview is closed. The page file is read while the preview is still open.
        user.window("Print Preview")
            .inspect([&page](rt::Window& w) { page = rt::dumpPageFile(w.control("?Page").text); })
            .press("?Close");
        // Any request other than the sample's 777.77 will do for the tests here; 1 stands for the
        // run over the marked rows.
        DECIMALVARIABLE = 1;
        PrintAPLienReleaseFM();
        return page;
    }

    std::vector<uint32_t> marked;
    std::string before;
};

// The rows marked 1 print, each with its vendor, job, the job's customer,
// cost record and the company block; the marks stay as they were.
TEST_F(LienRelease, PrintsTheMarkedRowsWithTheirFiles) {
    layout("PrintAPLienReleaseFM", kRows);
    const std::string page = printedPage();
    // Only this row has every linked record, so it is the one that proves all the lookups at once.
    EXPECT_NE(page.find("1001 Acme Supply Job J1 Harbour Council Concrete Harbour Builders 98101"), std::string::npos)
        << page;
    EXPECT_NE(page.find("1002 Bolt Rentals Job J2"), std::string::npos);
    EXPECT_NE(page.find("901 Ridge Framing"), std::string::npos);
    EXPECT_EQ(page.find("900 Acme"), std::string::npos);
    EXPECT_EQ(marks(), before);
}

// The sample prints alone: the first vendor of type "S", the last job, no
// cost code, co-payee or disputed amount, the marked rows set aside. Every
// way out of the run gives the marks back and removes the sample row.
TEST_F(LienRelease, TheSampleRunRestoresTheMarksOnEveryWayOut) {
    // type and bands make the layout file, action goes to REPORTEDITACTION (0 prints, 1 opens the
    // designer), and what names the case in a failure message.
    struct Case {
        const char* what;
        const char* type;
        std::string bands;
        long action;
        std::function<void()> script;  // the user's part
    };
    // Each is filled by a single case, page by "printed" and during by "design closed", and
    // checked after the loop.
    std::string page, during;  // the page printed, the rows seen in the designer
    const auto seen = [&] {
        // The marks of the real rows and the sample row are read separately and joined by a bar.
        // The brackets make an empty cost code or co-payee visible.
        during = sql("SELECT group_concat(Print) FROM APLIEN WHERE CheckNumber <> '999TEST'") + "|" +
                 sql("SELECT VendorID || ' ' || JobID || ' [' || CostCode || '] [' || CoPayee || '] ' || DISPUTED || "
                     "' ' || Amount || ' ' || CurrentRun FROM APLIEN WHERE CheckNumber = '999TEST'");
    };
    const Case cases[] = {
        {"printed", "PrintAPLienReleaseFM", kRows, 0,
         [&] {
             // A confirmed print ends the preview, so no ?Close follows; after a cancelled print
             // dialog the preview is still there and the next case has to close it.
             user.window("Print Preview")
                 .inspect([&](rt::Window& w) { page = rt::dumpPageFile(w.control("?Page").text); })
                 .press("?Print")
                 .answerPrinter(true);
         }},
        {"print dialog cancelled", "PrintAPLienReleaseFM", kRows, 0,
         [&] { user.window("Print Preview").press("?Print").answerPrinter(false).press("?Close"); }},
        {"type refused", "PrintAPAgingFM", kRows, 0,
         [&] { user.answer(1, "Different report type"); }},
        {"layout error", "PrintAPLienReleaseFM", "BAND DETAIL HEIGHT 200\n  FIELD 0 0 1000 200 \"APLW:Nothing\"\n", 0,
         [&] { user.answer(1, "APLW:Nothing"); }},
        {"design closed", "PrintAPLienReleaseFM", kRows, 1,
         [&] { user.window("Form Layout").inspect([&](rt::Window&) { seen(); }).press("?Close"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout(c.type, c.bands);
        c.script();
        // Set again for each case, because the run clears the request, as checked below.
        DECIMALVARIABLE = rt::Decimal::fromText("777.77");
        FRB::REPORTEDITACTION = c.action;
        PrintAPLienReleaseFM();
        // An ASSERT, since steps left over from one case would be played into the next and blur
        // which case failed.
        ASSERT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(marks(), before);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM APLIEN WHERE CheckNumber = '999TEST' OR Print = 99"), "0\n");
        // The request must not survive the run, or the next print would be a sample too.
        EXPECT_EQ(DECIMALVARIABLE.value().toText(2), "0.00");
    }
    // In the designer: the marked rows set aside, the sample row as made
    // (the amount in cents).
    EXPECT_EQ(during, "99,99,99,0\n|13 J2 [] [] 0 9999999 0\n");
    EXPECT_NE(page.find("999TEST Ridge Framing Job J2"), std::string::npos) << page;
    // The stored 9999999 cents, drawn through the picture of the amount field.
    EXPECT_NE(page.find("99,999.99"), std::string::npos);
    EXPECT_EQ(page.find("1001"), std::string::npos);
}

// A sample run killed while it shows (SIGKILL, in a child process): the next
// program to open the company rolls its writes back, so the next real run
// prints the marked rows and never the made-up one.
TEST_F(LienRelease, ASampleRunKilledLeavesNoSampleBehind) {
    layout("PrintAPLienReleaseFM", kRows);
    // The fork copies the whole process, so the files are closed first and the child opens its own
    // instead of sharing the parent's.
    vlmtest::closeFileManagers();
    const pid_t child = ::fork();
    if (child == 0) {
        DECIMALVARIABLE = rt::Decimal::fromText("777.77");
        // prepare() sets the marked rows aside and adds the sample row. SIGKILL cannot be caught,
        // so the destructor of sample never runs and cannot do the restoring. Should the raise
        // fail, _exit leaves without running the rest of the tests in the child.
        vlmap::ReleaseSample sample;
        sample.prepare();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    // Zero reads as a normal exit, so a status that was never filled in fails the check for a
    // signal below.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the sample run was not killed";
    // The child's 777.77 changed only its own copy of the global. The run comes before the queries
    // on the table, so it is the print itself that meets what the killed run left.
    const std::string page = printedPage();
    EXPECT_NE(page.find("1001 Acme Supply"), std::string::npos) << page;
    EXPECT_EQ(page.find("999TEST"), std::string::npos);
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APLIEN WHERE CheckNumber = '999TEST' OR Print = 99"), "0\n");
}

}  // namespace
}  // namespace lientest
