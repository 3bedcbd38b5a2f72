#include "support/module_company.h"

#include <cstdlib>
#include <filesystem>

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "runtime/files.h"
#include "suite/data/access.h"
#include "support/books_audit.h"
#include "vlmap/frame/lifecycle.h"

namespace vlmtest {

ModuleCompany::ModuleCompany(ModuleCompanySetting setting) : setting_(std::move(setting)) {}

void ModuleCompany::SetUp() {
    home_ = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    if (setting_.ownTemp) {
        if (const char* old = std::getenv("TMPDIR")) savedTemp_ = old;
        std::filesystem::create_directories(dir.path() / "tmp");
        ::setenv("TMPDIR", (dir.path() / "tmp").c_str(), 1);
    }
    SignOn who = setting_.who;
    if (setting_.settingsFolder) {
        std::filesystem::create_directories(dir.path() / "settings");
        who.settings = (dir.path() / "settings").string();
    }
    signOn(dir.path(), who);
    if (setting_.clock) {
        const rt::ClockReading reading = *setting_.clock;
        rt::setClock([reading] { return reading; });
    }
    vlmap::LoadModule({"vlmtest"});
    if (setting_.allFiles) {
        for (cl::FileManager* m : suite::data::fileManagers()) ASSERT_EQ(m->File().CREATE(), 0) << m->Name();
    }
    for (rt::FileBase* file : setting_.files) ASSERT_NO_FATAL_FAILURE(createFiles({file}));
}

void ModuleCompany::TearDown() {
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    if (setting_.audited) { EXPECT_EQ(auditBooks(dir.file("company.db")), ""); }
    rt::setClock({});
    closeFileManagers(true);
    while (!cl::currentErrors().GetProcedureName().empty()) cl::currentErrors().SetProcedureName();
    vlmap::UnloadModule();
    rt::setCurrentFolder(home_);
    if (setting_.ownTemp) {
        if (savedTemp_)
            ::setenv("TMPDIR", savedTemp_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
}

}  // namespace vlmtest
