// Page files for the PDF writer: their names, and two runs at once that
// must keep their pages apart.

#include "vlmap/frame/road/temp_metafile_name.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "runtime/date.h"
#include "suite/data/globals.h"

namespace roadtest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// The clock stands at 12:40:12.34 (hundredths 4561234, stored plus one).
class FixedClock {
public:
    FixedClock() {
        rt::setClock([] { return rt::ClockReading{rt::DATE(3, 7, 2016), 4561235}; });
    }
    ~FixedClock() { rt::setClock({}); }
};

TEST_F(RoadTest, PageFileNamesKeepTheirShapeAndNeverMeet) {
    FixedClock clock;
    const std::string first = vlmap::MakeTempMetafileName(7);
    EXPECT_EQ(first, tmp + "/12350007.wmf");
    EXPECT_EQ(fs::file_size(first), 0u);
    std::ofstream(first) << "a page of another run";
    EXPECT_EQ(vlmap::MakeTempMetafileName(7), tmp + "/12350007-2.wmf");
    EXPECT_EQ(vlmap::MakeTempMetafileName(7), tmp + "/12350007-3.wmf");
    EXPECT_EQ(vlmap::MakeTempMetafileName(8), tmp + "/12350008.wmf");
    EXPECT_EQ(contents(first), "a page of another run");
    for (const std::string& page : pageFilesLeft()) fs::remove(page);
}

// One of two runs at once, on a thread of its own, over a table of its own.
struct SideRun {
    std::string label;  // its procedure, its table's item names and its PDF's name
    std::string table;
    int response = 0;
    std::vector<std::string> pagesSeen;  // the page files in the temporary folder halfway through
    std::string failure;
};

void runAlongside(SideRun& run, std::latch& halfway, const std::string& tmp) {
    bool arrived = false;
    try {
        rt::ScriptedUser user;
        rt::ThreadUserPort port(user);
        GLO.PRINTPREVIEW = 1;
        UNIVERSALREPORT = 1;
        if (RI.setTable(run.table) != 0 || RI.CREATE() != 0 || RI.OPEN() != 0)
            throw std::runtime_error("cannot make " + run.table);
        for (uint32_t i = 1; i <= 30; ++i) {
            RI.ItemID = i;
            RI.Name = run.label + " " + std::to_string(i);
            if (RI.ADD() != 0) throw std::runtime_error("cannot add to " + run.table);
        }
        RI.CLOSE();
        vlmap::RoadSettings settings = itemSettings();
        settings.procedure = run.label;
        settings.variant = vlmap::RoadVariant::SilentPdf;
        settings.pdfName = "\\" + run.label + ".pdf";
        ItemReport report(settings, [&](ItemReport&, int taken) {
            if (taken != 13) return;  // two pages written
            arrived = true;
            halfway.arrive_and_wait();
            for (const auto& entry : fs::directory_iterator(tmp)) run.pagesSeen.push_back(entry.path().string());
        });
        user.window("Generating Report").window("Generating PDF");
        runReport(report, user);
        run.response = GLOBALRESPONSE;
    } catch (const std::exception& e) {
        run.failure = e.what();
        if (!arrived) halfway.count_down();  // the other run must not wait for this one
    }
}

TEST_F(RoadTest, TwoRunsAtOnceKeepTheirPagesApart) {
    FixedClock clock;  // both runs name their pages from the same clock digits
    SideRun alpha{"Alpha", "ROADALPHA", 0, {}, ""}, beta{"Beta", "ROADBETA", 0, {}, ""};
    std::latch halfway(2);
    std::thread first(runAlongside, std::ref(alpha), std::ref(halfway), tmp);
    std::thread second(runAlongside, std::ref(beta), std::ref(halfway), tmp);
    first.join();
    second.join();
    for (const SideRun* run : {&alpha, &beta}) {
        SCOPED_TRACE(run->label);
        EXPECT_EQ(run->failure, "");
        EXPECT_EQ(run->response, 1);
        EXPECT_THAT(run->pagesSeen, Contains(tmp + "/12350001.wmf"));
        EXPECT_THAT(run->pagesSeen, Contains(tmp + "/12350001-2.wmf"));
        const auto pages = checkedPdfPages(dir.file(run->label + ".pdf"));
        ASSERT_EQ(pages.size(), 5u);
        const std::string other = run->label == "Alpha" ? "Beta" : "Alpha";
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const int firstItem = static_cast<int>(page) * 6 + 1;
            EXPECT_THAT(pages[page], HasSubstr(run->label + " " + std::to_string(firstItem)));
            EXPECT_THAT(pages[page], Not(HasSubstr(other)));
        }
    }
}

}  // namespace
}  // namespace roadtest
