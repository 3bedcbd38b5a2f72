// Reading on timer events: the progress shown, and Cancel (the button, Esc
// or closing the window) with its questions.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "road_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"

namespace roadtest {
namespace {

constexpr const char* kSure = "Are you sure you want to CANCEL this Report?";
constexpr const char* kPartial = "Preview Report generated so far?";

TEST_F(RoadTest, TheProgressWindowShowsThePartRead) {
    addItems(60);
    ItemReport report;
    user.window("Generating Report")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.procedure(), "RoadTest");
            EXPECT_EQ(w.control("?Progress:PctText").text, "  1% Completed");  // the first record is read
            EXPECT_EQ(w.control("?Progress:UserString").text, "");
        })
        .ticks(1)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(report.taken, 25);
            EXPECT_EQ(w.control("?Progress:PctText").text, " 43% Completed");  // 26 of 60 records read
            EXPECT_EQ(w.control("?Progress:Thermometer").progress, 43);
        })
        .window("Print Preview")
        .press("?Close");
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

// A body that works long on one record moves the bar itself, within 0 to 100.
TEST_F(RoadTest, ABodySetsThePercentageWithinItsRange) {
    addItems(3);
    std::vector<std::string> shown;
    ItemReport report(itemSettings(), [&](ItemReport& r, int taken) {
        if (taken != 2) return;
        for (int percent : {40, 250, -3}) {
            r.SetPercent(percent);
            rt::Window& progress = *rt::activeWindow();
            shown.push_back(progress.control("?Progress:PctText").text + " " +
                            std::to_string(progress.control("?Progress:Thermometer").progress));
        }
    });
    user.window("Generating Report").window("Print Preview").press("?Close");
    runReport(report, user);
    EXPECT_EQ(shown, (std::vector<std::string>{" 40% Completed 40", "100% Completed 100", "  0% Completed 0"}));
}

// The report drives its progress by a file of two records while it reads sixty.
thread_local rt::File<ItemRecord> FEW(itemDeclaration(), "ROADFEW", "RF");

class CountedByFewer : public ItemReport {
public:
    using ItemReport::ItemReport;

protected:
    void OpenFiles() override {
        ItemReport::OpenFiles();
        FEW.OPEN();
    }
    void CloseFiles() override {
        FEW.CLOSE();
        ItemReport::CloseFiles();
    }
    rt::FileBase& DrivingFile() override { return FEW; }
};

TEST_F(RoadTest, AProgressThatPassesTheAmountToProcessStaysAtAHundred) {
    addItems(60);
    ASSERT_EQ(FEW.setTable("ROADITEMFEW"), 0);
    ASSERT_EQ(FEW.CREATE(), 0);
    ASSERT_EQ(FEW.OPEN(), 0);
    for (uint32_t id : {1u, 2u}) {
        FEW.ItemID = id;
        ASSERT_EQ(FEW.ADD(), 0);
    }
    FEW.CLOSE();
    for (vlmap::ProgressBy by : {vlmap::ProgressBy::Bytes, vlmap::ProgressBy::Records}) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        vlmap::RoadSettings settings = itemSettings();
        settings.progress = by;
        CountedByFewer report(settings);
        script.window("Generating Report")
            .ticks(1)
            .inspect([](rt::Window& w) {
                EXPECT_EQ(w.control("?Progress:PctText").text, "100% Completed");
                EXPECT_EQ(w.control("?Progress:Thermometer").progress, 100);
            })
            .window("Print Preview")
            .press("?Close");
        runReport(report, script);
        EXPECT_EQ(report.taken, 60);
    }
}

struct CancelCase {
    const char* what;
    bool preview;
    std::function<void(rt::ScriptedUser&, ItemReport&)> script;  // after 25 records have been taken
    int taken;       // records taken in all
    int response;    // GLOBALRESPONSE
    int spooled;     // print files made
};

TEST_F(RoadTest, CancelAsksAndEndsTheRunAsTheUserAnswers) {
    auto expectTaken = [](ItemReport& report, int taken) {
        return [&report, taken](rt::Window&) { EXPECT_EQ(report.taken, taken); };
    };
    const CancelCase cases[] = {
        {"No goes on at 25 records a tick", true,
         [&](rt::ScriptedUser& u, ItemReport& r) {
             u.press("?Progress:Cancel").answer(2, kSure).ticks(1).inspect(expectTaken(r, 50));
             u.window("Print Preview").inspect([](rt::Window& w) {
                 EXPECT_EQ(w.control("?PageOf").text, "Page 1 of 10");
             });
             u.press("?Close");
         },
         60, 1, 0},
        {"Yes, then Ignore goes on one record a tick", true,
         [&](rt::ScriptedUser& u, ItemReport& r) {
             u.press("?Progress:Cancel").answer(1, kSure).answer(3, kPartial);
             u.ticks(1).inspect(expectTaken(r, 26)).ticks(1).inspect(expectTaken(r, 27));
             u.window("Print Preview").press("?Close");
         },
         60, 1, 0},
        {"Yes, then Yes previews the pages made so far", true,
         [](rt::ScriptedUser& u, ItemReport&) {
             u.press("?Progress:Cancel").answer(1, kSure).answer(1, kPartial);
             u.window("Print Preview").inspect([](rt::Window& w) {
                 EXPECT_EQ(w.control("?PageOf").text, "Page 1 of 5");
             });
             u.press("?Print").answerPrinter(true);
         },
         25, 1, 1},
        {"Yes, then No ends with nothing shown", true,
         [](rt::ScriptedUser& u, ItemReport&) { u.press("?Progress:Cancel").answer(1, kSure).answer(2, kPartial); },
         25, 2, 0},
        {"Esc is Cancel", true,
         [](rt::ScriptedUser& u, ItemReport&) { u.key(rt::keys::Esc).answer(1, kSure).answer(2, kPartial); }, 25, 2,
         0},
        {"Esc answered No goes on and the pages are previewed", true,
         [](rt::ScriptedUser& u, ItemReport&) {
             u.key(rt::keys::Esc).answer(2, kSure);
             u.window("Print Preview").inspect([](rt::Window& w) {
                 EXPECT_EQ(w.control("?PageOf").text, "Page 1 of 10");
             });
             u.press("?Close");
         },
         60, 1, 0},
        {"closing the window is Cancel", true,
         [](rt::ScriptedUser& u, ItemReport&) { u.close().answer(1, kSure).answer(2, kPartial); }, 25, 2, 0},
        {"Yes while printing prints nothing", false,
         [](rt::ScriptedUser& u, ItemReport&) { u.press("?Progress:Cancel").answer(1, kSure); }, 25, 2, 0},
    };
    addItems(60);
    for (const CancelCase& c : cases) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path() / "Spool");
        GLO.PRINTPREVIEW = c.preview ? 1 : 0;
        ItemReport report;
        script.window(c.preview ? "Generating Report" : "Printing Report").ticks(1);
        c.script(script, report);
        runReport(report, script);
        EXPECT_EQ(report.taken, c.taken);
        EXPECT_EQ(GLOBALRESPONSE, c.response);
        EXPECT_EQ(filesIn("Spool", ".pdf").size(), static_cast<std::size_t>(c.spooled));
    }
}

}  // namespace
}  // namespace roadtest
