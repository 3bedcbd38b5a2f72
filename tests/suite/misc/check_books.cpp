#include "check_books.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "runtime/store/database.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "support/books_audit.h"
#include "suite/data/globals.h"
#include "suite/misc/posting.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/rows.h"
#include "support/tool_run.h"

namespace checkbooks {

namespace {

rt::Decimal amount(const char* text) { return rt::Decimal::fromText(text); }

// Adds a row; a file the test holds open stays open.
template <class R>
void put(rt::File<R>& file, const std::function<void()>& fill) {
    if (!file.isOpen()) return suitetest::add(file, fill);
    file.CLEAR();
    fill();
    ASSERT_EQ(file.ADD(), 0) << file.name();
}

}  // namespace

std::vector<rt::FileBase*> checkRunFiles() {
    return {&APV, &API, &APIP, &APD, &APDP, &GLT, &GLBAL, &GLM, &SYS, &PLOG, &IMG, &APCH};
}

void company() {
    struct Account {
        const char* number;
        int nextCheck, nextVoucher;
    };
    for (Account a : {Account{"1000", 500, 10}, {"1500", 0, 0}, {"2000", 0, 0}, {"2100", 0, 0}, {"2200", 0, 0},
                      {"4900", 0, 0}, {"9999", 0, 0}})
        suitetest::add(GLM, [&] {
            GLM.Account = a.number;
            GLM.NextCheckNumber = a.nextCheck;
            GLM.NextVoucherNumber = a.nextVoucher;
        });
    suitetest::add(SYS, [] {
        SYS.MissingAccount = "9999";
        SYS.RetentionPayableAccount = "2200";
        SYS.DiscountAccount = "4900";
        SYS.LastJournalNo = 41;
    });
    suitetest::add(GLF, [] {
        GLF.FiscalPeriod = 6;
        GLF.Label = "JUN";
        GLF.Status = "O";
    });
    suitetest::add(GLF, [] {
        GLF.FiscalPeriod = 7;
        GLF.Label = "JUL";
        GLF.Status = "C";
    });
    for (rt::FileBase* file : checkRunFiles())
        if (file->OPEN() == rt::kFileNotFound) ASSERT_EQ(file->CREATE(), 0) << file->name();
        else file->CLOSE();
}

void openingBalance(const std::string& account, const rt::Decimal& balance) {
    const bool wasOpen = GLBAL.isOpen();
    if (!wasOpen && GLBAL.OPEN() == rt::kFileNotFound) {
        ASSERT_EQ(GLBAL.CREATE(), 0);
        ASSERT_EQ(GLBAL.OPEN(), 0);
    }
    GLBAL.Account = account;
    GLBAL.FiscalPeriod = 6;
    if (GLBAL.GET(GLBAL.key("KEYACCOUNTFP")) == 0) {
        GLBAL.Balance += balance;
        ASSERT_EQ(GLBAL.PUT(), 0);
    } else {
        GLBAL.CLEAR();
        GLBAL.Account = account;
        GLBAL.FiscalPeriod = 6;
        GLBAL.Balance = balance;
        ASSERT_EQ(GLBAL.ADD(), 0);
    }
    if (!wasOpen) GLBAL.CLOSE();
    vlmtest::declareOpening((std::filesystem::path(rt::dataFolder()) / rt::kCompanyDatabaseName).string(), account, 6,
                            balance.toText(2));
}

void carryInPayables() {
    const rt::Decimal open =
        API.ApprovedAmount.value() - API.Retention.value() - API.Payments.value() - API.DiscountTaken.value();
    openingBalance(rt::CLIP(API.Type == "S" ? API.SPAccount.str() : API.APAccount.str()), rt::Decimal() - open);
}

void vendor(uint32_t id, const std::string& name) {
    put(APV, [&] {
        APV.VendorID = id;
        APV.VendorName = name;
    });
}

void invoice(const Invoice& i) {
    put(API, [&] {
        API.InvoiceID = i.id;
        API.VendorID = i.vendor;
        API.Type = i.type;
        API.InvoiceNo = "INV" + std::to_string(i.id);
        API.Posted = 1;
        API.PayStatusFlag = "O";
        API.ApprovedAmount = amount(i.approved);
        API.Retention = amount(i.retention);
        API.PendingPayments = amount(i.pending);
        API.DiscountToBePosted = amount(i.pendingDiscount);
        API.RetentionToBePosted = amount(i.pendingRetention);
        API.APAccount = "2000";
        API.SPAccount = "2100";
    });
    carryInPayables();
}

void line(uint32_t id, uint32_t invoice, const char* total, const char* pending) {
    put(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.TotalAmount = amount(total);
        APD.PendingPayments = amount(pending);
    });
}

void payment(const Payment& p) {
    put(APIP, [&] {
        APIP.RecordID = p.id;
        APIP.InvoiceID = p.invoice;
        APIP.CheckNumber = p.check;
        APIP.CheckingAccount = p.account;
        APIP.AmountPaid = amount(p.paid);
        APIP.Discount = amount(p.discount);
        APIP.RetentionPaid = amount(p.retention);
        APIP.HandCheck = p.payType;
        APIP.PaidDate = p.date;
        APIP.Posted = p.posted;
        APIP.APAccount = "2000";
        APIP.SPAccount = "2100";
    });
}

void share(uint32_t line, uint32_t payment, const char* value) {
    put(APDP, [&] {
        APDP.DetailID = line;
        APDP.APIPID = payment;
        APDP.Amount = amount(value);
    });
}

// A run of two checks to vendor 12 and 14, an EFT voucher, a hand check,
// two card payments, and a payment left pending.
void paymentBooks() {
    invoice({.id = 1, .vendor = 12, .approved = "1000.00", .pending = "980.00", .pendingDiscount = "20.00"});
    line(11, 1, "600.00", "600.00");
    line(12, 1, "400.00", "400.00");
    payment({.id = 1, .invoice = 1, .check = "501", .paid = "980.00", .discount = "20.00", .date = June30});
    share(11, 1, "600.00");
    share(12, 1, "400.00");
    invoice({.id = 2, .vendor = 12, .type = "S", .approved = "500.00", .retention = "50.00", .pending = "450.00",
             .pendingRetention = "50.00"});
    line(21, 2, "500.00", "0");
    payment({.id = 2, .invoice = 2, .check = "501", .paid = "450.00", .retention = "50.00", .date = June30});
    invoice({.id = 3, .vendor = 14, .approved = "300.00", .pending = "100.00"});
    line(31, 3, "300.00", "100.00");
    payment({.id = 3, .invoice = 3, .check = "502", .paid = "100.00", .date = June30});
    share(31, 3, "100.00");
    invoice({.id = 4, .vendor = 14, .approved = "75.00", .pending = "75.00"});
    payment({.id = 4, .invoice = 4, .check = "H77", .paid = "75.00", .payType = 1, .date = June20});
    invoice({.id = 5, .vendor = 12, .approved = "40.00", .pending = "40.00"});
    payment({.id = 5, .invoice = 5, .check = "Card", .account = "1500", .paid = "40.00", .payType = 1, .date = June20});
    invoice({.id = 6, .vendor = 12, .approved = "60.00", .pending = "60.00"});
    payment({.id = 6, .invoice = 6, .check = "Card", .account = "1500", .paid = "60.00", .payType = 1, .date = June20});
    invoice({.id = 7, .vendor = 14, .approved = "90.00", .pending = "90.00"});
    payment({.id = 7, .invoice = 7, .paid = "90.00"});
    invoice({.id = 8, .vendor = 14, .approved = "25.00", .pending = "25.00"});
    payment({.id = 8, .invoice = 8, .check = "12", .paid = "25.00", .payType = 3, .date = June30});
}

void startCheckRun(std::initializer_list<uint32_t> printed) {
    std::vector<rt::FileBase*> files = checkRunFiles();
    for (rt::FileBase* file : files) ASSERT_EQ(file->OPEN(), 0) << file->name();
    ASSERT_TRUE(rt::LOGOUT(5, files));
    for (uint32_t id : printed) {
        APIP.RecordID = id;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0) << id;
        APIP.Posted = 2;
        ASSERT_EQ(APIP.PUT(), 0);
    }
}

void endCheckRun() {
    for (rt::FileBase* file : checkRunFiles())
        if (file->isOpen()) file->CLOSE();
}

void markPosting(const std::string& posting) {
    if (NET.OPEN() == 0) {
        NET.SET();
        while (NET.NEXT() == 0)
            if (NET.UserID == USERID().str() && NET.CompanyID == COMPANYID().str()) {
                NET.PostingProcess = posting;
                ASSERT_EQ(NET.PUT(), 0);
                NET.CLOSE();
                return;
            }
        NET.CLOSE();
    }
    suitetest::add(NET, [&] {
        NET.UserID = USERID();
        NET.CompanyID = COMPANYID();
        NET.Company = COMPANYID();
        NET.PostingProcess = posting;
    });
}

void postCheckRun(std::initializer_list<uint32_t> printed) {
    markPosting("Accounts Payable Checks");
    startCheckRun(printed);
    POSTTYPE = 6;
    DECIMALVARIABLE = 0;
    GLOBALDATE = June30;
    SELECTEDFISCALPERIOD = 6;
    SELECTEDFPLABEL = "JUN";
    POSTINGCONTROL();
    endCheckRun();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
}

namespace {

// Runs `posting` in a child process and kills it as soon as `now` holds for
// an outside connection to the database; answers whether it did so before
// the child ended.
bool killWhen(const std::string& database, const std::function<void()>& posting,
              const std::function<bool(sqlite3*)>& now) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        posting();
        ::_exit(0);
    }
    bool stopped = false;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline && ::waitpid(pid, &status, WNOHANG) == 0) {
        if (now(db)) {
            ::kill(pid, SIGKILL);
            stopped = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    sqlite3_close(db);
    return stopped;
}

int64_t lastJournal(sqlite3* db) {
    sqlite3_stmt* read = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, "SELECT LastJournalNo FROM SYSTEMS", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        n = sqlite3_column_int64(read, 0);
    sqlite3_finalize(read);
    return n;
}

}  // namespace

bool killHalfway(const std::string& database, const std::function<void()>& posting) {
    int64_t before = -1;
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) before = lastJournal(db);
        sqlite3_close(db);
    }
    return killWhen(database, posting, [before](sqlite3* db) {
        if (lastJournal(db) <= before) return false;
        // another connection holds the database's write lock
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return true;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    });
}

bool killOnceSeen(const std::string& database, const std::function<void()>& posting, const std::string& query) {
    return killWhen(database, posting, [&query](sqlite3* db) {
        sqlite3_stmt* read = nullptr;
        bool seen = sqlite3_prepare_v2(db, query.c_str(), -1, &read, nullptr) == SQLITE_OK &&
                    sqlite3_step(read) == SQLITE_ROW && sqlite3_column_int64(read, 0) != 0;
        sqlite3_finalize(read);
        return seen;
    });
}

std::string sql(const std::string& database, const std::string& query) {
    vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

}  // namespace checkbooks
