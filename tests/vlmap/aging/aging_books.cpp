/*
 * Sets up the books the aging tests start from and gives them shortcuts to alter an invoice or add
 * a list row. The company must exist before its books are filled and the remaining files created,
 * so the setup runs in that order.
 */
#include "aging_books.h"

#include "suite/data/globals.h"
#include "vlmap/frame/formats/report_globals.h"

namespace agingtest {

void changeInvoice(uint32_t invoice, const std::function<void()>& how) {
    vlmtest::OpenedFiles files{&API};
    API.CLEAR();
    API.InvoiceID = invoice;
    // Loads the whole record first, so the write below keeps the fields `how` leaves alone.
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    how();
    ASSERT_EQ(API.PUT(), 0) << rt::ERROR();
}

AgingBooks::AgingBooks() : ModuleCompany({.who = {.user = "ABC"}, .clock = rt::ClockReading{T, 0}, .audited = true}) {}

void AgingBooks::SetUp() {
    COMPANYNAME = "Harbour Builders";
    ModuleCompany::SetUp();
    // A fatal failure only leaves the function it happens in, so the base's setup must be checked
    // here.
    if (HasFatalFailure()) return;
    checkbooks::company();
    checkbooks::markPosting("");
    ASSERT_NO_FATAL_FAILURE(
        vlmtest::createFiles({&APL, &LL, &ML, &JCH, &JCM, &JCC, &USR, &USD, &PRE, &EXP, &GLR, &GLRT}));
    vlmap::ManagerLimitEmployee = 0;
    vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
}

void AgingBooks::listRow(uint32_t format, const char* list, const std::string& text, uint32_t number) {
    vlmtest::addListRow({.format = format, .list = list, .number = number, .text = text});
}

}  // namespace agingtest
