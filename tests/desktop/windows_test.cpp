// Every window of the module opens on the desktop port and is drawn with its
// controls in place.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "desktop/desktop.h"
#include "host/company.h"
#include "host/demo_company.h"
#include "host/demo_windows.h"
#include "host/run.h"
#include "host/screens.h"
#include "offscreen.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

// On the demo company in the middle of a payables cycle (payments
// selected, checks to print, a subcontract paid), in every first window,
// every window one step from it and the windows further on where a clerk
// works on the company's rows: every control in place and clear of its
// group's lines, every caption, prompt, column header and cell shown whole
// in the part of its column a person sees, totals and figures whole under
// their columns and headings, amounts at the right, and rows that read
// (desktop::layoutFaults, desktop::textFaults).
TEST(DesktopWindows, EveryWindowAClerkReachesIsDrawnWithItsControlsInPlaceAndItsTextsWhole) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    host::seedWindowsCompany();
    // Payments selected, a subcontract's draw paid, distribution lines that
    // say where they go: the windows that show them are checked full.
    const vlmtest::ToolRun held = vlmtest::runTool(
        {"sqlite3", dir.file("company.db"),
         "SELECT (SELECT COUNT(*) FROM APINV WHERE PendingPayments > 0), "
         "(SELECT COUNT(*) FROM APINV WHERE Type = 'S' AND Payments > 0), "
         "(SELECT COUNT(*) FROM APDETAIL WHERE AccountDisplay <> '')"});
    EXPECT_EQ(held.output, "4|1|2\n");
    const std::vector<host::WindowShot> shots =
        host::reachableWindows(dir.file("pictures"), {"vlmhost"}, host::prepareWindowsRun);

    std::vector<std::string> pictured;
    std::map<std::string, std::string> titles;
    for (const host::WindowShot& shot : shots) {
        pictured.push_back(shot.procedure + (shot.step.empty() ? "" : ", " + shot.step));
        titles[pictured.back()] = shot.title;
        EXPECT_EQ(shot.faults, std::vector<std::string>{}) << pictured.back() << " (" << shot.title << ")";
        // The desktop's list shows the procedure under this title (a form's
        // title may go on with the record's batch; a report's progress
        // window says "Generating Report" on every run, as the clerk's
        // reports preview, and a check form's "Printing Report", as checks
        // print without one).
        const std::string_view listed = host::findProcedure(shot.procedure)->title;
        EXPECT_FALSE(listed.empty()) << shot.procedure;
        if (shot.step.empty()) {
            EXPECT_TRUE(shot.title.starts_with(listed)) << shot.procedure << ": " << listed << " / " << shot.title;
        }
        if (shot.png.empty()) continue;
        // The picture, read back: the window's size, and more than a blank.
        QImage picture(QString::fromStdString(dir.file("pictures/" + shot.png)));
        ASSERT_FALSE(picture.isNull()) << shot.png;
        EXPECT_GE(picture.width(), 100) << shot.png;
        EXPECT_GE(picture.height(), 40) << shot.png;
        std::set<QRgb> colours;
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) colours.insert(picture.pixel(x * picture.width() / 20, y * picture.height() / 20));
        EXPECT_GT(colours.size(), 2u) << shot.png;
    }
    // First windows, windows one step from them (a browse's forms, a form's
    // tabs, the dialogs a form's buttons open), and the windows further on.
    for (const char* procedure :
         {"BrowseAPVendor", "SearchAPVendor", "UpdateAPVendor", "BrowseAPVendorAlias", "BrowseAPVendor, press ?Insert:2",
          "BrowseAPVendor, press ?Change:2", "UpdateAPVendor, tab Remit To", "BrowseAPBatch, press ?Insert",
          "APPaySelect", "APPaySelect, press ?CHANGE", "APPaySelect, press ?PRINTCHECKS",
          "UpdateAPSubRev, tab Invoice Detail", "BrowseAPBatch, press ?Insert, press ?Trade",
          "BrowseAPBatch, press ?Insert, press ?Retention, a subcontract typed",
          "BrowseAPAgingLimits, press ?Change:2, a vendor listed", "BrowseAPAgingLimits, press ?Change:2, a condition set",
          "BrowseAPVendor, press ?Change:2, tab Miscellaneous, press ?Change:APHist"})
        EXPECT_NE(std::find(pictured.begin(), pictured.end(), procedure), pictured.end()) << procedure;
    // The windows further on, each under the title of what it shows: the
    // line form, the list editors holding the row just added, the 1099-INT
    // preview of its vendor, and the lookups run on their own as their
    // callers run them, naming the job or location whose rows they list.
    for (const auto& [reached, title] : std::vector<std::pair<std::string, std::string>>{
             {"BrowseAPBatch, press ?Insert, press ?Trade, press ?Insert:3, a job line typed", "Adding Invoice Detail"},
             {"BrowseAPAgingLimits, press ?Change:2, a job listed", "Job List"},
             {"BrowseAPAgingLimits, press ?Change:2, an account listed", "Account List"},
             {"BrowseAPVendor, a 1099-INT vendor located, press ?Change:2, tab Miscellaneous, press ?Change:APHist",
              "Previewing 1099-INT"},
             {"BROWSEJCCOST", "Select a Cost Code of Job 1001"},
             {"BROWSEINBIN", "Select an Area of Location YARD"}})
        EXPECT_EQ(titles[reached], title) << reached;
    host::signOff();
}

}  // namespace

namespace {

// A shot plays the script and saves the window it stops on: the search
// window opened from the browse, with the text typed into it.
TEST(DesktopWindows, AShotSavesTheWindowTheScriptStopsOn) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    host::seedDemoJobs();
    host::seedDemoVendors();
    host::Script script;
    host::readScript("window \"Accounts Payable Vendors\"\npress ?Search\nwindow \"Search the Vendor File\"\n"
                     "type ?SearchText \"lumber\"\n",
                     script);
    const std::string png = dir.file("search.png");
    ASSERT_EQ(host::shot(*host::findProcedure("BrowseAPVendor"), script, png, {"vlmhost"}), 0);
    EXPECT_TRUE(script.user.finished());
    QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());

    // A script that ends with no window waiting has nothing to save.
    host::Script closes;
    host::readScript("window \"Accounts Payable Vendors\"\npress ?Close\n", closes);
    EXPECT_EQ(host::shot(*host::findProcedure("BrowseAPVendor"), closes, dir.file("none.png"), {"vlmhost"}), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.png")));
}

}  // namespace

namespace {

// Takes the faults of the window that waits once the script is played, and
// ends the run there.
class FaultsPort final : public host::InFrontOf {
public:
    explicit FaultsPort(rt::ScriptedUser& user) : InFrontOf(user), user_(user) {}

    std::optional<std::vector<std::string>> faults;

    rt::UserInput nextInput(rt::Window& window) override {
        if (!user_.finished()) return user_.nextInput(window);
        faults = desktop::layoutFaults(window);
        for (std::string& fault : desktop::textFaults(window)) faults->push_back(std::move(fault));
        throw host::RunStopped{};
    }

private:
    rt::ScriptedUser& user_;
};

// The trade invoice form, two steps from the batch browse, with the
// company's GST and without it (its totals group's top then moves down past
// the GST row): the caption-less job group and the totals group hold their
// controls inside their lines.
TEST(DesktopWindows, TheTradeInvoiceFormsGroupsHoldTheirControlsWithAndWithoutGst) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    host::seedDemoCompany();
    for (const double gst : {5.0, 0.0}) {
        ASSERT_TRUE(host::openAll({&SYS}));
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.VATaxPercent = gst;
        ASSERT_EQ(SYS.PUT(), 0);
        host::closeAll({&SYS});
        host::Script script;
        host::readScript("window \"Accounts Payable Invoices\"\nchoose ?BatchList 1\npress ?Insert\n"
                         "window \"Invoice Type\"\npress ?Trade\nwindow \"Adding a Trade Invoice\"\n",
                         script);
        FaultsPort port(script.user);
        EXPECT_EQ(host::runUnder(*host::findProcedure("BrowseAPBatch"), script, {"vlmhost"}, &port), 0);
        ASSERT_TRUE(port.faults) << "GST " << gst;
        EXPECT_EQ(*port.faults, std::vector<std::string>{}) << "GST " << gst;
    }
    host::signOff();
}

}  // namespace
