/*
 * Writes small payables books a record at a time through the files' shared record buffers, then
 * posts a check run over them. Each invoice added also carries its open payables into period 6 as
 * an opening credit, worked out from the buffer the invoice was just written from. postCheckRun
 * marks the user's row, opens the files in a transaction with the chosen payments marked, passes
 * the type, period and date in global variables, and reads the outcome back from POSTTYPE.
 */
#include "suite/books/check_books.h"

#include <stdexcept>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/books/rows.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"
#include "suite/misc/posting/post_types.h"

namespace checkbooks {

namespace {

rt::Decimal amount(const char* text) { return rt::Decimal::fromText(text); }

// `what` is worded to run on into the file's name, and rt::ERROR() is read here, before another
// call can replace it.
void check(int code, const rt::FileBase& file, const std::string& what) {
    if (code != 0) throw std::runtime_error(what + " " + file.name() + ": " + rt::ERROR());
}

}  // namespace

// Creating, opening, the transaction and closing all take this list, so a file added here joins
// each of them.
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
        books::add(GLM, [&] {
            GLM.Account = a.number;
            GLM.NextCheckNumber = a.nextCheck;
            GLM.NextVoucherNumber = a.nextVoucher;
        });
    books::add(SYS, [] {
        SYS.MissingAccount = "9999";
        SYS.RetentionPayableAccount = "2200";
        SYS.DiscountAccount = "4900";
        // The next journal number is therefore 42.
        SYS.LastJournalNo = 41;
    });
    books::add(GLF, [] {
        GLF.FiscalPeriod = 6;
        GLF.Label = "JUN";
        GLF.Status = "O";
    });
    books::add(GLF, [] {
        GLF.FiscalPeriod = 7;
        GLF.Label = "JUL";
        GLF.Status = "C";
    });
    // startCheckRun opens each of these and throws on one that fails, so the files without rows
    // are created too.
    for (rt::FileBase* file : checkRunFiles()) books::create(*file);
}

void openingBalance(const std::string& account, const rt::Decimal& balance) {
    books::openingBalance(account, 6, balance);
}

void carryInPayables() {
    // The invoice must still be in the API buffer. Pending amounts do not lower the sum:
    // subcontract invoice 2 comes to 500.00 - 50.00 = 450.00, carried to 2100 as -450.00 because
    // debits are positive.
    const rt::Decimal open =
        API.ApprovedAmount.value() - API.Retention.value() - API.Payments.value() - API.DiscountTaken.value();
    openingBalance(rt::CLIP(API.Type == "S" ? API.SPAccount.str() : API.APAccount.str()), rt::Decimal() - open);
}

void vendor(uint32_t id, const std::string& name) {
    books::add(APV, [&] {
        APV.VendorID = id;
        APV.VendorName = name;
    });
}

// The pending amounts are taken as given, so the caller keeps them in step with the payment rows:
// 980.00 and 20.00 on invoice 1 are payment 1's paid amount and discount.
void invoice(const Invoice& i) {
    books::add(API, [&] {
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
    books::add(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.TotalAmount = amount(total);
        APD.PendingPayments = amount(pending);
    });
}

void payment(const Payment& p) {
    books::add(APIP, [&] {
        APIP.RecordID = p.id;
        APIP.InvoiceID = p.invoice;
        APIP.CheckNumber = p.check;
        APIP.CheckingAccount = p.account;
        APIP.AmountPaid = amount(p.paid);
        APIP.Discount = amount(p.discount);
        APIP.RetentionPaid = amount(p.retention);
        // In paymentBooks, 1 marks the hand check and the card payments, and 3 the EFT voucher.
        APIP.HandCheck = p.payType;
        APIP.PaidDate = p.date;
        APIP.Posted = p.posted;
        APIP.APAccount = "2000";
        APIP.SPAccount = "2100";
    });
}

void share(uint32_t line, uint32_t payment, const char* value) {
    books::add(APDP, [&] {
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
    // The shares come to 1000.00, the 980.00 paid plus the 20.00 discount.
    share(11, 1, "600.00");
    share(12, 1, "400.00");
    invoice({.id = 2, .vendor = 12, .type = "S", .approved = "500.00", .retention = "50.00", .pending = "450.00",
             .pendingRetention = "50.00"});
    line(21, 2, "500.00", "0");
    // Check 501 again, so the two payments make one check of 980.00 + 450.00 = 1430.00.
    payment({.id = 2, .invoice = 2, .check = "501", .paid = "450.00", .retention = "50.00", .date = June30});
    invoice({.id = 3, .vendor = 14, .approved = "300.00", .pending = "100.00"});
    line(31, 3, "300.00", "100.00");
    payment({.id = 3, .invoice = 3, .check = "502", .paid = "100.00", .date = June30});
    share(31, 3, "100.00");
    invoice({.id = 4, .vendor = 14, .approved = "75.00", .pending = "75.00"});
    payment({.id = 4, .invoice = 4, .check = "H77", .paid = "75.00", .payType = 1, .date = June20});
    invoice({.id = 5, .vendor = 12, .approved = "40.00", .pending = "40.00"});
    // Both card payments carry the number "Card", so the check number does not tell them apart.
    payment({.id = 5, .invoice = 5, .check = "Card", .account = "1500", .paid = "40.00", .payType = 1, .date = June20});
    invoice({.id = 6, .vendor = 12, .approved = "60.00", .pending = "60.00"});
    payment({.id = 6, .invoice = 6, .check = "Card", .account = "1500", .paid = "60.00", .payType = 1, .date = June20});
    invoice({.id = 7, .vendor = 14, .approved = "90.00", .pending = "90.00"});
    payment({.id = 7, .invoice = 7, .paid = "90.00"});
    invoice({.id = 8, .vendor = 14, .approved = "25.00", .pending = "25.00"});
    payment({.id = 8, .invoice = 8, .check = "12", .paid = "25.00", .payType = 3, .date = June30});
}

void startCheckRun(const std::vector<uint32_t>& printed) {
    std::vector<rt::FileBase*> files = checkRunFiles();
    for (rt::FileBase* file : files) check(file->OPEN(), *file, "opening");
    // The files must be open before they join the transaction, which is left running here for
    // POSTINGCONTROL to work in.
    if (!rt::LOGOUT(5, files)) throw std::runtime_error("the check run's transaction cannot start: " + rt::ERROR());
    for (uint32_t id : printed) {
        APIP.RecordID = id;
        // The record is read first so that PUT writes it back with just the mark changed; the mark
        // belongs to the transaction and goes if that is rolled back.
        check(APIP.GET(APIP.key("KEYRECORDID")), APIP, "reading payment " + std::to_string(id) + " of");
        APIP.Posted = 2;
        check(APIP.PUT(), APIP, "marking payment " + std::to_string(id) + " of");
    }
}

// A file that is already closed is passed over, so this also works after a start that failed
// partway.
void endCheckRun() {
    for (rt::FileBase* file : checkRunFiles())
        if (file->isOpen()) file->CLOSE();
}

// Changes the first row matching both user and company; when the file cannot be opened or holds no
// such row, one is added.
void markPosting(const std::string& posting) {
    if (NET.OPEN() == 0) {
        NET.SET();
        while (NET.NEXT() == 0)
            if (NET.UserID == USERID().str() && NET.CompanyID == COMPANYID().str()) {
                NET.PostingProcess = posting;
                check(NET.PUT(), NET, "marking the posting in");
                NET.CLOSE();
                return;
            }
        NET.CLOSE();
    }
    books::add(NET, [&] {
        NET.UserID = USERID();
        NET.CompanyID = COMPANYID();
        NET.Company = COMPANYID();
        NET.PostingProcess = posting;
    });
}

void postCheckRun(const std::vector<uint32_t>& printed, const RunPeriod& period) {
    markPosting("Accounts Payable Checks");
    startCheckRun(printed);
    // POSTTYPE carries the request in and the outcome back, so it is set anew for each run.
    POSTTYPE = 6;
    DECIMALVARIABLE = 0;
    GLOBALDATE = period.date;
    SELECTEDFISCALPERIOD = period.number;
    SELECTEDFPLABEL = period.label;
    POSTINGCONTROL();
    // Closed before the outcome is tested, so a run that comes back refused has its files closed
    // too.
    endCheckRun();
    if (POSTTYPE != suite::PostingDone) throw std::runtime_error("the check run was not posted");
}

}  // namespace checkbooks
