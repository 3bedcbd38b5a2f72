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
#include "support/list_rows.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/lifecycle.h"

namespace agingtest {

inline const rt::Date T = checkbooks::June30;

// Changes a posted invoice's fields a clerk's entry sets (due date, job, number).
void changeInvoice(uint32_t invoice, const std::function<void()>& how);

class AgingBooks : public vlmtest::ModuleCompany {
protected:
    AgingBooks();
    void SetUp() override;

    static void change(uint32_t invoice, const std::function<void()>& how) { changeInvoice(invoice, how); }

    // A row of a format's list.
    static void listRow(uint32_t format, const char* list, const std::string& text, uint32_t number = 0);
};

}  // namespace agingtest
