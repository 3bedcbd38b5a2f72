#include "support/sign_on.h"

#include <gtest/gtest.h>

#include "classlib/file_manager.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "runtime/files.h"
#include "runtime/store/database.h"
#include "suite/data/globals.h"

namespace vlmtest {

void signOn(const std::filesystem::path& folder, const SignOn& who) {
    DATAPATH = folder.string();
    INIPATH = who.settings.empty() ? folder.string() : who.settings;
    COMPANYID = who.company;
    USERID = who.user;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    REPORTFILTER = "";
    suite::clearCallLog();
}

void closeFileManagers(bool expectClosed) {
    for (cl::FileManager* m : suite::data::fileManagers()) {
        if (expectClosed) {
            EXPECT_EQ(m->OpenCount(), 0) << m->Name() << " left open";
        }
        while (m->OpenCount() > 0) m->Close();
        if (m->File().isOpen()) m->File().CLOSE();
        m->SetErrors(nullptr);
    }
}

void moveCompany(const std::filesystem::path& from, const std::filesystem::path& to, const SignOn& who) {
    closeFileManagers();
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(from / "Forms");
    rt::setCurrentFolder(to.string());
    rt::setDataFolder(to.string());
    signOn(to, who);
}

}  // namespace vlmtest
