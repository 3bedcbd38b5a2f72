#pragma once
// A small company for the open-as-of selection and report: three vendors,
// invoices posted in periods 5 to 7 (May to July 2026) with their lines,
// check runs in each period, checks voided in later periods, an invoice
// voided by a reversing invoice, retention billed by a retention invoice and
// retention released by hand check while a retention invoice waits in a
// batch. The payments, voids and invoice void are posted by the postings;
// the books audit checks the company when the test ends.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/books/rows.h"
#include "suite/data/check_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "suite/misc/posting.h"
#include "support/books_audit.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "aging_books.h"
#include "../reports/reports_fixture.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/aging/asof_selection.h"
#include "vlmap/frame/formats/report_globals.h"

namespace asoftest {

// The cut-off period 6's last day; periods 5 and 7 end 30 days before and after.
inline const rt::Date E = rt::DATE(6, 30, 2026);

struct Invoice {
    uint32_t id;
    uint32_t vendor;
    const char* type;
    const char* approved;
    const char* retention;
    uint16_t period;
    const char* job = "";
    const char* number = "";
    rt::Date date = 0;
};
// A payment of a check run, with its lines' shares.
struct Payment {
    uint32_t invoice;
    const char* check;
    const char* paid;
    const char* discount = "0";
    const char* retention = "0";
    uint8_t hand = 0;
    std::vector<std::pair<uint32_t, const char*>> shares = {};  // line, amount
};

class AsOfBooks : public reportstest::ReportsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Periods 5 to 7, open, labelled "P5", "JUN26" and "P7".
    static void periods();
    static const char* label(uint16_t period);

    static void vendor(uint32_t id, const char* name, const char* ud1 = "");
    // A posted invoice, its open payables carried into the books.
    static void invoice(const Invoice& i);
    static void line(uint32_t id, uint32_t invoice, const char* amount, const char* job);
    // Retention invoice `invoice` bills `amount` of `billed`'s retention.
    static void billing(uint32_t invoice, uint32_t billed, const char* amount);
    // A check run posted in `period` on its last day: each payment pending
    // on its invoice and lines, then posted.
    void checkRun(uint16_t period, const std::vector<Payment>& payments);
    // Acme's checks voided, each in its period, its invoices left open.
    struct Void {
        const char* check;
        const char* amount;
        uint16_t period;
    };
    static void voidChecks(const std::vector<Void>& checks);
    // The invoice voided in period 6, on its last day.
    static void voidInvoice(uint32_t invoice);
    // A retention invoice waiting in batch 3 releases `amount` of `released`'s retention.
    static void releaseInBatch(uint32_t released, const char* amount);
    // A row of the list `list` of format `format`.
    static void listRow(const char* list, const std::string& text, uint32_t number = 0, uint32_t format = 1);

    // The format: cut-off `period`, the rest by `how`.
    static void format(int period, const std::function<void()>& how = {});

    // The selection, one "invoice open retention" per entry in queue order.
    static std::vector<std::string> selected();
    using Rows = std::vector<std::string>;

private:
    uint32_t payment_ = 0;
};

}  // namespace asoftest
