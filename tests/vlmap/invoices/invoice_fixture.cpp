/*
 * Fills the test company's data files and reads them back through the program's global file
 * objects, and scripts the checks that several invoice form tests share. The file helpers open a
 * file, work through its one record buffer and close it again, so rows needed later are copied
 * out. Posting takes two steps: readyToPost supplies the accounts, journal number and open period,
 * then postBatch1 tags the batch and runs the posting. The form helpers only queue steps on the
 * scripted user, so their checks run when the form does and must own the values they compare.
 */
#include "invoice_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/window/window.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"
#include "support/books_audit.h"
#include "support/named_accounts.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace invoicetest {

// GLF is not among the files listed here; readyToPost creates it when it cannot be opened.
InvoiceTest::InvoiceTest()
    : ModuleCompany({.who = {.user = "TST"},
                     .settingsFolder = true,
                     .files = {&APB, &APIB, &APDB, &APV, &NOTE, &EXP, &IMG, &GLM, &SYS, &CTRL, &NET, &PLOG, &USR,
                               &ULOG, &JCH, &JCC, &EQH, &EQC, &EQD, &INM, &INV, &INC, &INL, &INBN, &INPU, &INS, &ARS,
                               &APL}}) {}

// The vendor name list is a global that outlives a test, so it is emptied on both sides of the
// company's life; otherwise names from one test's vendors could turn up in the next.
void InvoiceTest::SetUp() {
    GLO.LOGUSERACTIVITY = 0;
    vlmap::VendorNameList.Free();
    ModuleCompany::SetUp();
}

void InvoiceTest::TearDown() {
    ModuleCompany::TearDown();
    vlmap::VendorNameList.Free();
}

// A final line end adds no empty line, and a file that cannot be opened gives an empty list, just
// as an empty file does.
std::vector<std::string> InvoiceTest::fileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void InvoiceTest::add(rt::FileBase& file, const std::function<void()>& fill) {
    ASSERT_EQ(file.OPEN(), 0);
    // The buffer still holds whatever was last read or added, so it is blanked before the fill;
    // fields the fill leaves alone are then stored blank.
    file.CLEAR();
    fill();
    EXPECT_EQ(file.ADD(), 0) << file.name() << ": " << rt::ERROR();
    file.CLOSE();
}

void InvoiceTest::setCompany(const std::function<void()>& fill) {
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.SET();
    // An existing company record is read first and then updated, so settings made by an earlier
    // call survive; only a company without one gets a blank record added.
    const bool exists = SYS.NEXT() == 0;
    if (!exists) SYS.CLEAR();
    fill();
    EXPECT_EQ(exists ? SYS.PUT() : SYS.ADD(), 0);
    SYS.CLOSE();
}

std::vector<APDETBRecord> InvoiceTest::lines() {
    std::vector<APDETBRecord> rows;
    EXPECT_EQ(APDB.OPEN(), 0);
    APDB.SET();
    while (APDB.NEXT() == 0) rows.push_back(APDB);
    APDB.CLOSE();
    return rows;
}

std::string InvoiceTest::text(rt::Window& w, const char* use) {
    const std::string shown = w.control(use).text;
    const std::size_t first = shown.find_first_not_of(' ');
    // For "  DUP " the first non-blank is at 2 and the last at 4, so three characters are taken. A
    // text of blanks only gives "".
    return first == std::string::npos ? "" : shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> InvoiceTest::postLogTexts() {
    std::vector<std::string> texts;
    EXPECT_EQ(PLOG.OPEN(), 0);
    PLOG.SET();
    while (PLOG.NEXT() == 0) texts.push_back(PLOG.Text.str());
    PLOG.CLOSE();
    return texts;
}

void InvoiceTest::readyToPost() {
    std::set<std::string> accounts;
    setCompany([&] {
        accounts = vlmtest::nameEveryAccount(SYS);
        SYS.LastJournalNo = 10;
        SYS.CurrentFiscalPeriod = 3;
        SYS.CurrentFPLabel = "MAR";
    });
    ASSERT_EQ(GLM.OPEN(), 0);
    for (const std::string& account : accounts) {
        GLM.Account = account;
        // An account already in the chart is left as it is. A miss clears the buffer, key
        // included, which is why the account is set a second time before the add.
        if (GLM.GET(GLM.key("KEYACCOUNT")) == 0) continue;
        GLM.CLEAR();
        GLM.Account = account;
        EXPECT_EQ(GLM.ADD(), 0) << rt::ERROR();
    }
    GLM.CLOSE();
    if (GLF.OPEN() == 0)
        GLF.CLOSE();
    else
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&GLF}));
    add(GLF, [] {
        GLF.FiscalPeriod = 3;
        GLF.Label = "MAR";
        GLF.StartDate = rt::DATE(3, 1, 2026);
        GLF.EndDate = rt::DATE(3, 31, 2026);
        GLF.Status = "O";
    });
}

int InvoiceTest::postBatch1() {
    add(NET, [] {
        NET.UserID = USERID();
        NET.CompanyID = COMPANYID();
        NET.Company = COMPANYID();
        NET.PostingProcess = "Accounts Payable Invoices";
    });
    // The queue is emptied first, so batch 1 is the only one tagged.
    TAGQUE.free();
    TAGQUE.TAGQUE = 1;
    TAGQUE.add();
    POSTTYPE = 9;
    POSTINGCONTROL();
    return POSTTYPE;
}

std::string InvoiceTest::audit() const { return vlmtest::auditBooks((dir.path() / "company.db").string()); }

void InvoiceTest::lastMessageSays(const std::string& title, const std::string& text) {
    // Title and text are captured by value because the step runs after this call has returned.
    user.inspect([this, title, text](rt::Window&) {
        ASSERT_FALSE(user.messages().empty());
        EXPECT_EQ(user.messages().back().title, title);
        EXPECT_EQ(user.messages().back().text, text);
    });
}

void InvoiceTest::addPostedDuplicates(uint32_t vendor) {
    add(API, [&] {
        API.InvoiceID = 7;
        API.VendorID = vendor;
        API.InvoiceNo = "DUP";
        API.InvoiceDate = rt::DATE(1, 5, 2026);
        API.Posted = 1;
    });
    add(APIP, [] {
        APIP.RecordID = 1;
        // Ties the payment to the invoice added just above.
        APIP.InvoiceID = 7;
        APIP.CheckNumber = "901";
        APIP.CheckingAccount = "1000";
        APIP.Posted = 1;
    });
    setCompany([] { SYS.WarnDuplicateInvoiceNo = 1; });
}

void InvoiceTest::changeDuplicateNumber(uint32_t vendor, const std::function<void(rt::Window&)>& afterKept) {
    const std::string from = "Invoice Number DUP from Vendor " + std::to_string(vendor);
    const std::string posted =
        from + "|has already been entered.  The invoice was dated 1/5/26.||Would you like to change the invoice number?";
    const std::string unposted =
        from + " has already been entered in an existing unposted batch.||Re-enter the invoice number?";
    struct Round {
        std::vector<int> answers;
        const std::string& last;
        const char* kept;
    };
    // Buttons 1, 2 and 3 are Yes, No and View. With {2, 2} the first No passes the posted
    // duplicate and brings up the unposted one, so the last message differs from that of the first
    // round, where Yes ends the questions at once.
    const Round rounds[] = {{{1}, posted, ""}, {{2, 2}, unposted, "DUP"}, {{3, 1}, unposted, ""}};
    for (const Round& r : rounds) {
        user.type("?APIB:InvoiceNo", "DUP");
        for (int button : r.answers) user.answer(button, "Duplicate Invoice Warning");
        lastMessageSays("Duplicate Invoice Warning", r.last);
        const std::string kept = r.kept;
        user.inspect([kept, afterKept](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:InvoiceNo"), kept);
            if (kept.empty())
                EXPECT_EQ(w.focus(), w.number("?APIB:InvoiceNo"));
            else
                afterKept(w);
        });
    }
}

}  // namespace invoicetest
