// The user-activity log: one row per audited action while the user asks for
// it, its texts cut to their fields.

#include "suite/data/user_log.h"

#include <string>

#include "managers_fixture.h"
#include "runtime/date.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"

namespace datatest {
namespace {

class UserLog : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        create({"USERLOG"});
        USERID = "ANN";
    }
    void TearDown() override {
        GLO.LOGUSERACTIVITY = 0;
        ManagersTest::TearDown();
    }
    static int rows() {
        EXPECT_EQ(ULOG.OPEN(), 0);
        int n = 0;
        for (ULOG.SET(); ULOG.NEXT() == 0;) ++n;
        ULOG.CLOSE();
        return n;
    }
};

TEST_F(UserLog, NothingIsWrittenUnlessTheSettingIsTwo) {
    for (uint8_t setting : {0, 1, 3}) {
        GLO.LOGUSERACTIVITY = setting;
        EXPECT_EQ(suite::data::LogUserActivity("AP Vendors", "Deleted vendor (1) Acme"), cl::Level::Benign);
    }
    EXPECT_EQ(rows(), 0);
}

TEST_F(UserLog, ARowNamesTheUserTheMomentTheAreaAndTheTextCutToFit) {
    GLO.LOGUSERACTIVITY = 2;
    const std::string area(45, 'a');
    const std::string text = "Deleted vendor (123) " + std::string(90, 'n');
    const rt::Date today = rt::TODAY();
    ASSERT_EQ(suite::data::LogUserActivity(area, text), cl::Level::Benign);
    ASSERT_EQ(ULOG.OPEN(), 0);
    ULOG.SET();
    ASSERT_EQ(ULOG.NEXT(), 0);
    EXPECT_EQ(ULOG.UserID, "ANN");
    EXPECT_EQ(ULOG.Date, today);
    EXPECT_GT(ULOG.Time, 0);
    EXPECT_EQ(ULOG.Area.str(), area.substr(0, 40));
    EXPECT_EQ(ULOG.Text.str(), text.substr(0, 100));
    EXPECT_NE(ULOG.RecordID, 0u);
    ULOG.CLOSE();
    EXPECT_EQ(Access.USERLOG.OpenCount(), 0);
}

}  // namespace
}  // namespace datatest
