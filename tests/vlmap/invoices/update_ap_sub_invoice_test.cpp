// UpdateAPSubInvoice through the scripted user: a subcontract invoice
// entered from its job and cost code, the insurance warnings and surcharge,
// the checks of OK in their order, the prepaid payment row, the instant
// check, and what Cancel and a failed save leave behind.

#include "vlmap/invoices/update_ap_sub_invoice.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "../checkrun/check_printing.h"
#include "invoice_fixture.h"
#include "vlmap/batches/entry_values.h"
#include "vlmap/invoices/invoice_payment_rows_check.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace invoicetest {
namespace {

const auto dec = rt::Decimal::fromText;
constexpr const char* kAdding = "Adding a Subcontract Invoice";
constexpr const char* kChanging = "Changing a Subcontract Invoice";

// Job 1001 with the subcontract 01020S of vendor 45 (100,000.00, 40,000.00
// billed, 10 % retention) and 02030S without a subcontractor; batch 1;
// COSTCODELEN 5, JOBIDLEN 4.
class SubInvoiceForm : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&API, &APIPB, &APDPB, &APIP, &APDP, &APLW}));
        COSTCODELEN = uint8_t(5);
        JOBIDLEN = uint8_t(4);
        for (auto [account, description, type] : {std::tuple{"1000", "Checking", "C"},
                                                  std::tuple{"2100", "Subcontracts Payable", "L"}})
            add(GLM, [&] {
                GLM.Account = account;
                GLM.Description = description;
                GLM.AccountType = type;
            });
        setCompany([] {
            SYS.SPAccount = "2100";
            SYS.CheckingAccount = "1000";
        });
        books::job({.id = "1001", .name = "Main Street", .more = [](JCHEADERRecord& j) { j.Active = 1; }});
        addContract("01020", 45, [] {});
        addContract("02030", 0, [] { JCC.UnitPrice = dec("25.00"); });
        books::vendor({.id = 45, .name = "Hill Framing"});
        books::vendor({.id = 46, .name = "Lake Drywall"});
        add(APB, [] {
            APB.BatchID = 1;
            APB.Description = "Weekly";
        });
        add(USR, [] {
            USR.USERID = "TST";
            USR.PrintChecks = 1;
        });
        add(CTRL, [] {});
        vlmap::RememberedInvoiceDate = rt::Date(0);
        vlmap::RememberedPrePaid = uint8_t(0);
        vlmap::LastSubJobID = rt::Text<10>();
        suite::clearCallLog();
    }
    void TearDown() override {
        EXPECT_THAT(vlmap::BatchPaymentProblems(), ::testing::IsEmpty());
        COSTCODELEN = uint8_t(0);
        JOBIDLEN = uint8_t(0);
        InvoiceTest::TearDown();
    }

    static void addContract(const char* code, uint32_t vendor, const std::function<void()>& more) {
        add(JCC, [&] {
            JCC.JobID = "1001";
            JCC.CostCode = code;
            JCC.CostType = "S";
            JCC.EntryMask = std::string(code) + "S";
            JCC.Description = "Framing";
            JCC.CurrentBudget = dec("100000.00");
            JCC.OriginalContract = dec("100000.00");
            JCC.CostToDate = dec("40000.00");
            JCC.RetentionRate = dec("10");
            JCC.VendorNo = vendor;
            more();
        });
    }

    // Runs the form on a new invoice of batch 1, or with the request on
    // invoice `id`.
    void run(int request = cl::InsertRecord, uint32_t id = 0) {
        ASSERT_EQ(APB.OPEN(), 0);
        APB.BatchID = 1;
        ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
        APB.CLOSE();
        APIB.CLEAR();
        if (id != 0) {
            ASSERT_EQ(APIB.OPEN(), 0);
            APIB.InvoiceID = id;
            ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
            APIB.CLOSE();
        }
        GLOBALREQUEST = uint8_t(request);
        UpdateAPSubInvoice();
    }

    // A stored invoice of 10,000.00 on 01020S from vendor 45, as `edit`
    // changes it; `batch` and `company` change batch 1 and the company.
    static uint32_t addInvoice(const std::function<void()>& edit = {}) {
        static uint32_t next = 100;
        const uint32_t id = ++next;
        add(APIB, [&] {
            APIB.InvoiceID = id;
            APIB.BatchNo = "1";
            APIB.Type = "S";
            APIB.PayStatusFlag = "O";
            APIB.JobID = "1001";
            APIB.CostCode = "01020S";
            APIB.VendorID = 45;
            APIB.InvoiceNo = "S-1";
            APIB.SPAccount = "2100";
            APIB.InvoiceDate = rt::DATE(3, 2, 2026);
            APIB.ApprovedAmount = dec("10000.00");
            APIB.BackChargeAccountType = "None";
            if (edit) edit();
        });
        return id;
    }

    static std::vector<APINVBRecord> invoices() {
        std::vector<APINVBRecord> rows;
        EXPECT_EQ(APIB.OPEN(), 0);
        APIB.SET();
        while (APIB.NEXT() == 0) rows.push_back(APIB.record());
        APIB.CLOSE();
        return rows;
    }

    static std::vector<APINVPMBRecord> payments() {
        std::vector<APINVPMBRecord> rows;
        EXPECT_EQ(APIPB.OPEN(), 0);
        APIPB.SET();
        while (APIPB.NEXT() == 0) rows.push_back(APIPB.record());
        APIPB.CLOSE();
        return rows;
    }

    static void empty(std::initializer_list<rt::FileBase*> files) {
        for (rt::FileBase* file : files) {
            ASSERT_EQ(file->OPEN(), 0);
            ASSERT_EQ(file->EMPTY(), 0);
            file->CLOSE();
        }
    }

    static void editRecord(rt::FileBase& file, const std::function<void()>& edit) {
        ASSERT_EQ(file.OPEN(), 0);
        file.SET();
        ASSERT_EQ(file.NEXT(), 0);
        edit();
        ASSERT_EQ(file.PUT(), 0);
        file.CLOSE();
    }
};

TEST_F(SubInvoiceForm, ANewInvoiceIsBilledOnItsSubcontract) {
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "01020")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:CostCode"), "01020S");
            EXPECT_EQ(text(w, "?APIB:VendorID"), "45");
            EXPECT_EQ(text(w, "?LocalVendorName"), "Hill Framing");
            EXPECT_EQ(text(w, "?TempJobName"), "Main Street");
            EXPECT_EQ(text(w, "?TempCostCodeDesc"), "Framing");
            EXPECT_EQ(text(w, "?PriorBillingAmount"), "40,000.00");
            EXPECT_EQ(text(w, "?APIB:SPAccount"), "2100");
        })
        .type("?ThisInvoiceAmount", "10000")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?BilledToDate"), "50,000.00");
            EXPECT_EQ(text(w, "?APIB:Retention"), "1,000.00");
            EXPECT_EQ(text(w, "?NetAmount"), "9,000.00");
        })
        .type("?APIB:InvoiceNo", "S-100")
        .press("?OK");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Type, "S");
    EXPECT_EQ(saved[0].JobID, "1001");
    EXPECT_EQ(saved[0].CostCode, "01020S");
    EXPECT_EQ(saved[0].VendorID, 45u);
    EXPECT_EQ(saved[0].ApprovedAmount.value(), dec("10000.00"));
    EXPECT_EQ(saved[0].Retention.value(), dec("1000.00"));
    EXPECT_EQ(saved[0].NonDiscountable.value(), dec("1000.00"));
    EXPECT_EQ(saved[0].BatchNo, "1");
    EXPECT_THAT(payments(), ::testing::IsEmpty());
}

// The calendars, from a date's button or F2 in it: the date chosen is the
// field's; a calendar cancelled leaves it.
TEST_F(SubInvoiceForm, TheCalendarsSetTheirDates) {
    user.window(kAdding)
        .press("?InvoiceDateCalendar")
        .answerDate(rt::DATE(3, 12, 2026))
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:InvoiceDate"), "3/12/26"); })
        .key("?APIB:DueDate", rt::keys::F2)
        .answerDate(rt::DATE(4, 15, 2026))
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:DueDate"), "4/15/26"); })
        .press("?InvoiceDateCalendar")
        .cancelDate()
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:InvoiceDate"), "3/12/26"); })
        .press("?Cancel");
    run();
    EXPECT_TRUE(invoices().empty());
}

// A job typed by the start of its name takes the one job of that name; a
// short job number is filled with zeros to the company's length.
TEST_F(SubInvoiceForm, TheJobTypedByNameOrShort) {
    books::job({.id = "1000", .name = "Harbor Pier", .more = [](JCHEADERRecord& j) { j.Active = 1; }});
    user.window(kAdding)
        .type("?APIB:JobID", "main")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:JobID"), "1001");
            EXPECT_EQ(text(w, "?TempJobName"), "Main Street");
        })
        .type("?APIB:JobID", "1")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:JobID"), "1000");
            EXPECT_EQ(text(w, "?TempJobName"), "Harbor Pier");
        })
        .press("?Cancel");
    run();
}

// The keys every window has: F7 offers corrections of the description's
// misspelled word, and the calculator's key works out this invoice's amount,
// which the grid then takes as if typed.
TEST_F(SubInvoiceForm, TheSpellingAndCalculatorKeys) {
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "01020")
        .type("?APIB:Description", "Framing recieved")
        .key(rt::keys::F7)
        .answerPopup("received")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:Description"), "Framing received"); })
        .type("?ThisInvoiceAmount", "2500")
        .key(123)
        .window("Calculator")
        .type("?Expression", "2500*4")
        .press("?OK")
        .window(kAdding)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?ThisInvoiceAmount"), "10,000.00");
            EXPECT_EQ(text(w, "?BilledToDate"), "50,000.00");
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(GCALCReturnField, "10000");
}

// A subcontract without a subcontractor takes the vendor typed; another
// vendor of a subcontract is asked about, "No" keeps the subcontract's.
TEST_F(SubInvoiceForm, TheSubcontractAndItsVendor) {
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "02030")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:VendorID"), "");
            EXPECT_EQ(w.focus(), w.number("?APIB:VendorID"));
        })
        .type("?APIB:VendorID", "46")
        .type("?APIB:CostCode", "01020S")
        .type("?APIB:VendorID", "46")
        .answer(1, "previously been assigned")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:VendorID"), "45"); })
        .press("?Cancel");
    run();
    ASSERT_EQ(JCC.OPEN(), 0);
    JCC.SET();
    std::vector<uint32_t> vendors;
    while (JCC.NEXT() == 0) vendors.push_back(JCC.VendorNo);
    JCC.CLOSE();
    EXPECT_THAT(vendors, ::testing::UnorderedElementsAre(45u, 46u));
    EXPECT_THAT(invoices(), ::testing::IsEmpty());
}

// The vendor the subcontract brings has its row in the shared vendor-name
// list under the name stored now, though the list was filled before.
TEST_F(SubInvoiceForm, TheContractsVendorHasItsStoredNameInTheVendorNameList) {
    ASSERT_TRUE(vlmap::VendorNameList.Fill({1, 1}));
    ASSERT_EQ(APV.OPEN(), 0);
    APV.VendorID = 45;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.VendorName = "Abbot Framing";
    ASSERT_EQ(APV.PUT(), 0);
    APV.CLOSE();
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "01020S")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:VendorID"), "45"); })
        .press("?Cancel");
    run();
    std::vector<std::string> names;
    for (const vlmap::VendorNameRow& r : vlmap::VendorNameList.rows())
        if (r.VQVENDORID == 45) names.push_back(rt::CLIP(r.VQVENDORNAME.str()));
    EXPECT_EQ(names, std::vector<std::string>{"Abbot Framing"});
}

// Expired insurance with surcharges of 2 and 1.5, both accepted, make a
// rate of 3.5: 35.00 on 1,000.00. Insurance expiring in 30 days is told of.
TEST_F(SubInvoiceForm, InsuranceWarningsAndTheSurcharge) {
    editRecord(APV, [] {
        APV.WCompFile = 1;
        APV.WCompExpire = rt::TODAY() - 1;
        APV.WCompSurcharge = dec("2");
        APV.LiabFile = 1;
        APV.LiabExpire = rt::TODAY() + 30;
        APV.ExLiabFile = 1;
        APV.ExLiabExpire = rt::TODAY() + 31;
        APV.AutoFile = 1;
        APV.AutoExpire = rt::TODAY();
        APV.WarnAdvance = 1;
    });
    add(EXP, [] {
        EXP.ExpireID = 1;
        EXP.VendorID = 45;
        EXP.Document = "Umbrella";
        EXP.Certificate = 1;
        EXP.ExpireDate = rt::TODAY() - 10;
        EXP.Surcharge = dec("1.5");
    });
    add(EXP, [] {  // expired without a surcharge: told only to a vendor that wants warnings
        EXP.ExpireID = 2;
        EXP.VendorID = 45;
        EXP.Document = "Bond";
        EXP.Certificate = 1;
        EXP.ExpireDate = rt::TODAY() - 5;
    });
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "01020")
        .answer(1, "general liability insurance will expire")
        .answer(2, "workers comp insurance expired")
        .answer(2, "Umbrella expired")
        .type("?ThisInvoiceAmount", "1000")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?InsBackChargeRate"), "3.50");
            EXPECT_EQ(text(w, "?APIB:WCSurchargeAmount"), "35.00");
            EXPECT_EQ(text(w, "?BackCharges"), "35.00");
        })
        .press("?Cancel");
    run();
    ASSERT_EQ(user.messages().size(), 3u);
    EXPECT_THAT(user.messages()[1].text, ::testing::StartsWith("Vendor 45 - Hill Framing|This subcontractor's workers "
                                                               "comp insurance expired "));
    EXPECT_THAT(user.messages()[1].text, ::testing::EndsWith(".||Apply Insurance Surcharge rate of 2% to this invoice?"));
    EXPECT_THAT(user.messages()[2].text, ::testing::EndsWith("!|||Apply surcharge rate of 1.5% to this invoice?"));
}

// OK on a changed invoice: each check in its order with the answer given;
// a refusal keeps the form open and writes nothing.
TEST_F(SubInvoiceForm, TheChecksOfOkInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void()> edit;  // the invoice row, batch 1 and the company before the form opens
        std::vector<std::pair<int, const char*>> answers;
        bool saved;
    };
    const auto company = [](const std::function<void()>& edit) {
        ASSERT_EQ(SYS.OPEN(), 0);
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        edit();
        ASSERT_EQ(SYS.PUT(), 0);
        SYS.CLOSE();
    };
    const Case cases[] = {
        {"no job", [] { APIB.JobID = ""; }, {}, false},
        {"job not on file", [] { APIB.JobID = "9999"; }, {{1, "Invalid Job ID"}}, false},
        {"no number: enter one", [&] {
             APIB.InvoiceNo = "";
             company([] { SYS.WarnMissingInvoiceNo = 1; });
         }, {{1, "Missing Invoice Number"}}, false},
        {"no number: saved without", [&] {
             APIB.InvoiceNo = "";
             company([] { SYS.WarnMissingInvoiceNo = 1; });
         }, {{2, "Missing Invoice Number"}}, true},
        {"no cost code", [] { APIB.CostCode = ""; }, {}, false},
        {"cost code not budgeted", [] { APIB.CostCode = "09090S"; }, {{1, "Invalid Cost Code"}}, false},
        {"no amount", [] { APIB.ApprovedAmount = dec("0"); }, {}, false},
        {"only a backcharge", [] {
             APIB.ApprovedAmount = dec("0");
             APIB.BackCharged = dec("50.00");
         }, {}, true},
        {"printed check told", [] {
             APIB.PrePaid = 1;
             APIB.CheckNo = "501";
             APIB.CheckingAccount = "1000";
             APIB.CheckPrintCount = 1;
         }, {{1, "Remember to Post This Invoice!"}}, true},
        {"prepaid refused", [&] {
             APIB.PrePaid = 1;
             APIB.CheckNo = "502";
             APIB.CheckingAccount = "1000";
             editRecord(APB, [] { APB.WarnPrepaid = 1; });
         }, {{1, "Confirm Saving of Prepaid Invoice"}}, false},
        {"at the maximum, cancelled", [&] { company([] { SYS.MaxInvoiceAmount = dec("10000.00"); }); },
         {{1, "Amount Exceeds Maximum"}}, false},
        {"at the maximum, continued", [&] { company([] { SYS.MaxInvoiceAmount = dec("10000.00"); }); },
         {{2, "Amount Exceeds Maximum"}}, true},
        {"billed to the contract", [] { APIB.ApprovedAmount = dec("60000.00"); }, {}, true},
        {"a cent over the contract, refused", [] { APIB.ApprovedAmount = dec("60000.01"); },
         {{2, "Confirm OverBilling"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t id = addInvoice(c.edit);
        user.window(kChanging).type("?APIB:Description", "changed").press("?OK");
        for (const auto& [button, title] : c.answers) user.answer(button, title);
        if (!c.saved) user.window(kChanging).press("?Cancel");
        run(cl::ChangeRecord, id);
        EXPECT_EQ(GLOBALRESPONSE, c.saved ? cl::RequestCompleted : cl::RequestCancelled);
        ASSERT_EQ(invoices().size(), 1u);
        EXPECT_EQ(invoices()[0].Description, c.saved ? "changed" : "");
        empty({&APIB, &APIPB});
        company([] {
            SYS.WarnMissingInvoiceNo = 0;
            SYS.MaxInvoiceAmount = dec("0");
        });
        editRecord(APB, [] { APB.WarnPrepaid = 0; });
    }
}

// A prepaid invoice gets one payment row paying the approved amount less
// retention and discount; without retention it is paid in full.
TEST_F(SubInvoiceForm, APrepaidInvoicesPaymentRow) {
    struct Case {
        const char *retention, *paid, *status;
    };
    for (const Case c : {Case{"100.00", "880.00", "O"}, Case{"0", "980.00", "P"}}) {
        SCOPED_TRACE(c.paid);
        const uint32_t id = addInvoice([&] {
            APIB.ApprovedAmount = dec("1000.00");
            APIB.Retention = dec(c.retention);
            APIB.NonDiscountable = dec(c.retention);
            APIB.Discount = dec("20.00");
            APIB.PrePaid = 1;
            APIB.CheckNo = "7001";
            APIB.CheckingAccount = "1000";
            APIB.PaidDate = rt::DATE(3, 3, 2026);
            APIB.DueDate = rt::DATE(4, 2, 2026);
        });
        user.window(kChanging).press("?OK");
        run(cl::ChangeRecord, id);
        const APINVBRecord saved = invoices().at(0);
        EXPECT_EQ(saved.Payments.value(), dec(c.paid));
        EXPECT_EQ(saved.DiscountToBePosted.value(), dec("20.00"));
        EXPECT_EQ(saved.PayStatusFlag, c.status);
        EXPECT_EQ(saved.DueDate, 0);
        const std::vector<APINVPMBRecord> rows = payments();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].AmountPaid.value(), dec(c.paid));
        EXPECT_EQ(rows[0].Discount.value(), dec("20.00"));
        EXPECT_EQ(rows[0].CheckNumber, "7001");
        EXPECT_EQ(rows[0].JobID, "1001");
        empty({&APIB, &APIPB});
    }
}

// An invoice that cannot be written (another user deleted it) keeps its
// payment rows as they were: neither a new row nor the old one gone.
TEST_F(SubInvoiceForm, AFailedSaveLeavesThePaymentRowsAsTheyWere) {
    const uint32_t id = addInvoice([] {
        APIB.PrePaid = 1;
        APIB.CheckNo = "7002";
        APIB.CheckingAccount = "1000";
    });
    user.window(kChanging)
        .inspect([id](rt::Window&) {
            APIB1.InvoiceID = id;  // the form holds the alias open
            ASSERT_EQ(APIB1.GET(APIB1.key("KEYINVOICEID")), 0);
            ASSERT_EQ(APIB1.DELETE(), 0);
        })
        .press("?OK")
        .answer(1)
        .window(kChanging)
        .press("?Cancel");
    run(cl::ChangeRecord, id);
    EXPECT_THAT(payments(), ::testing::IsEmpty());
    EXPECT_THAT(invoices(), ::testing::IsEmpty());
}

// Accepting a cost code again reads the other unposted invoices without
// writing the form's own: Cancel leaves the stored invoice as it was.
TEST_F(SubInvoiceForm, CancelAfterACostCodeKeepsTheStoredInvoice) {
    const uint32_t other = addInvoice([] { APIB.ApprovedAmount = dec("2500.00"); });
    const uint32_t id = addInvoice([] { APIB.Description = "as stored"; });
    (void)other;
    user.window(kChanging)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?PriorBillingAmount"), "42,500.00"); })
        .type("?APIB:Description", "typed")
        .type("?APIB:CostCode", "01020S")
        .press("?Cancel");
    run(cl::ChangeRecord, id);
    for (const APINVBRecord& invoice : invoices())
        if (invoice.InvoiceID == id) { EXPECT_EQ(invoice.Description, "as stored"); }
}

// The instant check: "Print Check?" the first time, "Re-Print Check?"
// with how often after; the alignment sample and Cancel count nothing;
// each copy is one printing. A check printed on a new invoice keeps it.
TEST_F(SubInvoiceForm, InstantChecks) {
    ASSERT_NO_FATAL_FAILURE(checkruntest::prepareCheckPrinting());
    checkruntest::CheckPrintBuilder builder;
    const auto printing = [this](int copies, const char* confirm) {
        user.window(kAdding)
            .press("?PrintCheck")
            .answer(2, confirm)
            .answer(copies, "Indicate Number of Copies")
            .window("SwapPaperWindowAP")
            .press("?Continue");
        for (int copy = 1; copy <= copies; ++copy) checkruntest::printedPass(user);
        user.window("SwapPaperWindowAP").press("?Continue").answer(2, "Remember Check Number?");
    };
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "01020")
        .type("?ThisInvoiceAmount", "1000")
        .press("?PayHandCheck")
        .type("?APIB:CheckNo", "1234")
        .press("?PrintCheck")
        .answer(1, "Print Check?")
        .press("?PrintCheck")
        .answer(2, "Print Check?")
        .answer(5, "Indicate Number of Copies")
        .press("?PrintCheck")
        .answer(2, "Print Check?")
        .answer(4, "Indicate Number of Copies")
        .window("SwapPaperWindow")
        .press("?CONTINUE");
    checkruntest::printedPass(user);
    user.window("SwapPaperWindow").press("?CONTINUE");
    printing(1, "Print Check?");
    printing(2, "generated once");
    printing(3, "generated twice");
    user.window(kAdding).press("?PrintCheck").answer(1, "generated 3 times").window(kAdding).close();
    run();
    int printed = 0, samples = 0;
    for (const suite::Call& call : suite::callLog())
        if (call.procedure == "PrintAPChecks") (call.input("DECIMALVARIABLE") == "1" ? samples : printed) += 1;
    EXPECT_EQ(printed, 6);
    EXPECT_EQ(samples, 1);
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].CheckPrintCount, 3);
    EXPECT_EQ(saved[0].CheckNo, "1234");
    EXPECT_EQ(postLogTexts().size(), 3u);
    EXPECT_EQ(payments().size(), 1u);
}

// A stored backcharge to a job shows split at the job's length, the
// account hidden; in the wizard a refused OK goes back to the step to mend.
TEST_F(SubInvoiceForm, AStoredJobBackchargeAndTheWizardsSteps) {
    const uint32_t id = addInvoice([] {
        APIB.BackChargeAccountType = "Job";
        APIB.BackChargeAccount = "100102030S";
        APIB.BackCharged = dec("75.00");
        APIB.JobID = "9999";
    });
    user.window(kChanging)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?BackChargeJob"), "1001");
            EXPECT_EQ(text(w, "?BackChargeCostCode"), "02030S");
            EXPECT_TRUE(w.control("?BackChargeAccount").hidden);
            EXPECT_FALSE(w.control("?BackChargeJob").hidden);
        })
        .press("?EntryWizard")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?OK").text, "&Finish");
            EXPECT_TRUE(w.control("?OK").disabled);
            EXPECT_FALSE(w.control("?RequiredMark:4").hidden);
        })
        .press("?Next")
        .press("?Next")
        .press("?Next")
        .press("?OK")
        .answer(1, "Invalid Job ID")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?VendorGroup").disabled);
            EXPECT_TRUE(w.control("?TotalsGroup").disabled);
            EXPECT_EQ(w.focus(), w.number("?APIB:JobID"));
        })
        .press("?EntryWizard")
        .press("?Cancel");
    run(cl::ChangeRecord, id);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
}

// A backcharge books to the account its entries name: OK refuses a
// "G/L Account" backcharge without its account, a "Job" backcharge without
// its job or with a cost code that ends in no cost type (which names the
// job's cost account), tells what the entry takes and goes to it on the
// Backcharges tab. Filled
// in, each invoice saves, and the batch posts with no line on the
// missing-accounts account.
TEST_F(SubInvoiceForm, ABackchargeIsNotSavedWithoutItsAccount) {
    readyToPost();
    add(GLM, [] { GLM.Account = "6000"; });
    struct Case {
        const char* number;
        const char* type;
        const char* stored;  // APIB:BackChargeAccount
        const char* refused;
        const char* told;
        std::vector<std::pair<const char*, const char*>> typed;
    };
    const Case cases[] = {
        {"S-GL", "G/L Account", "", "?BackChargeAccount",
         "The backcharge's Account is needed before this can be saved.|This field takes a general ledger account "
         "number.",
         {{"?BackChargeAccount", "6000"}}},
        {"S-NOJOB", "Job", "", "?BackChargeJob",
         "The backcharge's Job is needed before this can be saved.|This field takes a job ID.",
         {{"?BackChargeJob", "1001"}, {"?BackChargeCostCode", "02030S"}}},
        {"S-NOTYPE", "Job", "1001020304", "?BackChargeCostCode",
         "The backcharge's Cost Code is needed before this can be saved.|This field takes a cost code of the job, "
         "ending in its cost type.",
         {{"?BackChargeCostCode", "02030S"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const uint32_t id = addInvoice([&] {
            APIB.InvoiceNo = c.number;
            APIB.BackChargeAccountType = c.type;
            APIB.BackChargeAccount = c.stored;
            APIB.BackCharged = dec("50.00");
        });
        const std::string refused = c.refused;
        user.window(kChanging).press("?OK").answer(1, c.told).inspect([refused](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number(refused));
            EXPECT_TRUE(w.control(refused).visible());
        });
        for (const auto& [use, text] : c.typed) user.type(use, text);
        user.press("?OK");
        run(cl::ChangeRecord, id);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    }
    std::vector<std::string> saved;
    for (const APINVBRecord& invoice : invoices())
        saved.push_back(invoice.InvoiceNo.str() + " " + invoice.BackChargeAccount.str());
    EXPECT_EQ(saved, (std::vector<std::string>{"S-GL 6000", "S-NOJOB 100102030S", "S-NOTYPE 100102030S"}));
    ASSERT_EQ(postBatch1(), suite::PostingDone);
    EXPECT_EQ(audit(), "");
}

// A figure an entry of the billing, backcharge or discount tabs does not
// read is told with what the entry takes, and OK stops on it, the text kept:
// the invoice is saved only once the entry holds a figure it takes, and
// then with that figure.
TEST_F(SubInvoiceForm, AFigureAnEntryDoesNotTakeIsToldAndNeverSavedAsAnother) {
    struct Case {
        const char* tab;
        const char* use;
        const char* then;
        rt::Decimal (*saved)(const APINVBRecord&);
    };
    const Case cases[] = {
        {"&Billing Info", "?ThisInvoiceAmount", "9000.00", [](const APINVBRecord& i) { return i.ApprovedAmount.value(); }},
        {"&Billing Info", "?APIB:Quantity", "12.00", [](const APINVBRecord& i) { return i.Quantity.value(); }},
        {"&Billing Info", "?APIB:Retention", "100.00", [](const APINVBRecord& i) { return i.Retention.value(); }},
        {"B&ackcharges", "?APIB:WCSurchargeAmount", "25.00",
         [](const APINVBRecord& i) { return i.WCSurchargeAmount.value(); }},
        {"&Discount", "?APIB:Discount", "30.00", [](const APINVBRecord& i) { return i.Discount.value(); }},
    };
    for (const Case& c : cases)
        for (const char* typed : {"12a", "12345678901234567890"}) {
            SCOPED_TRACE(std::string(c.use) + " " + typed);
            const uint32_t id = addInvoice();
            const std::string told = "'" + std::string(typed) + "' cannot be taken here.|This field takes a number";
            user.window(kChanging)
                .choose("?Sheet", c.tab)
                .type(c.use, typed)
                .answer(1, told)
                .press("?OK")
                .answer(1, told)
                .inspect([&](rt::Window& w) {
                    EXPECT_EQ(w.focus(), w.number(c.use));
                    EXPECT_EQ(text(w, c.use), typed);
                })
                .type(c.use, c.then)
                .press("?OK");
            run(cl::ChangeRecord, id);
            EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
            const std::vector<APINVBRecord> stored = invoices();
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(c.saved(stored[0]), dec(c.then));
            empty({&APIB});
        }
}

// A file dropped on the Billing tab is not taken; on the Attachments tab it
// is. A new invoice cancelled then leaves neither row nor stored copy; a
// check printed on it would have kept it (InstantChecks).
TEST_F(SubInvoiceForm, AttachmentsOfACancelledNewInvoiceGo) {
    const std::string scan = dir.file("lien release.pdf");
    std::ofstream(scan, std::ios::binary) << "%PDF-1.4";
    user.window(kAdding)
        .dropFiles("", {scan})
        .choose("?Sheet", "&Attachments")
        .dropFiles("", {scan})
        .answer(1, "Attach?")
        .inspect([](rt::Window& w) {
            ASSERT_EQ(w.control("?ImageList").list().rowCount(), 1);
            EXPECT_EQ(rt::CLIP(w.control("?ImageList").list().cell(1, 2)), "PDF");
            EXPECT_EQ(w.control("?AttachmentsTab").font.style, rt::WindowFont::kBold);
        })
        .press("?Cancel");
    run();
    ASSERT_EQ(IMG.OPEN(), 0);
    EXPECT_EQ(IMG.RECORDS(), 0);
    IMG.CLOSE();
}

// Amounts typed on six- and seven-digit grosses are saved as typed, and a
// stored invoice reopened keeps its cents when a figure is accepted.
TEST_F(SubInvoiceForm, AmountsStayAsTyped) {
    struct Case {
        const char *gross, *surcharge, *discount, *approved;
    };
    for (const Case c : {Case{"100000.00", "3333.33", "1234.56", "96666.67"},
                         Case{"1234567.89", "33333.37", "7654.33", "1201234.52"}}) {
        SCOPED_TRACE(c.gross);
        user.window(kAdding)
            .type("?APIB:JobID", "1001")
            .type("?APIB:CostCode", "01020")
            .type("?ThisInvoiceAmount", c.gross)
            .type("?APIB:Retention", "0")
            .choose("?Sheet", "B&ackcharges")
            .type("?APIB:WCSurchargeAmount", c.surcharge)
            .choose("?Sheet", "&Discount")
            .type("?APIB:Discount", c.discount)
            .choose("?Sheet", "&Billing Info")
            .type("?APIB:Retention", "0")
            .type("?APIB:InvoiceNo", "S-7")
            .press("?OK")
            .answer(1, "Confirm OverBilling");
        run();
        ASSERT_EQ(invoices().size(), 1u);
        const uint32_t id = invoices()[0].InvoiceID;
        for (int opening = 0; opening < 2; ++opening) {
            const APINVBRecord saved = invoices()[0];
            EXPECT_EQ(saved.WCSurchargeAmount.value(), dec(c.surcharge));
            EXPECT_EQ(saved.Discount.value(), dec(c.discount));
            EXPECT_EQ(saved.ApprovedAmount.value(), dec(c.approved));
            if (opening == 1) break;
            user.window(kChanging).type("?APIB:Retention", "0").press("?OK").answer(1, "Confirm OverBilling");
            run(cl::ChangeRecord, id);
        }
        empty({&APIB});
    }
}

// The form's own texts: the job questions, the duplicate invoice number
// (Yes changes it, No and View go on to the batches) and the duplicate
// check number.
TEST_F(SubInvoiceForm, ItsOwnTexts) {
    books::job({.id = "2002", .more = [](JCHEADERRecord& j) { j.Closed = 1; }});
    books::job({.id = "3003"});
    addPostedDuplicates(45);
    addInvoice([] { APIB.InvoiceNo = "DUP"; });
    user.window(kAdding).type("?APIB:JobID", "2002").answer(1, "Job is Closed");
    lastMessageSays("Job is Closed", "Job 2002 is closed to new transactions, please select a different Job ID.");
    user.inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:JobID"), ""); })
        .type("?APIB:JobID", "3003")
        .answer(2, "Assign to Inactive Job?");
    lastMessageSays("Assign to Inactive Job?",
                    "Job 3003 has been marked 'Inactive', are you sure you want to assign this invoice to this job");
    user.type("?APIB:JobID", "1001").type("?APIB:CostCode", "01020");
    changeDuplicateNumber(45, [](rt::Window& w) { EXPECT_NE(w.focus(), w.number("?APIB:InvoiceNo")); });
    user.press("?PayHandCheck").type("?APIB:CheckNo", "901").answer(2, "Duplicate Check Number Warning");
    lastMessageSays("Duplicate Check Number Warning",
                    "Check number 901 has already been posted.  Are you sure you want to use this check number?");
    user.choose("?Sheet", "B&ackcharges")
        .choose("?APIB:BackChargeAccountType", "Job")
        .type("?BackChargeJob", "3003")
        .answer(1, "Assign to Inactive Job?");
    lastMessageSays("Assign to Inactive Job?",
                    "Job 3003 has been marked 'Inactive', are you sure you want to assign this backcharge to this job");
    user.press("?Cancel");
    run();
    int viewed = 0;
    for (const suite::Call& call : suite::callLog()) viewed += call.procedure == "OVVIEWAPINV";
    EXPECT_EQ(viewed, 1);
}

// The instant check asks in the form's own words, and its posting-log line
// names amount, payee, check, date and account in them.
TEST_F(SubInvoiceForm, TheInstantChecksOwnTexts) {
    ASSERT_NO_FATAL_FAILURE(checkruntest::prepareCheckPrinting());
    checkruntest::CheckPrintBuilder builder;
    setCompany([] { SYS.WarnMissingInvoiceNo = 1; });
    user.window(kAdding)
        .type("?APIB:JobID", "1001")
        .type("?APIB:CostCode", "01020")
        .press("?PayHandCheck")
        .type("?APIB:CheckNo", "1234")
        .press("?PrintCheck")
        .answer(2, "Missing Invoice Number")
        .answer(1, "No Amount Entered")
        .type("?ThisInvoiceAmount", "1000")
        .press("?PrintCheck")
        .answer(2, "Missing Invoice Number")
        .answer(2, "Print Check?")
        .answer(1, "Indicate Number of Copies")
        .window("SwapPaperWindowAP")
        .press("?Continue");
    checkruntest::printedPass(user);
    user.window("SwapPaperWindowAP")
        .press("?Continue")
        .answer(2, "Remember Check Number?")
        .window(kAdding)
        .press("?PrintCheck")
        .answer(2, "Missing Invoice Number")
        .answer(1, "Re-Print Check?")
        .window(kAdding)
        .close();
    run();
    std::map<std::string, std::string> said;
    for (const rt::MessageBox& box : user.messages()) said[box.title] = box.text;
    EXPECT_EQ(said["Missing Invoice Number"], "No invoice number has been entered.|Do you wish to enter one?");
    EXPECT_EQ(said["No Amount Entered"],
              "This invoice has a total invoice amount of zero.  |A check cannot printed for zero dollars");
    EXPECT_EQ(said["Print Check?"],
              "This will print a check in the amount shown at the |bottom of the screen.  Before printing the "
              "check,|make sure all information on the screen is correct.||Are you sure you wish to print the "
              "check now?");
    EXPECT_EQ(said["Remember Check Number?"],
              "Do you want the system to remember that 1235|is the next available Accounts Payable check number?");
    EXPECT_EQ(said["Re-Print Check?"],
              "This check has already been generated once.  |If you choose to reprint this check, be sure to|void "
              "the existing check.  Are you sure you wish |to reprint the check?");
    const std::string today = rt::FORMAT(static_cast<long long>(rt::TODAY()), "@d1");
    EXPECT_EQ(postLogTexts(), std::vector<std::string>{"InstantCheck(AP)  Amount: $1,000.00  Payee: (45)Hill Framing"
                                                       "  Check No: 1234  Check Date: " + today +
                                                       "  GL Account: 1000"});
}

}  // namespace
}  // namespace invoicetest
