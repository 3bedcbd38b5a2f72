// The report's files: opened in their order before the reading starts and
// closed, the last first, on every way out.

#include <gtest/gtest.h>

#include "road_fixture.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"

namespace roadtest {
namespace {

TEST_F(RoadTest, AFileThatCannotBeOpenedStopsTheRunBeforeAnythingIsRead) {
    addItems(3);
    user.answer(1);  // the file manager tells of the file it could not open
    ItemReport report;
    report.Files().Add(Access.USERFILE);
    report.Files().Add(Access.APVENDOR);  // never made in this company
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_EQ(report.taken, 0);
    EXPECT_EQ(Access.USERFILE.OpenCount(), 0) << "the file opened before it is closed again";
    EXPECT_EQ(Access.APVENDOR.OpenCount(), 0);
    EXPECT_FALSE(RI.isOpen());
}

TEST_F(RoadTest, AnExceptionInTheMiddleOfTheRunLeavesEveryFileClosed) {
    struct Struck {};
    addItems(30);
    user.window("Generating Report").inspect([](rt::Window&) { EXPECT_EQ(Access.USERFILE.OpenCount(), 1); });
    ItemReport report(itemSettings(), [](ItemReport&, int taken) {
        if (taken == 7) throw Struck{};
    });
    report.Files().Add(Access.USERFILE);
    EXPECT_THROW(report.Run(), Struck);
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(report.taken, 7);
    EXPECT_EQ(Access.USERFILE.OpenCount(), 0);
    EXPECT_FALSE(RI.isOpen());
}

}  // namespace
}  // namespace roadtest
