// The retention payment invoice form in its own words: the job questions
// for the invoice and for a backcharge, the duplicate invoice number (Yes
// changes it; No and View go on to the batches) and the duplicate check
// number.

#include <string>

#include "classlib/requests.h"
#include "ret_fixture.h"
#include "runtime/date.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"

namespace invoicetest {
namespace {

TEST_F(RetentionForm, ItsOwnTexts) {
    suite::clearCallLog();
    add(JCH, [] {
        JCH.JobID = "200000";
        JCH.Closed = 1;
    });
    add(JCH, [] { JCH.JobID = "300000"; });
    add(API, [] {
        API.InvoiceID = 7;
        API.VendorID = 42;
        API.InvoiceNo = "DUP";
        API.InvoiceDate = rt::DATE(1, 5, 2026);
        API.Posted = 1;
    });
    add(APIB, [] {
        APIB.InvoiceID = 950;
        APIB.BatchNo = "1";
        APIB.Type = "R";
        APIB.VendorID = 42;
        APIB.InvoiceNo = "DUP";
    });
    add(APIP, [] {
        APIP.RecordID = 1;
        APIP.InvoiceID = 7;
        APIP.CheckNumber = "901";
        APIP.CheckingAccount = "1000";
        APIP.Posted = 1;
    });
    setCompany([] {
        SYS.CheckingAccount = "1000";
        SYS.WarnDuplicateInvoiceNo = 1;
    });
    const std::string posted =
        "Invoice Number DUP from Vendor 42|has already been entered.  The invoice was dated 1/5/26.|"
        "|Would you like to change the invoice number?";
    const std::string unposted =
        "Invoice Number DUP from Vendor 42 has already been entered in an existing unposted batch.||"
        "Re-enter the invoice number?";
    const auto says = [this](const std::string& title, const std::string& text) {
        user.inspect([this, title, text](rt::Window&) {
            ASSERT_FALSE(user.messages().empty());
            EXPECT_EQ(user.messages().back().title, title);
            EXPECT_EQ(user.messages().back().text, text);
        });
    };
    const auto focused = [this](const char* use) {
        user.inspect([use](rt::Window& w) { EXPECT_EQ(w.focus(), w.number(use)) << use; });
    };
    user.window(kAddingRetention).type("?APIB:JobID", "2").answer(1, "Job is Closed");
    says("Job is Closed", "Job 200000 is closed to new transactions, please select a different Job ID.");
    user.type("?APIB:JobID", "3").answer(2, "Assign to Inactive Job?");
    says("Assign to Inactive Job?",
         "Job 300000 has been marked 'Inactive', are you sure you want to assign this invoice to this job");
    contract();
    user.type("?APIB:InvoiceNo", "DUP").answer(1, "Duplicate Invoice Warning");
    says("Duplicate Invoice Warning", posted);
    shows("?APIB:InvoiceNo", "");
    focused("?APIB:InvoiceNo");
    user.type("?APIB:InvoiceNo", "DUP")
        .answer(2, "Duplicate Invoice Warning")
        .answer(2, "Duplicate Invoice Warning");
    says("Duplicate Invoice Warning", unposted);
    shows("?APIB:InvoiceNo", "DUP");
    focused("?APIB:PrePaid");
    user.type("?APIB:InvoiceNo", "DUP")
        .answer(3, "Duplicate Invoice Warning")
        .answer(1, "Duplicate Invoice Warning");
    says("Duplicate Invoice Warning", unposted);
    shows("?APIB:InvoiceNo", "");
    user.press("?APIB:PrePaid").type("?APIB:CheckNo", "901").answer(1, "Duplicate Check Number Warning");
    says("Duplicate Check Number Warning",
         "Check number 901 has already been posted.  Are you sure you want to use this check number?");
    shows("?APIB:CheckNo", "");
    user.choose("?Sheet1", "&Backcharges")
        .choose("?APIB:BackChargeAccountType", "Job")
        .type("?BackChargeJob", "300000")
        .answer(1, "Assign to Inactive Job?");
    says("Assign to Inactive Job?",
         "Job 300000 has been marked 'Inactive', are you sure you want to assign this backcharge to this job");
    user.press("?Cancel");
    run();
    int viewed = 0;
    for (const suite::Call& call : suite::callLog()) viewed += call.procedure == "OVVIEWAPINV";
    EXPECT_EQ(viewed, 1);
}

}  // namespace
}  // namespace invoicetest
