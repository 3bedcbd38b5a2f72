// The check-print builder over one small company: the rows of each mode,
// copies per check and as sets, long check numbers, the not-approved spread,
// the overflow into the continuation list, the amount in words in each
// language, the bank block, the history copy, and a stub that does not add
// up stopping the build.

#include "vlmap/checkrun/print_procedures.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/decimal.h"
#include "runtime/ini.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/french_words.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/amount_in_words.h"
#include "check_run_fixture.h"

namespace checkruntest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a small set of books in the data files, runs the check-print builder on it in one of four
// modes, and compares the rows it writes with expected text. The fixture's helpers each add or
// replace a record, and a payment joins its check through a shared mark: the payment's Posted
// equals the pay row's PAYAPIPID. build() hands the mode and filter over in globals, and printed()
// reads the print file back. Most of the builder's other input is global too, so a test that
// builds repeatedly resets whatever the last build moved on, chiefly FIRSTCHECK and the pay queue.
rt::Decimal dec(const std::string& text) { return rt::Decimal::fromText(text); }

// Amounts are text so that a case states exact cents, and dec() converts them on the way into the
// file. The defaults give a trade invoice of vendor 1 with zero amounts, so a case names just the
// fields that matter to it. An empty number becomes "INV" and the id, so id 301 prints as INV301.
struct PostedInvoice {
    uint32_t id = 0;
    uint32_t vendor = 1;
    std::string type = "T";
    std::string number{};
    rt::Date date = kDay1;
    std::string description{};
    std::string job{};
    std::string costCode{};
    std::string approved = "0";
    std::string pending = "0";
    std::string notApproved = "0";
    std::string retention = "0";
    std::string payments = "0";
    std::string discountToBePosted = "0";
    std::string backCharged = "0";
    std::string surcharge = "0";
    uint8_t lineItems = 0;
};

// The mark decides which check pays this row: rows with equal marks end up on one check. Two rows
// may name the same invoice, as when progress and retention are paid together.
struct Row {
    uint32_t invoice = 0;
    uint32_t mark = 0;
    std::string paid = "0";
    uint8_t payType = 0;
    std::string retention = "0";
    std::string discount = "0";
    std::string job{};
};

// Adds to the base fixture the files and globals the builder reads. The helpers open and close
// their file themselves, so a test can call them in any order as long as it holds no record it
// still needs in the same file's buffer.
class CheckPrint : public CheckRunTest {
protected:
    void SetUp() override {
        CheckRunTest::SetUp();
        // A fatal failure inside a helper leaves just that helper, so the macro is needed to stop
        // SetUp here as well.
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APCH, &JCH, &JCC, &APIB, &APDB, &GLTG, &GLTB}));
        // The language test has a case with no setting at all, which means something only if the
        // settings file starts without the key.
        ASSERT_EQ(rt::getIni("Brintell Velmora", "Check Language", "none", settingsFile()), "none");
        company();
        vlmap::FIRSTCHECK = 1001;
        vlmap::CHECKDATE = kDay1;
        ACCOUNTFIELD = "1010";
        vlmap::PrintPass = "All";
        // These two limits decide what overflows. With 20 invoices a trade stub keeps 15 lines and
        // continues 5, while a subcontract stub, which also carries the summary, keeps 6 and
        // continues 14.
        vlmap::StubLineCount = 15;
        vlmap::SummaryStubLineCount = 6;
        vlmap::CheckSortOrder = 'N';
        vlmap::SEPARATECHECKSBYSUB = 1;
        vlmap::INCLUDEJOBINFO = 1;
        vlmap::StubQueue.free();
        // Cleared after the setup so that the search of the log for bank digits covers the calls
        // the test itself causes.
        suite::clearCallLog();
    }

    static std::string settingsFile() { return rt::CLIP(INIPATH().str()) + "\\VYSetup.ini"; }

    // Keeps a single company record: it is added when the file is empty and otherwise updated in
    // place. A later call therefore changes the print settings and leaves the name and address
    // alone. Arguments left out go back to their defaults, so company(2, 0) also sets the currency
    // format to 0.
    static void company(uint8_t copies = 1, uint8_t asSets = 0, uint8_t currency = 0) {
        SYS.OPEN();
        SYS.SET();
        if (SYS.NEXT() != 0) {
            SYS.CLEAR();
            SYS.COMPANYNAME = "Velmora Builders";
            SYS.ADDRESS1 = "9 Yard Road";
            SYS.City = "Denver";
            SYS.State = "CO";
            SYS.ZipCode = "80202";
            SYS.PHONE = "303-555-0100";
            SYS.PrintDBANames = 1;
            ASSERT_EQ(SYS.ADD(), 0) << rt::ERROR();
        }
        // Set outside the branch, so a record just added and one found by NEXT both get them. The
        // PUT writes to whichever of the two is current.
        SYS.CheckCopies = copies;
        SYS.CopiesAsSets = asSets;
        SYS.CurrencyFormat = currency;
        ASSERT_EQ(SYS.PUT(), 0) << rt::ERROR();
        SYS.CLOSE();
    }

    // Replaces the bank row of account 1010. The list must hold six entries, in the order name,
    // address 1, address 2, city, state, ZIP, because they are indexed without a length check; a
    // blank line is passed as "".
    static void bank(const std::vector<std::string>& lines) {
        GLBK.OPEN();
        GLBK.CLEAR();
        GLBK.Account = "1010";
        if (GLBK.GET(GLBK.key("KEYACCOUNT")) == 0) GLBK.DELETE();
        // The lookup may have filled the buffer with the old row, so it is cleared before the new
        // one is built, and the account has to be set a second time.
        GLBK.CLEAR();
        GLBK.Account = "1010";
        GLBK.BankName = lines[0];
        GLBK.Address1 = lines[1];
        GLBK.Address2 = lines[2];
        GLBK.City = lines[3];
        GLBK.State = lines[4];
        GLBK.Zip = lines[5];
        GLBK.ABARouting = "071000013";
        GLBK.BankAccount = "55512345";
        ASSERT_EQ(GLBK.ADD(), 0) << rt::ERROR();
        GLBK.CLOSE();
    }

    // The street is made from the id, so vendor 3 lives at "3 Main St" and an expected row shows
    // whose address was printed.
    static void vendor(uint32_t id, const std::string& name, const std::function<void()>& more = [] {}) {
        APV.OPEN();
        APV.CLEAR();
        APV.VendorID = id;
        APV.VendorName = name;
        APV.Address = std::to_string(id) + " Main St";
        APV.City = "Springfield";
        APV.State = "IL";
        APV.Zip = "62701";
        // Runs after the defaults and before the ADD, so the callback can override a default or
        // set further APV fields on the open record.
        more();
        ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
        APV.CLOSE();
    }

    static void invoice(const PostedInvoice& i) {
        API.OPEN();
        API.CLEAR();
        API.InvoiceID = i.id;
        API.VendorID = i.vendor;
        API.Type = i.type;
        // Giving unnamed invoices a number made from their id lets a test work out the expected
        // stub text from the id alone.
        API.InvoiceNo = i.number.empty() ? "INV" + std::to_string(i.id) : i.number;
        API.InvoiceDate = i.date;
        API.Description = i.description;
        API.JobID = i.job;
        API.CostCode = i.costCode;
        API.ApprovedAmount = dec(i.approved);
        API.PendingPayments = dec(i.pending);
        API.NotApproved = dec(i.notApproved);
        API.Retention = dec(i.retention);
        API.Payments = dec(i.payments);
        API.DiscountToBePosted = dec(i.discountToBePosted);
        API.BackCharged = dec(i.backCharged);
        API.WCSurchargeAmount = dec(i.surcharge);
        API.LineItemCheckStub = i.lineItems;
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
        API.CLOSE();
    }

    // Returns the record number so that detail payments can be tied to this row. It checks with
    // EXPECT because the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    static uint32_t payment(const Row& r) {
        APIP.OPEN();
        APIP.CLEAR();
        APIP.InvoiceID = r.invoice;
        APIP.Posted = r.mark;
        APIP.HandCheck = r.payType;
        APIP.AmountPaid = dec(r.paid);
        APIP.RetentionPaid = dec(r.retention);
        APIP.Discount = dec(r.discount);
        APIP.JobID = r.job;
        EXPECT_EQ(APIP.ADD(), 0) << rt::ERROR();
        // Taken after the ADD and before the file closes, while the buffer still holds the row
        // just written.
        const uint32_t id = APIP.RecordID;
        APIP.CLOSE();
        return id;
    }

    static void check(uint32_t vendorID, const std::string& name, int32_t mark, uint8_t eft = 0,
                      uint32_t coPayee = 0, int32_t remitTo = 0) {
        vlmap::PayRow& row = vlmap::PayQueue;
        // The whole row is reset first. Without this, a check number or amount that an earlier
        // build left in the queue's buffer would be added with the new check.
        row = vlmap::PayRow{};
        row.PAYVENDORID = vendorID;
        row.PAYVENDORNAME = name;
        row.PAYAPIPID = mark;
        row.PAYEFT = eft;
        row.PAYCOPAYEE = coPayee;
        row.PAYREMITTO = remitTo;
        vlmap::PayQueue.add();
    }

    // The contract figures feed the subcontract summary: a current budget of 6000 over an original
    // 5000 shows as 1000 of change orders. Invoices name the cost code by its entry mask, 100-S.
    static void job() {
        books::job({.id = "J1", .name = "Main Street"});
        JCC.OPEN();
        JCC.CLEAR();
        JCC.JobID = "J1";
        JCC.CostCode = "100";
        JCC.CostType = "S";
        JCC.EntryMask = "100-S";
        JCC.Description = "Framing";
        JCC.OriginalContract = dec("5000");
        JCC.CurrentBudget = dec("6000");
        ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
        JCC.CLOSE();
    }

    // The small company of the mode table: a trade check for Jane Doe (two
    // invoices, a co-payee), a subcontract check for Beta Builders with its
    // summary, an EFT payment of Gamma Glass, a batch invoice and a GL group.
    void smallCompany() {
        // The blank first address line is deliberate: the street has to move up to the second bank
        // line on the check.
        bank({"First Prairie Bank", "", "400 Bank St", "Omaha", "NE", "68102"});
        job();
        // A semicolon in the name separates last name from first, so this vendor prints as "Jane
        // Doe". The DBA fields put "Doe Plumbing dba" before it on the check's face.
        vendor(1, "Doe; Jane", [] {
            APV.DBA = 1;
            APV.DBAName = "Doe Plumbing";
            APV.CustomerAccount = "AC-77";
            APV.AccountOnCheck = 1;
        });
        vendor(2, "Beta Builders");
        vendor(3, "Gamma Glass");
        vendor(4, "Bank of Example");
        invoice({.id = 101, .number = "A-101", .description = "Pipes", .job = "J1", .approved = "100", .pending = "100"});
        invoice({.id = 102, .number = "A-102", .date = kDay2, .approved = "50", .pending = "50"});
        // The amounts agree with one another: 900 pending and 100 retained make up the approved
        // 1000. The test of a stub that does not add up breaks exactly this balance.
        invoice({.id = 201, .vendor = 2, .type = "S", .number = "B-201", .job = "J1", .costCode = "100-S",
                 .approved = "1000", .pending = "900", .retention = "100"});
        invoice({.id = 301, .vendor = 3, .approved = "70", .pending = "70"});
        // Both payments carry mark 11, so they share Jane Doe's check, which comes to 100 + 50 =
        // 150.
        payment({.invoice = 101, .mark = 11, .paid = "100"});
        payment({.invoice = 102, .mark = 11, .paid = "50"});
        payment({.invoice = 201, .mark = 12, .paid = "900"});
        payment({.invoice = 301, .mark = 13, .paid = "70", .payType = 3});
        check(1, "Doe; Jane", 11, 0, 4);
        // Queued before Beta Builders although its check comes out after Beta's. The expected
        // numbers therefore show the order the builder gives the checks, not the order in which
        // they were added.
        check(3, "Gamma Glass", 13, 3);
        check(2, "Beta Builders", 12);

        // The row that mode 3 prints when the filter is "501". Its check number and date come from
        // the record, not from the run. The amounts give a gross of 400 + 10 = 410 and a net of
        // 410 - 10 - 40 = 360.
        APIB.OPEN();
        APIB.CLEAR();
        APIB.InvoiceID = 501;
        APIB.VendorID = 2;
        APIB.Type = "S";
        APIB.InvoiceNo = "B-501";
        APIB.InvoiceDate = kDay2;
        APIB.CheckNo = "7001";
        APIB.PaidDate = kDay2;
        APIB.JobID = "J1";
        APIB.CostCode = "100-S";
        APIB.ApprovedAmount = dec("400");
        APIB.Retention = dec("40");
        APIB.BackCharged = dec("10");
        // Asks for the invoice's detail lines under its stub line, which is why the two details
        // below are added.
        APIB.LineItemCheckStub = 1;
        ASSERT_EQ(APIB.ADD(), 0) << rt::ERROR();
        APIB.CLOSE();
        APDB.OPEN();
        for (const auto& [type, display] : {std::pair{"Job", "Job: J1 100-S"}, std::pair{"G/L Account", "5000"}}) {
            APDB.CLEAR();
            APDB.InvoiceID = 501;
            APDB.DetailType = type;
            APDB.AccountDisplay = display;
            APDB.TotalAmount = dec("200");
            ASSERT_EQ(APDB.ADD(), 0) << rt::ERROR();
        }
        APDB.CLOSE();

        // The group that mode 2 prints when the filter is "7". Reference2 shows as the number in
        // front of the payee, "(42) City Water".
        GLTG.OPEN();
        GLTG.CLEAR();
        GLTG.GroupID = 7;
        GLTG.CheckDate = kDay2;
        GLTG.CheckNo = "G-55";
        GLTG.PayeeName = "City Water";
        GLTG.Address1 = "1 Reservoir Rd";
        GLTG.Reference2 = 42;
        GLTG.Reference3 = 9;
        GLTG.AccountLine = "Acct 9";
        ASSERT_EQ(GLTG.ADD(), 0) << rt::ERROR();
        GLTG.CLOSE();
        GLTB.OPEN();
        // The check totals 20 + 30 = 50, so the entry that already has check number X stays out.
        // The 30 is dated a day earlier and takes the first stub slot although it is added second.
        for (const auto& [date, number, amount] : {std::tuple{kDay2, "", "20"}, std::tuple{kDay1, "", "30"},
                                                   std::tuple{kDay1, "X", "99"}}) {
            GLTB.CLEAR();
            GLTB.GroupID = 7;
            GLTB.TransDate = date;
            GLTB.CheckNo = number;
            GLTB.Description = "Water";
            GLTB.Amount = dec(amount);
            ASSERT_EQ(GLTB.ADD(), 0) << rt::ERROR();
        }
        GLTB.CLOSE();
    }

    // Runs the builder in `mode` with REPORTFILTER set for it.
    static void build(int mode, const std::string& filter = "") {
        // The builder takes no arguments: the mode travels in DECIMALVARIABLE and the group or
        // invoice number in REPORTFILTER.
        DECIMALVARIABLE = mode;
        REPORTFILTER = filter;
        CreateAPCPrint();
        // The French amount routine takes its amount through this same global, so the builder has
        // to put the mode back before it returns.
        EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(mode));
    }

    // Returns copies in file order, so the rows stay usable after the file is closed and after a
    // later build replaces its content.
    static std::vector<APCPRINTRecord> printed() {
        std::vector<APCPRINTRecord> rows;
        APCP.OPEN();
        APCP.SET();
        while (APCP.NEXT() == 0) rows.push_back(APCP.record());
        APCP.CLOSE();
        return rows;
    }
    static std::vector<std::string> numbers() {
        std::vector<std::string> shown;
        for (const APCPRINTRecord& r : printed()) shown.push_back(r.CheckNumber.str());
        return shown;
    }
    static std::string dateText(rt::Date d) { return rt::FORMAT(d, "@d1"); }
};

// One line per row: number, long number, vendor, stub kind, totals, the
// payee block and the first two stub slots.
std::string face(const APCPRINTRecord& r) {
    // Slot 1 shows its net and slot 2 its gross, so one line checks both columns. For check 1001
    // the totals read 150.00/0.00/0.00/150.00, and the slots end in 100.00 and 50.00.
    return r.CheckNumber.str() + "|" + r.LongCheckNumber.str() + "|" + std::to_string(r.VendorNumber) + "|" +
           r.Type.str() + "|" + r.TotalGross.value().toText(2) + "/" + r.TotalDiscountBackcharge.value().toText(2) +
           "/" + r.TotalRetained.value().toText(2) + "/" + r.TotalNetAmount.value().toText(2) + "|" +
           r.VendorName.str() + "|" + r.VendorPrintName.str() + "|" + r.Address1.str() + "/" + r.Address2.str() +
           "/" + r.Address3.str() + "/" + r.Address4.str() + "|" + r.Invoice1.str() + ":" + r.Description1.str() +
           ":" + r.NetAmount1.value().toText(2) + "|" + r.Invoice2.str() + ":" + r.Description2.str() + ":" +
           r.Gross2.value().toText(2);
}

TEST_F(CheckPrint, EachModeBuildsItsRows) {
    smallCompany();
    // One row of the mode table. The check date is what the global must hold afterwards: modes 0
    // and 1 leave the run's date, while modes 2 and 3 replace it with the date of the record they
    // print.
    struct Case {
        int mode;
        std::string filter;
        std::vector<std::string> rows;
        rt::Date checkDate;
    } cases[] = {
        {0, "",
         {"1001|001001|1|T|150.00/0.00/0.00/150.00|(1) Jane Doe AND Bank of Example|Doe Plumbing dba Jane Doe|"
          "AND TO: Bank of Example/1 Main St/Springfield, IL 62701/|A-101:Pipes (Job J1 - Main Street):100.00|"
          "A-102:Trade Invoice:50.00",
          "1002|001002|2|S|1000.00/0.00/100.00/900.00|(2) Beta Builders|Beta Builders|"
          "2 Main St/Springfield, IL 62701//|B-201:Progress Pmt.  Job: Main Street:900.00|::0.00",
          "1003|001003|3|T|70.00/0.00/0.00/70.00|(3) Gamma Glass|Gamma Glass|3 Main St/Springfield, IL 62701//|"
          "INV301:Trade Invoice:70.00|::0.00"},
         kDay1},
        {1, "",
         {"99999|099999|0|A|599999.94/599999.94/599999.94/599999.94|(999) Vendor Name|Vendor Name|"
          "Vendor Address 1/Vendor Address 2/Vendor City, ST  99999-9999/|99996:Invoice Description:99999.99|"
          "99995:Invoice Description:99999.99"},
         kDay1},
        {2, "7",
         {"G-55|00G-55|0||0.00/0.00/0.00/50.00|(42) City Water|City Water|1 Reservoir Rd///|n/a:Water:30.00|"
          "n/a:Water:0.00"},
         kDay2},
        {3, "501",
         {"7001|007001|2||410.00/10.00/40.00/360.00|(2) Beta Builders|Beta Builders|2 Main St/Springfield, IL 62701//|"
          "B-501:Progress Pmt.  Job: J1 Cost Code: 100-S:360.00|  B-501:Inv Detail: Job J1 100-S:200.00"},
         kDay2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Reset for each mode, because a run moves the number on by the checks it prints and modes
        // 2 and 3 change the date.
        vlmap::FIRSTCHECK = 1001;
        vlmap::CHECKDATE = kDay1;
        build(c.mode, c.filter);
        EXPECT_FALSE(vlmap::CheckPrintFailed);
        std::vector<std::string> shown;
        for (const APCPRINTRecord& r : printed()) shown.push_back(face(r));
        EXPECT_THAT(shown, ElementsAreArray(c.rows));
        EXPECT_EQ(vlmap::CHECKDATE, c.checkDate);
    }
    // No checks: an empty file, and nothing else changes.
    vlmap::PayQueue.free();
    // The print file still holds the row of mode 3 at this point, so finding it empty below shows
    // that a build clears it even with no check to print.
    vlmap::FIRSTCHECK = 1001;
    build(0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(1001));
    // A GL group that is not there, or a number no group can have (not
    // group 7 by a cut or a wrap): the message once the check is written.
    std::size_t told = 0;
    // Group 8 does not exist. The other values would reach group 7 by mistake if the text were
    // narrowed: 65543 - 65536 = 7 in sixteen bits, 7.5 cut to a whole number, and -7 without its
    // sign.
    for (const std::string filter : {"8", "65543", "7.5", "-7"}) {
        SCOPED_TRACE(filter);
        // The reply must be queued before the build, since the message comes up while the builder
        // is running.
        user.answer(1);
        build(2, filter);
        // The messages pile up over the loop, so the expected count grows by one with each filter.
        ASSERT_EQ(user.messages().size(), ++told);
        EXPECT_THAT(user.messages().back().text, ::testing::EndsWith(" Getting Instant Check Record"));
        EXPECT_EQ(printed().size(), 1u);
        EXPECT_EQ(printed()[0].VendorName, "");
    }
}

TEST_F(CheckPrint, RunChecksStampPaymentsAndCarryTheirBlocks) {
    smallCompany();
    // Moved off the day SetUp chose, so a payment stamped with that earlier day would show as
    // undated in the list at the end.
    vlmap::CHECKDATE = kDay2;
    APV.OPEN();
    APV.VendorID = 2;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.LiabFile = 1;
    // Expires on the check date itself, which already counts as expired, hence "Expired" in the
    // text below and not "Expires".
    APV.LiabExpire = kDay2;
    ASSERT_EQ(APV.PUT(), 0);
    APV.CLOSE();
    build(0);
    const std::vector<APCPRINTRecord> rows = printed();
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0].AccountString, "Account: AC-77");
    EXPECT_EQ(rows[0].AccountStringCheckFace, "Account: AC-77");
    EXPECT_EQ(rows[1].AccountStringCheckFace, "");
    EXPECT_EQ(rows[1].Expiration2, "Liability Insurance Certificate Expired: " + dateText(kDay2));
    EXPECT_EQ(rows[0].BankLine1, "First Prairie Bank");
    EXPECT_EQ(rows[0].BankLine2, "400 Bank St");
    EXPECT_EQ(rows[0].BankLine3, "Omaha, NE  68102");
    EXPECT_EQ(rows[0].BankLine4, "");
    // The check number is padded to six digits between C marks, followed by the routing number
    // between A marks and the bank account closed by a C. The same layout is expected on the
    // electronic voucher further down.
    EXPECT_EQ(rows[0].MICRLine, "C001001C A071000013A55512345C");
    // The flag matches the company's currency format of 0. A company with format 1 gets the
    // wording made with false.
    EXPECT_EQ(rows[0].AmountInWords, vlmap::AmountInWords(dec("150.00"), true));
    EXPECT_EQ(rows[2].AmountInWords, "*** Non-Negotiable Electronic Funds Transfer Voucher For:");
    EXPECT_EQ(rows[2].MICRLine, "C001003C A071000013A55512345C");
    EXPECT_EQ(vlmap::CompanyName, "Velmora Builders");
    EXPECT_EQ(vlmap::CompanyCity, "Denver");

    // The subcontract summary of Beta's stub.
    EXPECT_EQ(rows[1].JobString, "(J1)  Main Street");
    EXPECT_EQ(rows[1].JobID, "J1");
    // The key is the job and the cost code, each padded to ten characters, followed by the cost
    // type.
    EXPECT_EQ(rows[1].JobRecordID.str(), "J1        100       S");
    EXPECT_EQ(rows[1].CostCodeDescription, "Framing (100-S)");
    EXPECT_EQ(rows[1].Remainder, "REMAINDER");
    // The figures follow from the job and this one invoice. Change orders are 6000 - 5000 = 1000,
    // the total is 900 paid + 100 retained = 1000, and the remainder is 6000 - 1000 = 5000.
    std::vector<std::string> summary;
    for (const rt::Dec<15, 2>* amount :
         {&rows[1].OriginalBudget, &rows[1].ChangeOrders, &rows[1].CurrentContract, &rows[1].PaymentSummary,
          &rows[1].DiscountTakenSummary, &rows[1].RetainageSummary, &rows[1].BackchargeSummary,
          &rows[1].TotalSummary, &rows[1].RemainderAmount})
        summary.push_back(amount->value().toText(2));
    EXPECT_THAT(summary,
                ElementsAre("5000.00", "1000.00", "6000.00", "900.00", "0.00", "100.00", "0.00", "1000.00", "5000.00"));

    // The build writes the check number and amount back into the pay queue and leaves it in
    // printing order, 1, 2, 3, although the checks were queued as 1, 3, 2.
    std::vector<std::string> checks;
    for (std::size_t at = 1; vlmap::PayQueue.get(at); ++at)
        checks.push_back(std::to_string(vlmap::PayQueue.PAYVENDORID) + ":" + vlmap::PayQueue.PAYCHECKNO.str() + ":" +
                         vlmap::PayQueue.PAYAMOUNT.value().toText(2));
    EXPECT_THAT(checks, ElementsAre("1:1001:150.00", "2:1002:900.00", "3:1003:70.00"));
    EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(1004));
    APIP.OPEN();
    APIP.SET();
    // Both payments of Jane Doe's check must carry 1001, so the stamp goes on every payment of a
    // check and not just the first.
    std::vector<std::string> stamped;
    while (APIP.NEXT() == 0)
        stamped.push_back(APIP.CheckNumber.str() + ":" + APIP.CheckingAccount.str() + ":" +
                          (APIP.PaidDate == kDay2 ? "dated" : "undated"));
    APIP.CLOSE();
    EXPECT_THAT(stamped, ElementsAre("1001:1010:dated", "1001:1010:dated", "1002:1010:dated", "1003:1010:dated"));
    // No bank or MICR digits reach the call log.
    for (const suite::Call& call : suite::callLog())
        for (const auto& [name, value] : call.inputs) {
            EXPECT_EQ(value.find("071000013"), std::string::npos) << call.procedure << " " << name;
            EXPECT_EQ(value.find("55512345"), std::string::npos) << call.procedure << " " << name;
        }
}

TEST_F(CheckPrint, PayeeBlock) {
    bank({"First Prairie Bank", "", "", "Omaha", "NE", "68102"});
    // Numbered 90 to stay clear of the cases, which use vendor ids from 1 upward.
    vendor(90, "Bank of Example");
    // The remit-to address belongs to vendor 3. Vendor numbers follow the order of the table, so
    // the case that uses record 77 has to stay third.
    ARS.OPEN();
    ARS.CLEAR();
    ARS.RecordID = 77;
    ARS.VendorID = 3;
    ARS.Name = "Lockbox 5";
    ARS.Address1 = "PO Box 5";
    ARS.City = "Chicago";
    ARS.State = "IL";
    ARS.Zip = "60601";
    ASSERT_EQ(ARS.ADD(), 0) << rt::ERROR();
    ARS.CLOSE();
    // The insurance cases mark the edges of the warning. 29 days ahead still warns, 30 days prints
    // nothing, and the check date itself reads as expired.
    struct Case {
        std::string name;
        std::function<void()> more;
        uint32_t coPayee;
        int32_t remitTo;
        std::string payee;  // stub line | print name | address lines | warning
    } cases[] = {
        {"Doe;Jane", [] { APV.DBA = 1; APV.DBAName = "Doe Plumbing"; }, 0, 0,
         "(1) Jane Doe|Doe Plumbing dba Jane Doe|1 Main St/Springfield, IL 62701//|"},
        {"Acme", [] {}, 90, 0, "(2) Acme AND Bank of Example|Acme|AND TO: Bank of Example/2 Main St/Springfield, IL 62701/|"},
        {"Acme Remit", [] {}, 0, 77, "(3) Acme Remit|Lockbox 5|PO Box 5/Chicago, IL 60601//|"},
        {"Wc 29", [] { APV.WCompFile = 1; APV.WCompExpire = kDay1 + 29; }, 0, 0,
         "(4) Wc 29|Wc 29|4 Main St/Springfield, IL 62701//|Workers Comp Insurance Certificate Expires: " +
             rt::FORMAT(kDay1 + 29, "@d1")},
        {"Wc 30", [] { APV.WCompFile = 1; APV.WCompExpire = kDay1 + 30; }, 0, 0,
         "(5) Wc 30|Wc 30|5 Main St/Springfield, IL 62701//|"},
        {"Wc 0", [] { APV.WCompFile = 1; APV.WCompExpire = kDay1; }, 0, 0,
         "(6) Wc 0|Wc 0|6 Main St/Springfield, IL 62701//|Workers Comp Insurance Certificate Expired: " +
             rt::FORMAT(kDay1, "@d1")},
    };
    // The id comes from a case's place in the table and appears in the expected text, as in "(4)
    // Wc 29" and "4 Main St", so inserting a case renumbers those after it.
    uint32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        vendor(id, c.name, c.more);
        invoice({.id = 800 + id, .vendor = id, .approved = "5", .pending = "5"});
        payment({.invoice = 800 + id, .mark = 60 + id, .paid = "5"});
        // The earlier payments stay in the file. Clearing the queue and using a new mark keep them
        // off this case's check.
        vlmap::PayQueue.free();
        check(id, c.name, int32_t(60 + id), 0, c.coPayee, c.remitTo);
        build(0);
        const std::vector<APCPRINTRecord> rows = printed();
        ASSERT_EQ(rows.size(), 1u);
        const APCPRINTRecord& r = rows[0];
        EXPECT_EQ(r.VendorName.str() + "|" + r.VendorPrintName.str() + "|" + r.Address1.str() + "/" +
                      r.Address2.str() + "/" + r.Address3.str() + "/" + r.Address4.str() + "|" + r.Expiration1.str(),
                  c.payee);
    }
}

TEST_F(CheckPrint, StubColumnsByKindOfLine) {
    job();
    vendor(1, "Alpha Supply");
    // In a payment line the net is the gross less the two columns between. The final payment shows
    // 725 - 25 - 100 = 600, where 25 is a back charge of 20 plus a surcharge of 5. A trade
    // discount lands in the retained column, a subcontract discount in the discount/back-charge
    // column. Two payments of one invoice merge into one line, 100 + 50 = 150.
    struct Case {
        std::string name;
        std::vector<PostedInvoice> invoices;
        std::vector<Row> rows;  // every row on the case's check
        uint8_t separateByJob;
        std::vector<std::string> slots;  // invoice|description|gross|disc/bkchg|retained|net
        std::string net;
    } cases[] = {
        {"trade with discount",
         {{.id = 1, .description = "Lumber", .job = "J1", .approved = "100", .pending = "95", .discountToBePosted = "5"}},
         {{.invoice = 1, .paid = "95", .discount = "5", .job = "J1"}},
         0,
         {"INV1|Lumber (Job J1 - Main Street)|100.00|0.00|5.00|95.00"},
         "95.00"},
        {"trade, checks by job",
         {{.id = 2, .description = "Lumber", .job = "J1", .approved = "40", .pending = "40"}},
         {{.invoice = 2, .paid = "40", .job = "J1"}},
         1,
         {"INV2|Lumber(Job: J1)|40.00|0.00|0.00|40.00"},
         "40.00"},
        {"subcontract progress",
         {{.id = 3, .type = "S", .job = "J1", .costCode = "100-S", .approved = "1000", .pending = "400"}},
         {{.invoice = 3, .paid = "390", .discount = "10", .job = "J1"}},
         0,
         {"INV3|Progress Pmt.  Job: Main Street|400.00|10.00|0.00|390.00"},
         "390.00"},
        {"subcontract final payment",
         {{.id = 4, .type = "S", .description = "Walls", .job = "J1", .costCode = "100-S", .approved = "1000",
           .pending = "600", .retention = "100", .payments = "300", .backCharged = "20", .surcharge = "5"}},
         {{.invoice = 4, .paid = "600", .job = "J1"}},
         0,
         {"INV4|Walls  Job: Main Street|725.00|25.00|100.00|600.00"},
         "600.00"},
        {"retention payment",
         {{.id = 5, .type = "R", .job = "J1", .costCode = "100-S"}},
         {{.invoice = 5, .retention = "300", .job = "J1"}},
         0,
         {"INV5|Retention Pmt. (Job J1)|300.00|0.00|0.00|300.00"},
         "300.00"},
        {"progress and retention of one invoice",
         {{.id = 6, .type = "S", .job = "J1", .costCode = "100-S", .approved = "1000", .pending = "100"}},
         {{.invoice = 6, .paid = "100", .job = "J1"}, {.invoice = 6, .retention = "50", .job = "J1"}},
         0,
         {"INV6|Progress Pmt.  Job: Main Street/Retn. Pmt. (Job J1)|150.00|0.00|0.00|150.00"},
         "150.00"},
        {"line items on the stub",
         {{.id = 7, .description = "Supplies", .approved = "300", .pending = "300", .lineItems = 1}},
         {{.invoice = 7, .paid = "300"}},
         0,
         {"INV7|Supplies|300.00|0.00|0.00|300.00", "  INV7|Inv Detail: Account 5000|100.00|0.00|0.00|0.00",
          "  INV7|Inv Detail: Job J1 100-S|100.00|0.00|0.00|0.00", "  INV7|Inv Detail: Nails|100.00|0.00|0.00|0.00"},
         "300.00"},
    };
    int32_t mark = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++mark;
        for (const PostedInvoice& i : c.invoices) invoice(i);
        uint32_t lastRow = 0;
        // Taken by value, because the table leaves the mark at 0 and each case gets its own just
        // before the row is written.
        for (Row r : c.rows) {
            r.mark = uint32_t(mark);
            // With several rows the last record number wins, which is enough because the case that
            // uses it has a single payment.
            lastRow = payment(r);
        }
        // Tied to the case by its name, so renaming the case leaves the invoice without details.
        // The details show which label prints: one whose description is blank or repeats the
        // invoice's "Supplies" shows its account or job, while "Nails" shows its own text.
        if (c.name == "line items on the stub") {
            APD.OPEN();
            APDP.OPEN();
            uint32_t detail = 70;
            for (const auto& [type, display, description] :
                 {std::tuple{"G/L Account", "5000", "Supplies"}, std::tuple{"Job", "Job: J1 100-S", ""},
                  std::tuple{"Job", "Job: J1 100-S", "Nails"}}) {
                APD.CLEAR();
                APD.DetailID = ++detail;
                APD.InvoiceID = 7;
                APD.DetailType = type;
                APD.AccountDisplay = display;
                APD.Description = description;
                ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
                APDP.CLEAR();
                APDP.DetailID = APD.DetailID;
                APDP.APIPID = lastRow;
                // Three details of 100 make up the payment of 300. They print a gross but a net of
                // 0.00, so the check's total stays 300 and does not count them twice.
                APDP.Amount = dec("100");
                ASSERT_EQ(APDP.ADD(), 0) << rt::ERROR();
            }
            APDP.CLOSE();
            APD.CLOSE();
        }
        vlmap::SEPARATECHECKSBYJOB = c.separateByJob;
        vlmap::PayQueue.free();
        check(1, "Alpha Supply", mark);
        build(0);
        const std::vector<APCPRINTRecord> rows = printed();
        ASSERT_EQ(rows.size(), 1u);
        const APCPRINTRecord& r = rows[0];
        const std::vector<std::string> all = {
            r.Invoice1.str() + "|" + r.Description1.str() + "|" + r.Gross1.value().toText(2) + "|" +
                r.DiscBkchg1.value().toText(2) + "|" + r.Retained1.value().toText(2) + "|" +
                r.NetAmount1.value().toText(2),
            r.Invoice2.str() + "|" + r.Description2.str() + "|" + r.Gross2.value().toText(2) + "|" +
                r.DiscBkchg2.value().toText(2) + "|" + r.Retained2.value().toText(2) + "|" +
                r.NetAmount2.value().toText(2),
            r.Invoice3.str() + "|" + r.Description3.str() + "|" + r.Gross3.value().toText(2) + "|" +
                r.DiscBkchg3.value().toText(2) + "|" + r.Retained3.value().toText(2) + "|" +
                r.NetAmount3.value().toText(2),
            r.Invoice4.str() + "|" + r.Description4.str() + "|" + r.Gross4.value().toText(2) + "|" +
                r.DiscBkchg4.value().toText(2) + "|" + r.Retained4.value().toText(2) + "|" +
                r.NetAmount4.value().toText(2)};
        // Cut to the number of expected slots, so a case lists just the lines it fills.
        const std::vector<std::string> shown(all.begin(), all.begin() + std::ptrdiff_t(c.slots.size()));
        EXPECT_THAT(shown, ElementsAreArray(c.slots));
        // The slot after the last expected one must be blank, which catches a surplus line. The
        // case that fills all four slots has no next slot to look at here.
        if (c.slots.size() < all.size()) {
            EXPECT_EQ(all[c.slots.size()], "||0.00|0.00|0.00|0.00");
        }
        EXPECT_EQ(r.TotalNetAmount.value().toText(2), c.net);
    }
    // SetUp does not set this global, so it is put back here to keep later tests from printing by
    // job.
    vlmap::SEPARATECHECKSBYJOB = 0;
}

TEST_F(CheckPrint, PassesAndLongNumbers) {
    smallCompany();
    // "Checks" leaves out the electronic payment, "Vouchers" prints it alone with an EFT prefix,
    // and "All" numbers everything alike without the prefix. The long number is filled with zeros
    // to six characters, so EFT12 becomes 0EFT12, while EFT1234 already has seven and stays as it
    // is.
    struct Case {
        std::string pass;
        int first;
        std::vector<std::string> numbers;
        std::vector<std::string> longNumbers;
    } cases[] = {
        {"Checks", 1234, {"1234", "1235"}, {"001234", "001235"}},
        {"Vouchers", 12, {"EFT12"}, {"0EFT12"}},
        {"Vouchers", 1234, {"EFT1234"}, {"EFT1234"}},
        {"All", 123456, {"123456", "123457", "123458"}, {"123456", "123457", "123458"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass + " " + std::to_string(c.first));
        vlmap::PrintPass = c.pass;
        vlmap::FIRSTCHECK = c.first;
        build(0);
        std::vector<std::string> longNumbers;
        for (const APCPRINTRecord& r : printed()) longNumbers.push_back(r.LongCheckNumber.str());
        EXPECT_THAT(numbers(), ElementsAreArray(c.numbers));
        EXPECT_THAT(longNumbers, ElementsAreArray(c.longNumbers));
        // The next number moves on by the checks of this pass alone: 1234 with two checks gives
        // 1236, and the voucher pass gives 1235.
        EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(c.first + int(c.numbers.size())));
    }
}

TEST_F(CheckPrint, CopiesPerCheckAndAsSets) {
    smallCompany();
    // Zero copies print like one. Two copies without sets repeat each number at once, while three
    // as sets run through all the checks three times.
    struct Case {
        uint8_t copies;
        uint8_t asSets;
        std::vector<std::string> numbers;
    } cases[] = {
        {0, 0, {"1001", "1002", "1003"}},
        {1, 1, {"1001", "1002", "1003"}},
        {2, 0, {"1001", "1001", "1002", "1002", "1003", "1003"}},
        {3, 1, {"1001", "1002", "1003", "1001", "1002", "1003", "1001", "1002", "1003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.copies) + " " + std::to_string(c.asSets));
        company(c.copies, c.asSets);
        vlmap::FIRSTCHECK = 1001;
        build(0);
        EXPECT_THAT(numbers(), ElementsAreArray(c.numbers));
        // Copies use up no numbers: nine rows for three checks still leave 1004 as the next one.
        EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(1004));
    }
}

TEST_F(CheckPrint, NotApprovedSpreadOverTheRunsPayments) {
    vendor(1, "Alpha Supply");
    // Each payment's share is the not-approved amount times paid over pending. In the first case
    // 100 x 333.33 / 1000 is cut to 33.33; three such shares make 99.99, and the missing cent goes
    // to the first printed. In the last case 60 x 300 / 600 gives 30 three times, 30 too much, so
    // the shares come down to 20.
    struct Case {
        std::string name;
        std::string approved, pending, notApproved;
        std::vector<std::string> paid;
        std::vector<std::string> shares;  // in print order
    } cases[] = {
        {"cut to the cent, the leftover to the first printed",
         "1000", "1000", "100", {"333.33", "333.33", "333.34"}, {"33.34", "33.33", "33.33"}},
        {"nothing selected gives nothing to share", "0", "0", "100", {"50", "50"}, {"0.00", "0.00"}},
        {"rows above the selection take cents back", "600", "600", "60", {"300", "300", "300"},
         {"20.00", "20.00", "20.00"}},
    };
    uint32_t id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        invoice({.id = id, .approved = c.approved, .pending = c.pending, .notApproved = c.notApproved});
        vlmap::PayQueue.free();
        // Gives every case its own range of marks: the first uses 31 to 33, the second 41 and 42.
        // Payments of earlier cases remain in the file and must not match.
        uint32_t mark = 20 + 10 * (id - 600);
        for (const std::string& paid : c.paid) {
            // Every payment gets a mark and therefore a check of its own, so the shares are spread
            // over several printed rows, not over the lines of one stub.
            payment({.invoice = id, .mark = ++mark, .paid = paid});
            check(1, "Alpha Supply", int32_t(mark));
        }
        build(0);
        EXPECT_FALSE(vlmap::CheckPrintFailed);
        std::vector<std::string> shares;
        rt::Decimal total;
        for (const APCPRINTRecord& r : printed()) {
            shares.push_back(r.DiscBkchg1.value().toText(2));
            total += r.DiscBkchg1.value();
            // The share is added on top of what is paid, so the gross of the line grows by it and
            // the net stays the payment.
            EXPECT_EQ(r.Gross1.value(), r.NetAmount1.value() + r.DiscBkchg1.value());
        }
        EXPECT_THAT(shares, ElementsAreArray(c.shares));
        // With nothing pending there is no base to share over. The shares are zero and cannot add
        // up to the not-approved amount.
        if (!rt::Decimal::fromText(c.pending).isZero()) {
            EXPECT_EQ(total, dec(c.notApproved));
        }
    }
}

TEST_F(CheckPrint, StubLinesBeyondTheFormGoToTheContinuationList) {
    job();
    vendor(1, "Alpha Supply");
    // The electronic flag on the pay row is enough to make a voucher: the payments of the third
    // case are written without a pay type, and its lines still continue under "Voucher" and
    // EFT1001.
    struct Case {
        std::string type;
        uint8_t eft;
        std::string pass;
        std::size_t continued;
        std::string firstNumber;
        std::string kind;
    } cases[] = {
        {"T", 0, "All", 5, "1001", "Check"},
        {"S", 0, "All", 14, "1001", "Check"},
        {"T", 3, "Vouchers", 5, "EFT1001", "Voucher"},
    };
    uint32_t id = 700;
    uint32_t mark = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + c.pass);
        ++mark;
        for (int n = 1; n <= 20; ++n) {
            ++id;
            // Rising dates give the 20 invoices a definite order, so the test can say which of
            // them belongs in a given slot and which comes last.
            invoice({.id = id, .type = c.type, .date = kDay1 + n, .job = "J1", .costCode = "100-S",
                     .approved = "10", .pending = "10"});
            payment({.invoice = id, .mark = mark, .paid = "10"});
        }
        vlmap::PayQueue.free();
        vlmap::ContinuationQueue.free();
        check(1, "Alpha Supply", int32_t(mark), c.eft);
        vlmap::PrintPass = c.pass;
        vlmap::FIRSTCHECK = 1001;
        build(0);
        const std::vector<APCPRINTRecord> rows = printed();
        ASSERT_EQ(rows.size(), 1u);
        // The total covers the 20 invoices at 10 apiece, including those that continue on the
        // extra sheets.
        EXPECT_EQ(rows[0].TotalNetAmount.value(), dec("200"));
        // After the loop, id is the 20th invoice, so id - 3 is the 17th. It sits in slot 17 of the
        // row although the form shows 15 lines or 6: lines past the limit stay in the record and
        // are listed for continuation as well.
        EXPECT_EQ(rows[0].Invoice17, "INV" + std::to_string(id - 3));
        ASSERT_EQ(vlmap::ContinuationQueue.records(), c.continued);
        std::vector<std::string> continued;
        for (std::size_t at = 1; vlmap::ContinuationQueue.get(at); ++at)
            continued.push_back(vlmap::ContinuationQueue.CHECKNO.str() + "|" + vlmap::ContinuationQueue.TYPE.str());
        // The first continued line of a check carries its number and the following ones leave it
        // blank, which marks where a new check begins in the list.
        EXPECT_EQ(continued.front(), c.firstNumber + "|" + c.kind);
        EXPECT_EQ(continued.back(), "|" + c.kind);
        (void)vlmap::ContinuationQueue.get(c.continued);
        EXPECT_EQ(vlmap::ContinuationQueue.INVOICENO, "INV" + std::to_string(id));
        EXPECT_EQ(vlmap::ContinuationQueue.NETAMOUNT.value(), dec("10"));
    }
}

TEST_F(CheckPrint, AmountInWordsFollowsTheCheckLanguage) {
    smallCompany();
    // The case without a setting must come first, because a language once written stays in the
    // settings file for the cases after it. The language is matched by exact case: "english" is
    // not recognized and leaves the words blank.
    struct Case {
        std::string language;  // "" leaves the setting out
        uint8_t currency;
        std::string words;     // "french": as the French routine writes 150.00
    } cases[] = {
        {"", 0, vlmap::AmountInWords(dec("150.00"), true)},
        {"English", 1, vlmap::AmountInWords(dec("150.00"), false)},
        {"French", 0, "french"},
        {"english", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (!c.language.empty()) rt::putIni("Brintell Velmora", "Check Language", c.language, settingsFile());
        company(1, 0, c.currency);
        std::string expected = c.words;
        if (expected == "french") {
            // The French routine has no parameters: it reads the amount from DECIMALVARIABLE and
            // leaves the words in REPORTFILTER. Calling it directly gives the expected text.
            DECIMALVARIABLE = dec("150.00");
            NUM2WORDSFRENCH();
            expected = REPORTFILTER.str();
            ASSERT_FALSE(expected.empty());
        }
        vlmap::FIRSTCHECK = 1001;
        vlmap::PrintPass = "Checks";
        // The filter is set to a marker because the French routine overwrites REPORTFILTER.
        // Finding "kept" afterwards shows that the builder restores the caller's value.
        build(0, "kept");
        EXPECT_EQ(REPORTFILTER, "kept");
        const std::vector<APCPRINTRecord> rows = printed();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].AmountInWords, expected);
        // The bank and stub parts must come out the same in every case, including the one whose
        // language leaves the amount in words blank.
        EXPECT_EQ(rows[0].MICRLine, "C001001C A071000013A55512345C");
        EXPECT_EQ(rows[0].Description1, "Pipes (Job J1 - Main Street)");
    }
}

TEST_F(CheckPrint, BankLinesCloseUp) {
    smallCompany();
    struct Case {
        std::vector<std::string> bank;  // name, address 1, address 2, city, state, ZIP; empty: no bank row
        std::vector<std::string> lines;
        std::string micr;
    } cases[] = {
        {{"Prairie", "1 A St", "Suite 2", "Omaha", "NE", "68102"},
         {"Prairie", "1 A St", "Suite 2", "Omaha, NE  68102"}, "C007001C A071000013A55512345C"},
        // Each blank line closes up once, so of two blank lines one stays.
        {{"", "1 A St", "", "", "NE", "68102"}, {"1 A St", "NE  68102", "", ""}, "C007001C A071000013A55512345C"},
        {{"", "", "Suite 2", "", "NE", "68102"}, {"", "Suite 2", "NE  68102", ""}, "C007001C A071000013A55512345C"},
        {{"Prairie", "", "", "Omaha", "NE", "68102"}, {"Prairie", "", "Omaha, NE  68102", ""},
         "C007001C A071000013A55512345C"},
        {{}, {"", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bank));
        if (c.bank.empty())
            ACCOUNTFIELD = "1099";
        else
            bank(c.bank);
        // Mode 3 prints the one batch invoice under its own number 7001, so the expected MICR line
        // does not depend on FIRSTCHECK.
        build(3, "501");
        const std::vector<APCPRINTRecord> rows = printed();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_THAT((std::vector<std::string>{rows[0].BankLine1.str(), rows[0].BankLine2.str(),
                                              rows[0].BankLine3.str(), rows[0].BankLine4.str()}),
                    ElementsAreArray(c.lines));
        EXPECT_EQ(rows[0].MICRLine, c.micr);
    }
}

// The print file holds the last build alone, while the history gathers the rows of every build:
// three checks and then the sample make four.
TEST_F(CheckPrint, EveryRowIsKeptInTheHistory) {
    smallCompany();
    build(0);
    build(1);
    std::vector<APCHISTRecord> history;
    APCH.OPEN();
    APCH.SET();
    while (APCH.NEXT() == 0) history.push_back(APCH.record());
    APCH.CLOSE();
    ASSERT_EQ(history.size(), 4u);
    ASSERT_EQ(printed().size(), 1u);
    const APCPRINTRecord sample = printed()[0];
    // The last history row is the sample, field for field but its own number.
    const rt::Declaration& from = APCPRINTDeclaration();
    // Walks the declared fields instead of naming them, so a field added to the history is
    // compared without a change here. It must then exist under the same name in the print record.
    for (const rt::FieldDecl& field : APCHISTDeclaration().fields()) {
        if (field.name == "RecordNumber") continue;
        const rt::FieldDecl& source = from.field(field.name);
        // The member offset locates the field inside the record, and the comparison is made on its
        // stored form, so the two records may lay out their members differently.
        EXPECT_EQ(field.type->store(reinterpret_cast<const char*>(&history[3]) + field.member),
                  source.type->store(reinterpret_cast<const char*>(&sample) + source.member))
            << field.name;
    }
    EXPECT_EQ(history[0].CheckNumber, "1001");
    EXPECT_EQ(history[0].BankLine1, "First Prairie Bank");
    EXPECT_EQ(history[3].BankLine1, "First Bogus Bank");
}

TEST_F(CheckPrint, AStubThatDoesNotAddUpStopsTheBuild) {
    smallCompany();
    // Beta's subcontract invoice is paid in full, but the run's row pays
    // only part of what is pending: the final payment line cannot add up.
    API.OPEN();
    API.InvoiceID = 201;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    // Sets the starting point explicitly: 900 pending plus 100 retained is the full approved 1000.
    // Paying 600 below leaves 300 of the pending amount uncovered.
    API.PendingPayments = dec("900");
    API.Retention = dec("100");
    ASSERT_EQ(API.PUT(), 0);
    API.CLOSE();
    APIP.OPEN();
    APIP.SET();
    while (APIP.NEXT() == 0)
        if (APIP.InvoiceID == 201) {
            APIP.AmountPaid = dec("600");
            ASSERT_EQ(APIP.PUT(), 0);
        }
    APIP.CLOSE();
    // Puts one sample row into the print file and the history first. The failed run must then
    // empty the print file but leave the history at that one row.
    build(1);
    ASSERT_EQ(printed().size(), 1u);
    // Inside the run's transaction, as the run calls it.
    for (rt::FileBase* file : {static_cast<rt::FileBase*>(&APIP), static_cast<rt::FileBase*>(&APCP),
                               static_cast<rt::FileBase*>(&APCH)})
        ASSERT_EQ(file->OPEN(), 0);
    // The files are opened before this call and stay open until after the commit, since the
    // transaction covers files that are already open.
    ASSERT_TRUE(rt::LOGOUT(1, {APIP, APCP, APCH}));
    user.answer(1, "Calculation Error");
    build(0);
    EXPECT_EQ(rt::COMMIT(), 0);
    APIP.SET();
    while (APIP.NEXT() == 0) EXPECT_EQ(APIP.CheckNumber, "") << APIP.RecordID;
    // Jane Doe's check comes before Beta's and would have added a history row. A count of one, the
    // sample's, shows that nothing of the stopped run was kept.
    EXPECT_EQ(APCH.RECORDS(), 1);
    for (rt::FileBase* file : {static_cast<rt::FileBase*>(&APCH), static_cast<rt::FileBase*>(&APCP),
                               static_cast<rt::FileBase*>(&APIP)})
        file->CLOSE();
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].text,
              rt::CLIP(COMPANYNAME().str()) + " has detected a calculation error. |Please reselect the following invoice:|"
              "Invoice #: B-201|Vendor #: 2|Ref #: 201");
    EXPECT_TRUE(vlmap::CheckPrintFailed);
    // The text is kept in a global as well as shown, so the caller can still report the failure
    // once the message is closed.
    EXPECT_EQ(vlmap::CheckPrintError, user.messages()[0].text);
    EXPECT_TRUE(printed().empty());
    // The number goes back too: Jane Doe's check came before the failure, yet the next run has to
    // start at 1001 again.
    EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(1001));

    // The next build that adds up prints again.
    build(1);
    // The failure flag belongs to the last build, so a build that succeeds must clear it.
    EXPECT_FALSE(vlmap::CheckPrintFailed);
    EXPECT_EQ(printed().size(), 1u);
    // Without a transaction the rows of the checks before go as well.
    user.answer(1, "Calculation Error");
    build(0);
    EXPECT_TRUE(vlmap::CheckPrintFailed);
    EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace checkruntest
