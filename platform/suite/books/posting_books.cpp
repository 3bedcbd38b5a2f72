#include "suite/books/posting_books.h"

#include <string>

#include "runtime/decimal.h"
#include "suite/books/books.h"
#include "suite/books/check_books.h"
#include "suite/books/rows.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

namespace postingbooks {

namespace {

rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

void addPeriod(uint16_t number, const char* label, int month, const char* status) {
    books::add(GLF, [&] {
        GLF.FiscalPeriod = number;
        GLF.Label = label;
        GLF.StartDate = rt::DATE(month, 1, 2026);
        GLF.EndDate = rt::DATE(month + 1, 0, 2026);
        GLF.Status = status;
    });
}

template <class R>
void create(rt::File<R>& file) {
    if (file.CREATE() != 0) throw std::runtime_error("cannot create " + file.name() + ": " + rt::ERROR());
}

}  // namespace

void addLedger() {
    using namespace account;
    for (const char* a : {Checking, Payables, Subcontracts, Retention, Discounts, Expense, MaterialCost,
                          SubcontractCost, Backcharges, Surcharges, Missing})
        books::add(GLM, [&] { GLM.Account = a; });
    books::add(SYS, [] {
        SYS.MissingAccount = Missing;
        SYS.LastJournalNo = 41;
        SYS.CurrentFiscalPeriod = 6;
        SYS.CurrentFPLabel = "JUN";
        SYS.APAccount = Payables;
        SYS.SPAccount = Subcontracts;
        SYS.RetentionPayableAccount = Retention;
        SYS.MaterialCostAccount = MaterialCost;
        SYS.SubcontractCostAccount = SubcontractCost;
        SYS.DiscountAccount = Discounts;
    });
    addPeriod(6, "JUN", 6, "O");
    addPeriod(7, "JUL", 7, "C");
    create(GLT);
    create(GLBAL);
    create(API);
    create(APD);
    create(APIB);
    create(APDB);
    create(APIPB);
    create(APDPB);
    create(APIP);
    create(APDP);
    create(POR);
    create(POD);
    create(POM);
    create(NOTE);
    create(IMG);
    create(APB);
}

void addBooks() {
    addLedger();
    addCostCode("100", "M", 1000, 10);
}

void addCostCode(const char* code, const char* type, int cost, int units) {
    books::add(JCC, [&] {
        JCC.JobID = "J1";
        JCC.CostCode = code;
        JCC.CostType = type;
        JCC.EntryMask = std::string(code) + type;
        JCC.CostToDate = cost;
        JCC.UnitsToDate = units;
    });
}

void addBatchInvoice(uint16_t batch, uint32_t id, const std::function<void()>& fill) {
    books::add(APIB, [&] {
        APIB.InvoiceID = id;
        APIB.BatchNo = std::to_string(batch);
        APIB.VendorID = 12;
        APIB.Type = "T";
        APIB.InvoiceNo = "INV-" + std::to_string(id);
        APIB.InvoiceDate = June15;
        APIB.EnterDate = June15;
        APIB.PayStatusFlag = "O";
        APIB.APAccount = account::Payables;
        APIB.SPAccount = account::Subcontracts;
        fill();
    });
}

void addBatchLine(uint32_t invoice, uint32_t id, const char* type, const char* account, const char* amount) {
    books::add(APDB, [&] {
        APDB.DetailID = id;
        APDB.InvoiceID = invoice;
        APDB.DetailType = type;
        APDB.ControlAccount = account;
        APDB.Amount = money(amount);
        APDB.TotalAmount = money(amount);
    });
}

void addJobLine(uint32_t invoice, uint32_t id, const char* costCode, const char* amount, int units, bool posted) {
    auto fill = [&](InvoiceLineFields& line) {
        line.DetailID = id;
        line.InvoiceID = invoice;
        line.DetailType = "Job";
        line.JobID = "J1";
        line.CostCode = costCode;
        line.Amount = money(amount);
        line.TotalAmount = money(amount);
        line.Quantity = units;
    };
    if (posted)
        books::add(APD, [&] { fill(APD); });
    else
        books::add(APDB, [&] { fill(APDB); });
}

void addPostedLine(uint32_t invoice, uint32_t id, const char* account, const char* amount) {
    books::add(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.DetailType = "G/L Account";
        APD.ControlAccount = account;
        APD.Amount = money(amount);
        APD.TotalAmount = money(amount);
    });
}

void addPostedInvoice(uint32_t id, const std::function<void()>& fill) {
    books::add(API, [&] {
        API.InvoiceID = id;
        API.BatchNo = "1";
        API.Posted = 1;
        API.FPPosted = 6;
        API.FPPostedLabel = "JUN";
        API.PostedJournalNo = 30;
        API.VendorID = 12;
        API.Type = "T";
        API.InvoiceNo = "INV-" + std::to_string(id);
        API.InvoiceDate = June15;
        API.PayStatusFlag = "O";
        API.APAccount = account::Payables;
        API.SPAccount = account::Subcontracts;
        fill();
    });
    checkbooks::carryInPayables();
}

}  // namespace postingbooks
