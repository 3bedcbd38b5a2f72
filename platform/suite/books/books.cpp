#include "suite/books/books.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/books/entry_rows.h"
#include "suite/books/rows.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/net_users.h"
#include "suite/misc/posting.h"
#include "suite/misc/posting/post_types.h"
#include "suite/standin/buffer.h"

namespace books {

namespace {

thread_local rt::File<APBATCHRecord> Batches(APBATCHDeclaration(), "BOOKSAPBATCH", "BKB");
thread_local rt::File<APINVBRecord> BatchInvoices(APINVBDeclaration(), "BOOKSAPINVB", "BKIB");
thread_local rt::File<APDETBRecord> BatchLines(APDETBDeclaration(), "BOOKSAPDETB", "BKDB");
thread_local rt::File<APINVPMBRecord> BatchPayments(APINVPMBDeclaration(), "BOOKSAPINVPMB", "BKIPB");
thread_local rt::File<APDETPMBRecord> BatchLineShares(APDETPMBDeclaration(), "BOOKSAPDETPMB", "BKDPB");
thread_local rt::File<GLBALRecord> Balances(GLBALDeclaration(), "BOOKSGLBAL", "BKBAL");
thread_local rt::File<GLFISCALRecord> Periods(GLFISCALDeclaration(), "BOOKSGLFISCAL", "BKGLF");
thread_local rt::File<JCCOSTRecord> CostCodes(JCCOSTDeclaration(), "BOOKSJCCOST", "BKJCC");
thread_local rt::File<APVENDORRecord> Vendors(APVENDORDeclaration(), "BOOKSAPVENDOR", "BKV");
thread_local rt::File<JCHEADERRecord> Jobs(JCHEADERDeclaration(), "BOOKSJCHEADER", "BKJCH");

void check(int code, const rt::FileBase& file, const std::string& what) {
    if (code != 0) throw std::runtime_error(what + ": " + file.name() + ": " + rt::ERROR());
}

// Answers whether it made the batch.
bool addBatch(uint16_t batch) {
    Batches.BatchID = batch;
    if (Batches.GET(Batches.key("KeyBatchID")) == 0) return false;
    Batches.CLEAR();
    Batches.BatchID = batch;
    Batches.SortID = batch;
    Batches.UserID = USERID();
    Batches.DefaultInvoiceType = "T";
    check(Batches.ADD(), Batches, "adding batch " + std::to_string(batch));
    return true;
}

// Answers the invoice's id.
uint32_t enter(uint16_t batch, const Invoice& invoice) {
    const std::string what = "entering invoice " + invoice.number;
    static_cast<APINVBRecord&>(BatchInvoices) = entry::invoiceRow(batch, invoice, invoice.id);
    check(BatchInvoices.ADD(), BatchInvoices, what);
    const uint32_t id = BatchInvoices.InvoiceID;
    std::vector<APDETBRecord> lines;
    for (const Line& line : invoice.lines) {
        static_cast<APDETBRecord&>(BatchLines) = entry::lineRow(invoice, line, id, 0);
        check(BatchLines.ADD(), BatchLines, what);
        lines.push_back(BatchLines);
    }
    if (!invoice.paidBy) return id;
    static_cast<APINVPMBRecord&>(BatchPayments) = entry::paymentRow(invoice, id, 0);
    check(BatchPayments.ADD(), BatchPayments, what);
    for (const APDETBRecord& line : lines) {
        static_cast<APDETPMBRecord&>(BatchLineShares) = entry::shareRow(line, BatchPayments.RecordID);
        check(BatchLineShares.ADD(), BatchLineShares, what);
    }
    return id;
}

// Runs the posting of `type` over the tagged ids as its window does, the
// user's posting mark set for it and cleared after it.
void post(int type, const char* posting, const std::vector<uint32_t>& tagged, const std::string& what) {
    if (suite::markPosting(posting) != suite::PostingMark::Done)
        throw std::runtime_error("cannot mark the user's posting: " + rt::ERROR());
    TAGQUE.free();
    for (uint32_t id : tagged) {
        TAGQUE.TAGQUE = id;
        TAGQUE.add();
    }
    const int before = POSTTYPE;
    POSTTYPE = type;
    DECIMALVARIABLE = 0;
    POSTINGCONTROL();
    const bool done = POSTTYPE == suite::PostingDone;
    POSTTYPE = before;
    TAGQUE.free();
    suite::markPosting("");
    if (!done) throw std::runtime_error(what + " was not posted");
}

}  // namespace

std::vector<Period> months(int month, int year, int count, uint16_t number) {
    static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    std::vector<Period> periods;
    for (int k = 0; k < count; ++k) {
        const int m = (month - 1 + k) % 12, y = year + (month - 1 + k) / 12;
        std::string label = std::string(rt::cutChars(kNames[m], 3)) + std::to_string(y % 100 + 100).substr(1);
        for (char& c : label) c = char(std::toupper(static_cast<unsigned char>(c)));
        periods.push_back({.number = uint16_t(number + k),
                           .label = label,
                           .start = rt::DATE(m + 1, 1, y),
                           .end = rt::DATE(m + 2, 0, y),
                           .description = std::string(kNames[m]) + " " + std::to_string(y)});
    }
    return periods;
}

void addPeriods(const std::vector<Period>& periods) {
    suite::UseFile use(Periods);
    if (!use.ok()) throw std::runtime_error("cannot open " + Periods.name() + ": " + rt::ERROR());
    for (const Period& period : periods) {
        Periods.FiscalPeriod = period.number;
        if (Periods.GET(Periods.key("KEYFISCALPERIODUP")) == 0) continue;
        Periods.CLEAR();
        Periods.FiscalPeriod = period.number;
        Periods.Label = period.label;
        Periods.Description = period.description;
        Periods.StartDate = period.start;
        Periods.EndDate = period.end;
        Periods.Status = period.status;
        check(Periods.ADD(), Periods, "adding fiscal period " + std::to_string(period.number));
    }
}

std::vector<uint32_t> postInvoices(uint16_t batch, const std::vector<Invoice>& invoices) {
    std::vector<uint32_t> ids;
    bool made = false;
    {
        suite::UseFile batches(Batches), entered(BatchInvoices), lines(BatchLines), payments(BatchPayments),
            shares(BatchLineShares);
        for (const rt::FileBase* file : std::initializer_list<const rt::FileBase*>{
                 &Batches, &BatchInvoices, &BatchLines, &BatchPayments, &BatchLineShares})
            if (!file->isOpen()) throw std::runtime_error("cannot open " + file->name() + ": " + rt::ERROR());
        made = addBatch(batch);
        for (const Invoice& invoice : invoices) ids.push_back(enter(batch, invoice));
    }
    post(9, "Accounts Payable Invoices", {batch}, "batch " + std::to_string(batch));
    if (made) {
        suite::UseFile batches(Batches);
        Batches.BatchID = batch;
        if (!batches.ok() || Batches.GET(Batches.key("KeyBatchID")) != 0 || Batches.DELETE() != 0)
            throw std::runtime_error("cannot remove batch " + std::to_string(batch) + ": " + rt::ERROR());
    }
    return ids;
}

void voidInvoices(const std::vector<uint32_t>& ids, const std::string& reason) {
    GLTRANSDESC = reason;
    post(14, "Accounts Payable Invoice Voids", ids, "the invoice void");
    GLTRANSDESC = "";
}

void vendor(const Vendor& vendor) {
    add(Vendors, [&] {
        Vendors.VendorID = vendor.id;
        Vendors.VendorName = vendor.name;
        Vendors.Active = vendor.active;
        Vendors.Type = vendor.type;
        if (vendor.more) vendor.more(Vendors);
    });
}

void job(const Job& job) {
    create(Jobs);
    suite::UseFile jobs(Jobs);
    if (!jobs.ok()) throw std::runtime_error("cannot open " + Jobs.name() + ": " + rt::ERROR());
    Jobs.CLEAR();
    Jobs.JobID = job.id;
    const bool found = Jobs.GET(Jobs.key("KEYJOBID")) == 0;
    if (!found) {
        Jobs.CLEAR();
        Jobs.JobID = job.id;
    }
    Jobs.JobName = job.name;
    if (job.more) job.more(Jobs);
    check(found ? Jobs.PUT() : Jobs.ADD(), Jobs, "writing job " + job.id);
}

void costCode(const std::string& job, const std::string& mask, const std::string& description) {
    suite::UseFile codes(CostCodes);
    if (!codes.ok()) throw std::runtime_error("cannot open " + CostCodes.name() + ": " + rt::ERROR());
    CostCodes.JobID = job;
    CostCodes.EntryMask = mask;
    if (CostCodes.GET(CostCodes.key("KEYJOBCODETYPE")) == 0) return;
    CostCodes.CLEAR();
    CostCodes.JobID = job;
    CostCodes.CostCode = mask.substr(0, mask.size() - 1);
    CostCodes.CostType = mask.substr(mask.size() - 1);
    CostCodes.EntryMask = mask;
    CostCodes.Description = description;
    check(CostCodes.ADD(), CostCodes, "adding cost code " + mask + " of job " + job);
}
void openingBalance(const std::string& account, uint16_t period, const rt::Decimal& balance) {
    {
        suite::UseFile balances(Balances);
        if (!balances.ok()) throw std::runtime_error("cannot open " + Balances.name() + ": " + rt::ERROR());
        Balances.Account = account;
        Balances.FiscalPeriod = period;
        if (Balances.GET(Balances.key("KEYACCOUNTFP")) == 0) {
            Balances.Balance += balance;
            check(Balances.PUT(), Balances, "carrying in the balance of " + account);
        } else {
            Balances.CLEAR();
            Balances.Account = account;
            Balances.FiscalPeriod = period;
            Balances.Balance = balance;
            check(Balances.ADD(), Balances, "carrying in the balance of " + account);
        }
    }
    declareOpening((std::filesystem::path(rt::dataFolder()) / rt::kCompanyDatabaseName).string(), account, period,
                   balance.toText(2));
}

void declareOpening(const std::string& database, const std::string& account, int period, const std::string& balance) {
    const std::filesystem::path file = std::filesystem::path(database).parent_path() / kOpeningBalancesFile;
    std::ofstream out(file, std::ios::app);
    out << account << "," << period << "," << balance << "\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace books
