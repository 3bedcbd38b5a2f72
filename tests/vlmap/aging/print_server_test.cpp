// The aging print server: the report each format code runs, none for an
// open-as-of format or an unknown code, the cash projection printed after it
// when the format asks for it, and the manager limit of the signed-on user,
// over the reports' files without invoices.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/check_books.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/road/pdf_request.h"

namespace {

class AgingPrintServer : public vlmtest::ModuleCompany {
protected:
    AgingPrintServer() : ModuleCompany({.who = {.user = "ABC"}}) {}
    void SetUp() override {
        ModuleCompany::SetUp();
        if (HasFatalFailure()) return;
        GLO.PRINTPREVIEW = 1;
        // The company's books, empty, and the files the reports read.
        checkbooks::company();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APL, &LL, &ML, &JCH, &JCM, &JCC, &USR, &USD, &PRE, &EXP, &GLR, &GLRT}));
    }

    static uint32_t addFormat(const std::string& code, uint8_t asOf = 0, uint8_t projection = 0) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = "Format " + code;
        APL.ReportFormat = code;
        APL.PayStatusAsOf = asOf;
        APL.VendorsWithNoInvoices = projection;
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    static void addUser(uint32_t employee, const std::string& access) {
        vlmtest::OpenedFiles files{&USR};
        USR.CLEAR();
        USR.USERID = "ABC";
        const bool onFile = USR.GET(USR.key("KEYUSERID")) == 0;
        USR.EmployeeID = employee;
        USR.JobAccess = access;
        ASSERT_EQ(onFile ? USR.PUT() : USR.ADD(), 0) << rt::ERROR();
    }
    static void addEmployee(uint16_t id, uint8_t manager, uint8_t superintendent) {
        vlmtest::OpenedFiles files{&PRE};
        PRE.CLEAR();
        PRE.EmployeeID = id;
        const bool onFile = PRE.GET(PRE.key("KEYEMPLOYEEID")) == 0;
        PRE.Name = "Pat Foreman";
        PRE.ProjectManager = manager;
        PRE.Superintendent = superintendent;
        ASSERT_EQ(onFile ? PRE.PUT() : PRE.ADD(), 0) << rt::ERROR();
    }
    // Prints the format as its browse does: in the buffer, REPORTFILTER its number.
    static void print(uint32_t format) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = format;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        REPORTFILTER = std::to_string(format);
        PrintAPAgingServer();
    }
    static std::vector<std::string> called() {
        std::vector<std::string> names;
        for (const suite::Call& call : suite::callLog())
            if (call.procedure != "DISPLAYFORCEMANAGERMESSAGE") names.push_back(call.procedure);
        return names;
    }
};

TEST_F(AgingPrintServer, EachCodeRunsItsReportThenTheProjectionWhenAsked) {
    struct Case {
        std::string code;
        uint8_t asOf, projection;
        std::string report;  // the procedure that runs; none when empty
    };
    const Case cases[] = {
        {"De", 0, 0, "PrintAPAgingDetail"},
        {"Su", 0, 0, "PrintAPAgingSummary"},
        {"Ag", 0, 0, "PrintAPAged"},
        {"Su", 0, 1, "PrintAPAgingSummary"},
        {"Xx", 0, 0, ""},                 // an unknown code runs nothing, says nothing
        {"St", 1, 1, ""},                 // an open-as-of format: the projection alone
        {"De", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " as of " + std::to_string(c.asOf));
        const uint32_t format = addFormat(c.code, c.asOf, c.projection);
        suite::clearCallLog();
        vlmap::PDFME = 1;
        EMAILME = 1;
        if (!c.report.empty())  // no invoices on file: the report opens, finds none and says so
            user.window("Generating Report")
                .inspect([&](rt::Window& w) { EXPECT_EQ(w.procedure(), c.report); })
                .answer(1, "The primary file has no records!");
        if (c.projection)
            user.window("Creating Cash Projections").window("Generating Report").window("Print Preview").press("?Close");
        print(format);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        if (c.report.empty()) { EXPECT_EQ(called(), std::vector<std::string>{}); }  // nothing runs in its place
        EXPECT_EQ(vlmap::PDFME, 0);
        EXPECT_EQ(EMAILME, 0);
        EXPECT_EQ(REPORTFILTER, std::to_string(format));
    }
}

TEST_F(AgingPrintServer, TheUserManagingJobsLimitsTheReports) {
    struct Case {
        const char* what;
        uint32_t employee;
        std::string access;
        uint8_t manager, superintendent;
        int32_t limit;
        bool told;
    };
    const std::string limited = "00000000000" "0";  // character 12 "0"
    const Case cases[] = {
        {"project manager", 7, limited, 1, 0, 7, false},
        {"superintendent, told", 7, limited + "1", 0, 1, 7, true},
        {"neither", 7, limited + "1", 0, 0, 0, false},
        {"no employee linked", 0, limited, 1, 1, 0, false},
        {"employee not on file", 8, limited, 1, 1, 0, false},
        {"character 12 not 0", 7, "00000000000" "1", 1, 1, 0, false},
        {"short access code", 7, "0000", 1, 1, 0, false},
    };
    const uint32_t format = addFormat("De");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(addUser(c.employee, c.access));
        ASSERT_NO_FATAL_FAILURE(addEmployee(7, c.manager, c.superintendent));
        vlmap::ManagerLimitEmployee = 99;  // an earlier run's limit
        suite::clearCallLog();
        if (c.told) user.answer(1, "only the jobs that you manage");
        user.window("Generating Report")
            .inspect([&](rt::Window&) { EXPECT_EQ(vlmap::ManagerLimitEmployee, c.limit); })  // as the report runs
            .answer(1, "The primary file has no records!");  // no invoices on file
        print(format);
        EXPECT_EQ(vlmap::ManagerLimitEmployee, c.limit);
        int told = 0;
        for (const suite::Call& call : suite::callLog()) told += call.procedure == "DISPLAYFORCEMANAGERMESSAGE";
        EXPECT_EQ(told, c.told ? 1 : 0);
        if (c.limit != 0) { EXPECT_EQ(rt::CLIP(PRE.Name.str()), "Pat Foreman"); }  // the reports print the name
    }
}

}  // namespace
