#include "host/demo_books.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "runtime/decimal.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/payments/change_payments_rows.h"

namespace host {

rt::Date daysBack(int days) {
    const rt::Date today = rt::TODAY();
    return std::max(today - days, rt::DATE(1, 1, rt::YEAR(today)));
}

namespace {
int firstPeriodYear() { return rt::YEAR(rt::TODAY()) - 2; }
}  // namespace

std::vector<books::Period> demoPeriods() { return books::months(1, firstPeriodYear(), 37); }

uint16_t demoPeriod(rt::Date date) { return uint16_t((rt::YEAR(date) - firstPeriodYear()) * 12 + rt::MONTH(date)); }

bool postDemoInvoices(const std::vector<books::Invoice>& invoices) {
    try {
        books::postInvoices(kSeedBatch, invoices);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot post the demo's invoices: %s\n", e.what());
        return false;
    }
}

bool payInFull(uint32_t invoice, uint8_t payType, const vlmap::HandPayment& hand) {
    API.InvoiceID = invoice;
    if (API.GET(API.key("KEYINVOICEID")) != 0) return false;
    vlmap::ReadInvoiceRows(APD, invoice, [] {
        APD.PendingPayments = APD.TotalAmount.value() - APD.Payments.value();
        return APD.PUT() == 0;
    });
    const rt::Decimal open = API.ApprovedAmount.value() - API.Retention.value() - API.Payments.value() -
                             API.DiscountTaken.value();
    return vlmap::StoreChangedPayment({.amount = open, .discount = {}, .retention = {}, .payType = payType, .hand = hand});
}

int32_t lastJournal() { return vlmap::ReadCompanyRecord() ? int32_t(SYS.LastJournalNo) : 0; }

void readJournal(int32_t journal, const std::function<void()>& line) {
    GLT.CLEAR();
    GLT.JournalNo = rt::Decimal(journal);
    GLT.SET(GLT.key("KEYJOURNALNO"), GLT.key("KEYJOURNALNO"));
    while (GLT.NEXT() == 0 && GLT.JournalNo.value() == rt::Decimal(journal)) line();
}

}  // namespace host
