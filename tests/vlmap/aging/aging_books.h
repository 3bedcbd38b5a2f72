#pragma once
// Posted payables books for the aging reports' tests: the check postings'
// small company at a fixed clock (June 30, 2026), the files the reports
// read, a scripted user that must play its script to its end, and the books
// audit when the test ends.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "support/books_audit.h"
#include "support/company_folder.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/lifecycle.h"

namespace agingtest {

inline const rt::Date T = checkbooks::June30;

// Changes a posted invoice's fields a clerk's entry sets (due date, job, number).
inline void changeInvoice(uint32_t invoice, const std::function<void()>& how) {
    vlmtest::OpenedFiles files{&API};
    API.CLEAR();
    API.InvoiceID = invoice;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    how();
    ASSERT_EQ(API.PUT(), 0) << rt::ERROR();
}

class AgingBooks : public ::testing::Test {
protected:
    void SetUp() override {
        vlmtest::signOn(dir.path(), {.user = "ABC"});
        DATAPATH = dir.path().string();
        COMPANYNAME = "Harbour Builders";
        vlmap::LoadModule({"vlmtest"});
        rt::setClock([] { return rt::ClockReading{T, 0}; });
        checkbooks::company();
        checkbooks::markPosting("");
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APL, &LL, &ML, &JCH, &JCM, &JCC, &USR, &USD, &PRE, &EXP, &GLR, &GLRT}));
        vlmap::ManagerLimitEmployee = 0;
        vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
    }
    void TearDown() override {
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(vlmtest::auditBooks(dir.file("company.db")), "");
        rt::setClock({});
        vlmtest::closeFileManagers(true);
        vlmap::UnloadModule();
    }

    static void change(uint32_t invoice, const std::function<void()>& how) { changeInvoice(invoice, how); }

    // A row of a format's list.
    static void listRow(uint32_t format, const char* list, const std::string& text, uint32_t number = 0) {
        vlmtest::addListRow({.format = format, .list = list, .number = number, .text = text});
    }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace agingtest
