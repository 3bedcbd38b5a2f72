#include "subcontract_books.h"

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/system_files.h"
#include "suite/books/posting_books.h"
#include "suite/misc/check_books.h"
#include "support/books_audit.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"

namespace subtest {

void SubcontractBooks::SetUp() {
    vlmtest::signOn(dir.path());
    DATAPATH = dir.path().string();
    vlmap::LoadModule({"vlmtest"});
    rt::setClock([] { return rt::ClockReading{checkbooks::June30, 0}; });
    for (cl::FileManager* m : suite::data::fileManagers()) ASSERT_EQ(m->File().CREATE(), 0) << m->Name();
    postingbooks::addBooks();
    checkbooks::markPosting("");
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(13, "Ridge Framing");
    checkbooks::vendor(14, "Bolt Rentals");
    {
        vlmtest::OpenedFiles files{&JCH};
        for (const char* job : {"J1", "J2"}) {
            JCH.CLEAR();
            JCH.JobID = job;
            const bool found = JCH.GET(JCH.key("KEYJOBID")) == 0;
            JCH.JobName = std::string("Job ") + job;
            JCH.Active = 1;
            JCH.PMList = std::string(job) == "J1" ? "*7**11*" : "*9*";
            JCH.SuperList = std::string(job) == "J1" ? "*9*" : "*11*";
            ASSERT_EQ(found ? JCH.PUT() : JCH.ADD(), 0) << rt::ERROR();
        }
    }
    costLine("J1", "0300S", 13, "10000.00");
    costLine("J1", "0400S", 12, "5000.00");
    costLine("J1", "0500S", 14, "3000.00");
    costLine("J1", "0100M", 12, "700.00");
    costLine("J2", "0200S", 99, "2500.00");
    employee(7, "Pat Planner", true, false);
    employee(9, "Sam Site", false, true);
    employee(11, "Lee Lead", true, true);
    employee(15, "Ann Accounts", false, false);
}

void SubcontractBooks::TearDown() {
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(vlmtest::auditBooks(dir.file("company.db")), "");
    rt::setClock({});
    vlmtest::closeFileManagers(true);
    vlmap::UnloadModule();
}

void SubcontractBooks::costLine(const std::string& job, const std::string& mask, uint32_t vendor,
                                const char* contract) {
    vlmtest::OpenedFiles files{&JCC, &JCD};
    JCC.CLEAR();
    JCC.JobID = job;
    JCC.CostCode = mask.substr(0, mask.size() - 1);
    JCC.CostType = mask.substr(mask.size() - 1);
    JCC.EntryMask = mask;
    JCC.VendorNo = vendor;
    JCC.OriginalContract = rt::Decimal::fromText(contract);
    JCC.CurrentBudget = rt::Decimal::fromText(contract);
    ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
    JCD.CLEAR();
    JCD.CostCode = mask.substr(0, mask.size() - 1);
    if (JCD.GET(JCD.key("KEYCOSTCODE")) == 0) return;
    JCD.Description = "Code " + mask.substr(0, mask.size() - 1);
    ASSERT_EQ(JCD.ADD(), 0) << rt::ERROR();
}

void SubcontractBooks::employee(uint16_t id, const std::string& name, bool projectManager, bool superintendent) {
    vlmtest::OpenedFiles files{&PRE};
    PRE.CLEAR();
    PRE.EmployeeID = id;
    PRE.Name = name;
    PRE.ProjectManager = projectManager;
    PRE.Superintendent = superintendent;
    ASSERT_EQ(PRE.ADD(), 0) << rt::ERROR();
}

void SubcontractBooks::linkUser(uint32_t employee, char mode) {
    vlmtest::OpenedFiles files{&USR};
    USR.CLEAR();
    USR.USERID = USERID().str();
    const bool found = USR.GET(USR.key("KEYUSERID")) == 0;
    USR.EmployeeID = employee;
    USR.JobAccess = std::string(11, '1') + mode;
    ASSERT_EQ(found ? USR.PUT() : USR.ADD(), 0) << rt::ERROR();
}

void SubcontractBooks::changeOrder(const std::string& id, const std::string& status, const std::string& job,
                                   const std::string& mask, const char* amount) {
    vlmtest::OpenedFiles files{&JCCOD, &JCCOH};
    JCCOD.CLEAR();
    JCCOD.JobID = job;
    JCCOD.CostCode = mask;
    JCCOD.COID = id;
    JCCOD.Amount = rt::Decimal::fromText(amount);
    ASSERT_EQ(JCCOD.ADD(), 0) << rt::ERROR();
    if (status.empty()) return;
    JCCOH.CLEAR();
    JCCOH.COID = id;
    JCCOH.Status = status;
    ASSERT_EQ(JCCOH.ADD(), 0) << rt::ERROR();
}

std::string SubcontractBooks::sql(const std::string& query) const {
    return checkbooks::sql((dir.path() / rt::kCompanyDatabaseName).string(), query);
}

}  // namespace subtest
