// The vendor-list form: a new format's defaults, the show, hide and enable
// rules of its choices, the label stock, the name and number ranges (six
// digits), Load Defaults with the format's lists, generic mode, and "Save
// and &Print" handing the format to the dispatcher.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "vlmap/reports/reports_fixture.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

using namespace vlmap::vendorlists;

// The scripted user finds windows by these exact titles, so the two blanks before "(New)" count. A
// format being changed shows its own title in those parentheses instead.
constexpr const char* kBrowse = "Vendor Listings";
constexpr const char* kInserting = "Inserting a Vendor Listing  (New)";

// Each test first queues a script on `user`, and the script plays only when
// BrowseAPVendorListLimits runs. The inspect steps therefore see the live APL buffer and controls
// while the form is open. What was written to file is checked after the browse returns, by reading
// it back through stored or onlyFormat.
class VendorListForm : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        // A fatal failure inside a helper returns only from that helper, so the wrapper is what
        // stops SetUp when the files do not open.
        ASSERT_NO_FATAL_FAILURE(open({&APV, &JCH, &JCC, &API}));
        vlmtest::OpenedFiles files{&APV};
        for (auto [id, name] : std::vector<std::pair<uint32_t, const char*>>{
                 {12, "Baker Electric"}, {123456, "Carl's Concrete"}}) {
            // The buffer is cleared on each pass so that nothing of the vendor before is carried
            // into the next record.
            APV.CLEAR();
            APV.VendorID = id;
            APV.VendorName = name;
            ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
        }
    }
    // Adds a format outside the form. The title is set after the defaults so that they cannot
    // overwrite it, and LimitID is read after ADD because nothing here sets it. The check is
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    static uint32_t addFormat(const std::string& title) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        SetVendorListDefaults();
        APL.ReportTitle = title;
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    // Reads a format back by its number. The record is returned by value, so later use of the APL
    // buffer does not change what the test compares.
    static APLIMITSRecord stored(uint32_t number) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = number;
        EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")), 0) << rt::ERROR();
        return APL.record();
    }
    // For a format inserted through the form, whose number the test does not know. The first
    // record is copied before the second NEXT, which is there only to prove that no other format
    // was written.
    static APLIMITSRecord onlyFormat() {
        vlmtest::OpenedFiles files{&APL};
        APL.SET();
        EXPECT_EQ(APL.NEXT(), 0);
        const APLIMITSRecord first = APL.record();
        EXPECT_NE(APL.NEXT(), 0) << "one format";
        return first;
    }
    static bool disabled(rt::Window& w, const char* use) { return !w.control(use).enabled(); }
    static bool hidden(rt::Window& w, const char* use) { return !w.control(use).visible(); }
};

// Defaults, then each choice showing, hiding or enabling its controls; the
// label stock through the selector; OK dates the format.
TEST_F(VendorListForm, ANewFormatFollowsItsChoices) {
    user.window(kBrowse)
        .press("?Insert:2")
        .window(kInserting)
        .inspect([](rt::Window& w) {
            // Four fields in one comparison: report "Vendor List", order "I" for vendor number,
            // format "Na" and vendor type "B".
            EXPECT_EQ(APL.Report.str() + APL.PrintOrder.str() + APL.ReportFormat.str() + APL.InvoiceType.str(),
                      "Vendor ListINaB");
            EXPECT_EQ(APL.UserID.str(), "ABC");
            EXPECT_EQ(APL.Orientation.str(), "P");
            // Neither a range nor a list is chosen yet, so the entries for both are hidden.
            for (const char* use : {"?APL:VendorFrom", "?APL:NameFrom", "?EditVendorList", "?VendorNames"})
                EXPECT_TRUE(hidden(w, use)) << use;
            EXPECT_FALSE(hidden(w, "?VendorNumbers"));
            // These wait for another choice to enable them: the label stock for Mailing Labels,
            // the orientation for Detail, the days and job entries for their boxes.
            for (const char* use : {"?LabelFormat", "?APL:Orientation", "?APL:RefFrom", "?APL:FPTo:Prompt",
                                    "?APL:JobFrom", "?APL:JobFrom:Lookup"})
                EXPECT_TRUE(disabled(w, use)) << use;
            EXPECT_FALSE(hidden(w, "?APL:InvoiceType"));
            EXPECT_FALSE(hidden(w, "?Job"));
        })
        .type("?APL:ReportTitle", "Subs")
        .choose("?APL:SelectedVendors", "Range")
        .inspect([](rt::Window& w) {
            // The order is still by number, so Range brings up the number entries and leaves the
            // names hidden.
            EXPECT_FALSE(hidden(w, "?APL:VendorTo:Lookup"));
            EXPECT_TRUE(hidden(w, "?APL:NameFrom"));
        })
        .choose("?APL:PrintOrder", "Vendor Name")
        .inspect([](rt::Window& w) {
            // Range stays chosen; changing the order alone swaps the number entries for the name
            // entries.
            EXPECT_FALSE(hidden(w, "?APL:NameTo"));
            EXPECT_TRUE(hidden(w, "?APL:VendorFrom"));
            EXPECT_TRUE(hidden(w, "?VendorNumbers"));
        })
        .choose("?APL:SelectedVendors", "List")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(hidden(w, "?APL:NameTo"));
            EXPECT_FALSE(hidden(w, "?EditVendorList"));
        })
        .press("?APL:PayStatusUnposted")
        .type("?APL:RefFrom", "30")
        .press("?APL:SelectedJobs")
        .inspect([](rt::Window& w) {
            // The box enables its own days entry with its prompt, and RefTo shows that it does not
            // open the neighbouring one.
            EXPECT_FALSE(disabled(w, "?APL:RefFrom"));
            EXPECT_FALSE(disabled(w, "?APL:RefFrom:Prompt"));
            EXPECT_TRUE(disabled(w, "?APL:RefTo"));
            EXPECT_FALSE(disabled(w, "?APL:JobFrom"));
        })
        .choose("?APL:ReportFormat", "Detail (")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(disabled(w, "?APL:Orientation"));
            EXPECT_TRUE(disabled(w, "?LabelFormat"));
        })
        .choose("?APL:ReportFormat", "Mailing Labels")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(disabled(w, "?APL:Orientation"));
            EXPECT_FALSE(disabled(w, "?LabelFormat"));
            // No stock is picked yet, so the button asks for one; after the popup it names the
            // stock, 5160.
            EXPECT_EQ(w.control("?LabelFormat").text, "Label Format (Click to Select)");
        })
        .press("?LabelFormat")
        .answerPopup(1)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(suite::lastCall("SELECTCHECKFORMAT").input("FULLNAME"), "VL");
            EXPECT_EQ(w.control("?LabelFormat").text, "Select Label Format (5160)");
        })
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    BrowseAPVendorListLimits();
    const APLIMITSRecord saved = onlyFormat();
    EXPECT_EQ(saved.ReportTitle.str(), "Subs");
    // 2 is the stored value of List; Range is stored as 1.
    EXPECT_EQ(saved.SelectedVendors, 2);
    EXPECT_EQ(saved.PrintOrder.str(), "N");
    EXPECT_EQ(saved.PayStatusUnposted, 1);
    EXPECT_EQ(saved.RefFrom.value(), rt::Decimal(30));
    EXPECT_EQ(saved.ReportFormat.str(), "Ma");
    EXPECT_EQ(saved.LabelFormat.str(), "5160");
    EXPECT_EQ(saved.SelectedJobs, 1);
    EXPECT_EQ(saved.ModifyDate, rt::TODAY());
}

// Ranges: a name To moved into while blank takes the From (and the number
// To the number From); six-digit vendor 123456 is taken and shown whole;
// 1234567 does not fit the entry, which says what it takes.
TEST_F(VendorListForm, RangesOfNamesAndSixDigitNumbers) {
    const uint32_t number = addFormat("Ranges");
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Vendor Listing  (Ranges)")
        .choose("?APL:SelectedVendors", "Range")
        .type("?APL:VendorFrom", "1234567")
        .answer(1, "'1234567' cannot be taken here.|This field takes a number from -99999 to 999999 without "
                   "decimal places.")
        .inspect([](rt::Window& w) {
            // The refused number leaves the field at zero and the focus on the entry, so the next
            // step can type again.
            EXPECT_EQ(APL.VendorFrom, 0u) << "seven digits do not fit the entry";
            EXPECT_EQ(w.focus(), w.control("?APL:VendorFrom").number());
        })
        .type("?APL:VendorFrom", "123456")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APL.VendorFrom, 123456u);
            EXPECT_EQ(w.control("?APL:VendorFrom").text, "123456");
        })
        .choose("?APL:PrintOrder", "Vendor Name")
        .type("?APL:NameFrom", "Baker Electric")
        .click("?APL:NameTo")
        .inspect([](rt::Window&) {
            EXPECT_EQ(APL.NameTo.str(), "Baker Electric");
            // The script never enters the number To, so 123456 can only have come from the number
            // From.
            EXPECT_EQ(APL.VendorTo, 123456u);
        })
        .type("?APL:NameTo", "Carl's Concrete")
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    BrowseAPVendorListLimits();
    const APLIMITSRecord saved = stored(number);
    // The typed To has replaced the name filled in from the From. The number range is saved too,
    // although the format now sorts by name.
    EXPECT_EQ(saved.NameFrom.str() + "|" + saved.NameTo.str(), "Baker Electric|Carl's Concrete");
    EXPECT_EQ(saved.VendorFrom, 123456u);
}

// Load Defaults keeps the number and the whole title and removes the
// format's vendor list and conditions, not another format's.
TEST_F(VendorListForm, LoadDefaultsRemovesTheFormatsLists) {
    const std::string title(40, 'A');  // listed before "Other"
    const uint32_t number = addFormat(title);
    const uint32_t other = addFormat("Other");
    // All three rows carry the number 7, so only the owning format tells them apart.
    for (auto [format, list] : std::vector<std::pair<uint32_t, const char*>>{
             {number, "VendorID"}, {number, "APVendorUD"}, {other, "VendorID"}})
        vlmtest::addListRow({.format = format, .list = list, .number = 7});
    // A new format already starts at "Na", so Phone Number is chosen first; otherwise the check
    // after Load Defaults would pass without any reset.
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Vendor Listing  (" + title + ")")
        .choose("?APL:ReportFormat", "Phone Number")
        .press("?LoadDefaults")
        .answer(1, "Confirm Loading Default Limits")
        .inspect([number, title](rt::Window&) {
            EXPECT_EQ(APL.LimitID, number);
            EXPECT_EQ(APL.ReportTitle.str(), title);
            EXPECT_EQ(APL.ReportFormat.str(), "Na");
        })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPVendorListLimits();
    vlmtest::OpenedFiles files{&LL};
    std::vector<uint32_t> owners;
    LL.SET();
    while (LL.NEXT() == 0) owners.push_back(LL.LimitID);
    // One entry is collected per remaining row, so this also proves the other format kept exactly
    // one. The form was left by Cancel, which does not bring the removed rows back.
    EXPECT_EQ(owners, std::vector<uint32_t>{other});
}

// Without job costing Vendor Type and Job never show.
TEST_F(VendorListForm, GenericModeHidesVendorTypeAndJob) {
    // Set before the browse runs, since the form is checked as soon as it opens.
    GENERIC = 1;
    user.window(kBrowse)
        .press("?Insert:2")
        .window(kInserting)
        .inspect([](rt::Window& w) {
            for (const char* use : {"?APL:InvoiceType", "?Job", "?APL:SelectedJobs", "?APL:JobFrom"})
                EXPECT_TRUE(hidden(w, use)) << use;
            // The order still shows, so the controls above are hidden by the mode and not because
            // the whole form is.
            EXPECT_FALSE(hidden(w, "?APL:PrintOrder"));
        })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPVendorListLimits();
}

// "Save and &Print" writes the format and prints it: the phone listing of
// the job's one vendor; the previewer is on again and the form stays open.
TEST_F(VendorListForm, SaveAndPrintHandsTheFormatToTheDispatcher) {
    {
        // Only vendor 123456 has an invoice on job 1001. Vendor 12 is on file without one, so a
        // listing that ignored the job would print a second row.
        books::job({.id = "1001"});
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = 1;
        API.JobID = "1001";
        API.VendorID = 123456;
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    const uint32_t number = addFormat("Job vendors");
    // With the previewer off the run shows only "Printing Report"; with it on, the script would
    // meet the preview windows instead.
    GLO.PRINTPREVIEW = 0;
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Vendor Listing  (Job vendors)")
        .press("?APL:SelectedJobs")
        .type("?APL:JobFrom", "1001")
        .choose("?APL:ReportFormat", "Phone Number")
        .press("?SaveAndPrint")
        .window("Printing Report")
        .window("Changing a Vendor Listing  (Job vendors)")
        .inspect([number](rt::Window&) {
            EXPECT_EQ(GLO.PRINTPREVIEW, 1);
            // The form is still open on this format, so the print run must leave the same record
            // in the APL buffer.
            EXPECT_EQ(APL.LimitID, number);
            EXPECT_EQ(APL.ReportFormat.str(), "Ph");
            // Rows 1 to 4 are the export's headings, so the first vendor is row 5. Its line ends
            // in a tab because the vendor has no phone number.
            ASSERT_TRUE(RXQUEUE.get(5));
            EXPECT_EQ(RXQUEUE.RXLINE.str(), "123456\tCarl's Concrete\t");
            EXPECT_FALSE(RXQUEUE.get(6)) << "the job's one vendor";
        })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPVendorListLimits();
    // The form was cancelled after printing, so "Ph" on file shows that the save came with the
    // print.
    EXPECT_EQ(stored(number).ReportFormat.str(), "Ph");
    // The index starts at zero: menu path, title, sort order, then the job. Vendor type "B" adds
    // no line of its own.
    EXPECT_EQ(VendorListLimits[3].str(), "Only vendors associated with Job 1001");
}

}  // namespace
