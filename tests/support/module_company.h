#pragma once
// A company with the module loaded, as the host runs it: a fresh company
// folder made current, a user signed on, the module loaded, the files a test
// names created, a scripted user whose steps must all be played, and a halt
// turned into an exception. When the test ends the script is checked, the
// books are audited where the test wrote money, every file manager must be
// closed, and the module is unloaded and the current folder given back.
//
// A fixture sets what differs in its constructor and derives its own set-up
// and teardown from this one's:
//
//     class AgingTest : public vlmtest::ModuleCompany {
//     protected:
//         AgingTest() : ModuleCompany({.who = {.user = "TST"}, .files = {&APV, &API}, .audited = true}) {}
//         void SetUp() override {
//             ModuleCompany::SetUp();
//             if (HasFatalFailure()) return;
//             ...  // the rows every test of the fixture reads
//         }
//     };

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "support/company_folder.h"
#include "support/halt_catcher.h"
#include "support/sign_on.h"

namespace rt {
class FileBase;
}

namespace vlmtest {

struct ModuleCompanySetting {
    SignOn who{};
    // The user's settings (INIPATH) in a "settings" folder of the company
    // instead of the company folder itself.
    bool settingsFolder = false;
    // Temporary files (TMPDIR) in a "tmp" folder of the company while the
    // test runs.
    bool ownTemp = false;
    // Created (empty) once the module is loaded; `allFiles` creates every
    // file the data library manages.
    std::vector<rt::FileBase*> files{};
    bool allFiles = false;
    // What the clock reads while the test runs; the real clock when empty.
    std::optional<rt::ClockReading> clock{};
    // The test writes money: the books audit reads the company's database
    // when it ends.
    bool audited = false;
};

class ModuleCompany : public ::testing::Test {
protected:
    explicit ModuleCompany(ModuleCompanySetting setting = {});
    void SetUp() override;
    void TearDown() override;

    CompanyFolder dir;
    HaltCatcher halt;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};

private:
    ModuleCompanySetting setting_;
    std::string home_;
    std::optional<std::string> savedTemp_;
};

}  // namespace vlmtest
