#include "vlmap/frame/lifecycle.h"

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "classlib/ini_class.h"
#include "kits/net_trace.h"
#include "runtime/files.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "support/temp_dir.h"

namespace {

const char* const kSiblings[] = {"VLMDATA", "VLMMISC", "VLMAR", "VLMEQ", "VLMGL",
                                 "VLMJC",   "VLMIN",   "VLMM2", "VLMPR", "VLMPO"};

// The siblings' INIT calls so far on this thread, as "VLMAR.INIT errors settings".
std::vector<std::string> siblingInits() {
    std::vector<std::string> calls;
    for (const suite::Call& c : suite::callLog())
        if (c.procedure.ends_with(".INIT")) calls.push_back(c.procedure + " " + c.input("errors") + " " + c.input("settings"));
    return calls;
}

std::string pointer(const void* p) {
    if (!p) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// What each sibling's INIT should have seen, in the siblings' order.
std::vector<std::string> expectedInits(const void* errors, const void* settings) {
    std::vector<std::string> calls;
    for (const char* s : kSiblings) calls.push_back(std::string(s) + ".INIT " + pointer(errors) + " " + pointer(settings));
    return calls;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setCurrentFolder(dir_.path().string());
        suite::clearCallLog();
        kits::clearNetTrace();
        vlmap::LoadModule({"vlmhost"});
    }
    void TearDown() override {
        vlmap::UnloadModule();
        rt::setCurrentFolder(home_);
    }
    vlmtest::TempDir dir_;
    std::string home_ = rt::currentFolder();
};

TEST_F(Lifecycle, InitWithNullsKeepsTheModulesManagersAndPassesTheNullsOn) {
    VLMAP.INIT(nullptr, nullptr);
    EXPECT_EQ(cl::errorsInForce(), &vlmap::moduleErrors());
    EXPECT_EQ(vlmap::settingsInForce(), &vlmap::moduleSettings());
    EXPECT_EQ(vlmap::moduleSettings().FileName(), dir_.file("vlmap.INI"));
    cl::ErrorClass other;
    cl::setErrorsInForce(&other);  // the managers keep the one they were given
    for (cl::FileManager* m : suite::data::fileManagers()) ASSERT_EQ(&m->Errors(), &vlmap::moduleErrors());
    cl::setErrorsInForce(&vlmap::moduleErrors());
    EXPECT_EQ(siblingInits(), expectedInits(nullptr, nullptr));
}

TEST_F(Lifecycle, OnlyTheFirstInitTakesTheHostsManagers) {
    cl::ErrorClass e1, e2;
    cl::INIClass s1, s2;
    VLMAP.INIT(&e1, &s1);
    VLMAP.INIT(&e2, &s2);
    EXPECT_EQ(cl::errorsInForce(), &e1);
    EXPECT_EQ(vlmap::settingsInForce(), &s1);
    EXPECT_EQ(siblingInits(), expectedInits(&e1, &s1));
    EXPECT_EQ(&Access.APVENDOR.Errors(), &e1);
}

TEST_F(Lifecycle, ANullSettingsManagerLeavesTheModulesInForce) {
    cl::ErrorClass e1;
    VLMAP.INIT(&e1, nullptr);
    EXPECT_EQ(cl::errorsInForce(), &e1);
    EXPECT_EQ(vlmap::settingsInForce(), &vlmap::moduleSettings());
    EXPECT_EQ(siblingInits(), expectedInits(&e1, nullptr));
}

TEST_F(Lifecycle, KillRunsTheSiblingsKillEntriesOnceInOrder) {
    VLMAP.KILL();
    VLMAP.KILL();
    std::vector<std::string> kills;
    for (const suite::Call& c : suite::callLog())
        if (c.procedure.ends_with(".KILL")) kills.push_back(c.procedure);
    std::vector<std::string> order;
    for (const char* s : kSiblings) order.push_back(std::string(s) + ".KILL");
    EXPECT_EQ(kills, order);
    VLMAP.INIT(nullptr, nullptr);  // a first INIT after KILL still runs in full
    EXPECT_EQ(siblingInits().size(), 10u);
}

TEST_F(Lifecycle, TheAutoEntryStoreSitsInTheCurrentFolderThenTheDataFolder) {
    INIPATH = "";  // no user signed on
    vlmap::UnloadModule();
    vlmap::LoadModule({"vlmhost"});
    EXPECT_EQ(vlmap::autoEntryStore(), rt::currentFolder() + "\\EasyAutoEntry.tps");
    DATAPATH = dir_.path().string() + "   ";
    GLO.EASYAUTOENTRY = 1;
    vlmap::ToggleEasyAutoEntryAP();
    EXPECT_EQ(vlmap::autoEntryStore(), dir_.path().string() + "\\EasyAutoEntry.tps");
    EXPECT_EQ(vlmap::spellLanguage(), "en_US");
    EXPECT_EQ(vlmap::spellSettingsFile(), dir_.file("sol.ini"));
}

TEST_F(Lifecycle, ASignedOnUsersAutoEntryStoreSitsInTheSettingsFolder) {
    // The current folder may be one nobody can write: it is not used once
    // the settings folder is known.
    INIPATH = dir_.file("settings");
    vlmap::UnloadModule();
    vlmap::LoadModule({"vlmhost"});
    EXPECT_EQ(vlmap::autoEntryStore(), dir_.file("settings") + "\\EasyAutoEntry.tps");
    DATAPATH = dir_.path().string();
    vlmap::ToggleEasyAutoEntryAP();
    EXPECT_EQ(vlmap::autoEntryStore(), dir_.file("settings") + "\\EasyAutoEntry.tps");
    INIPATH = "";
}

TEST(LifecycleLoad, AFolderEndingInASeparatorIsNotDoubled) {
    std::string home = rt::currentFolder();
    rt::setCurrentFolder("/");
    vlmap::LoadModule({});
    EXPECT_EQ(vlmap::autoEntryStore(), "/EasyAutoEntry.tps");
    vlmap::UnloadModule();
    rt::setCurrentFolder(home);
}

TEST(LifecycleLoad, TraceSwitchesWriteTheBannerUnlessNoLogIsGiven) {
    struct Case {
        std::vector<std::string> line;
        std::size_t lines;
    };
    const Case cases[] = {
        {{"vlmhost"}, 0},
        {{"vlmhost", "/netall"}, 7},
        {{"vlmhost", "/NETTALKLOG"}, 7},
        {{"vlmhost", "/neterrors", "/netnolog"}, 0},
        {{"vlmhost", "/netall", "/netnolog"}, 0},
    };
    vlmtest::TempDir dir;
    std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    for (const Case& c : cases) {
        kits::clearNetTrace();
        vlmap::LoadModule(c.line);
        vlmap::UnloadModule();
        std::vector<std::string> trace = kits::netTrace();
        EXPECT_EQ(trace.size(), c.lines) << c.line.back();
        if (!trace.empty()) {
            EXPECT_EQ(trace.back(), "Networking kit closing down");
        }
    }
    rt::setCurrentFolder(home);
}

}  // namespace
