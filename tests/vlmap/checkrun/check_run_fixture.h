#pragma once
// A small company for the check-run tests: vendors, posted invoices and the
// pending payments payment selection leaves (written through the payment
// rows' own layer), the files the check-run window reads, a signed-on user
// "TST" with the right to print checks, and a scripted user. The check
// run's lists are emptied before and after each test.
//
// The standard set of payments (`addStandardPayments`), one letter each:
//   Alpha Supply (1), trade: a J1 100, b J2 200, c J1 50 EFT, d J1 10 on a
//     remit-to address of another vendor, e J1 60 co-payee 2, f J2 5 left
//     marked 12 by a closed window, p 80 prepaid with no retention (not
//     listed), q J1 retention 20 of a prepaid invoice, r J1 15 and s J2 5 of
//     one invoice paid on a check of its own, z J1 posted earlier.
//   Beta Builders (2): g subcontract J1/100-S 1000, h retention J1/100-S
//     retention 300, i trade J1 40, j subcontract J2/200-S 500.
//   Gamma Glass (3), every invoice on a check of its own: k J1 70 and l J2 30
//     of one invoice, m J1 25.
//   Delta Credit (4): n J1 100 and o J1 -300 (a negative check).
//   Epsilon Eft (5), hand payments: t and u check 5001 on day 1 (40, 60),
//     v check 5001 on day 2 (20), w card on day 1 (30).
//   x: an invoice deleted after selection; y: an invoice of a missing vendor.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/net_users.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

#include "runtime/date.h"
#include "support/module_company.h"

namespace checkruntest {

inline const rt::Date kDay1 = rt::Date(81000);
inline const rt::Date kDay2 = rt::Date(81001);

struct Invoice {
    uint32_t id = 0;
    uint32_t vendor = 1;
    std::string type = "T";
    std::string job{};
    std::string costCode{};
    rt::Date date = kDay1;
    uint8_t prePaid = 0;
    uint8_t oneCheck = 0;
    uint32_t remitTo = 0;
    std::string retentionToBePosted = "0";
};

struct Payment {
    uint32_t invoice = 0;
    std::string paid = "0";
    std::string retention = "0";
    uint8_t choice = 0;  // the pay choice of payment selection (0 check, 1 hand, 2 card, 3 EFT)
    std::string job{};
    uint16_t coPayee = 0;
    std::string handNumber{};
    rt::Date handDate = 0;
};

class CheckRunTest : public vlmtest::ModuleCompany {
protected:
    CheckRunTest();
    void SetUp() override;
    void TearDown() override;

    static void addRemitTo(uint32_t id, uint32_t vendor);
    static void addInvoice(const Invoice& invoice);
    static void deleteInvoice(uint32_t id);
    // A pending payment row written through the payment rows' layer; its number.
    static uint32_t pay(const Payment& payment);
    static void setPosted(uint32_t row, uint32_t posted);
    static uint32_t postedOf(uint32_t row);

    // The standard payments above, by letter.
    void addStandardPayments();
    std::map<char, uint32_t> rows;
};

inline constexpr const char* kLongAccount = "101000000012";

// The company the check-run window works in: checking accounts 1010 (next
// check 1001, voucher 501), a 12-character account and the missing-accounts
// account 9999; periods 5 "May 2026" (open) and 6 "June 2026" (locked); the
// user's NETUSER row signed on.
class CheckRunCompany : public CheckRunTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void company(uint8_t seeBalance = 0);
    static void addAccount(const std::string& account, int next, int voucher);
    static void addPeriod(uint16_t period, const std::string& description, const std::string& status,
                          rt::Date start = 1, rt::Date end = 999999);
    static void addBank(const std::string& account, const std::string& format);
    static void addLedgerCheck(uint32_t id, const std::string& account, const std::string& number);
    // Another signed-on user's row (and user record).
    static void otherUser(const std::string& id, const std::string& company, const std::string& posting,
                          uint8_t acknowledged = 0);
    // A user's row as "process/state/alert/acknowledged".
    static std::string rowOf(const std::string& id);
    std::string postingAlert();
    // `count` vendors with one check each; the last `eft` paid by EFT.
    void vendorsWithChecks(int count, int eft);
    // Vendor `vendor` wants lien waivers.
    static void wantWaivers(uint32_t vendor);
    static std::string shown(rt::Window& w, const char* control);
};

// The company printing its runs through the real print driver on magnetic
// stock (check_printing.h), with the files a run files into and the job
// files; the user's check files are deleted after each test.
class MagneticRunCompany : public CheckRunCompany {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string database() { return dir.file("company.db"); }
    std::string sql(const std::string& query);
};

}  // namespace checkruntest
