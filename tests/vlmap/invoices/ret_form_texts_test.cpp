// The retention payment invoice form in its own words: the job questions
// for the invoice and for a backcharge, the duplicate invoice number (Yes
// changes it; No and View go on to the batches) and the duplicate check
// number.

#include <string>

#include "classlib/requests.h"
#include "ret_fixture.h"
#include "runtime/date.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"

namespace invoicetest {
namespace {

TEST_F(RetentionForm, ItsOwnTexts) {
    suite::clearCallLog();
    books::job({.id = "200000", .more = [](JCHEADERRecord& j) { j.Closed = 1; }});
    books::job({.id = "300000"});
    addPostedDuplicates(42);
    add(APIB, [] {
        APIB.InvoiceID = 950;
        APIB.BatchNo = "1";
        APIB.Type = "R";
        APIB.VendorID = 42;
        APIB.InvoiceNo = "DUP";
    });
    user.window(kAddingRetention).type("?APIB:JobID", "2").answer(1, "Job is Closed");
    lastMessageSays("Job is Closed", "Job 200000 is closed to new transactions, please select a different Job ID.");
    user.type("?APIB:JobID", "3").answer(2, "Assign to Inactive Job?");
    lastMessageSays("Assign to Inactive Job?",
                    "Job 300000 has been marked 'Inactive', are you sure you want to assign this invoice to this job");
    contract();
    changeDuplicateNumber(42, [](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APIB:PrePaid")); });
    user.press("?APIB:PrePaid").type("?APIB:CheckNo", "901").answer(1, "Duplicate Check Number Warning");
    lastMessageSays("Duplicate Check Number Warning",
                    "Check number 901 has already been posted.  Are you sure you want to use this check number?");
    shows("?APIB:CheckNo", "");
    user.choose("?Sheet1", "&Backcharges")
        .choose("?APIB:BackChargeAccountType", "Job")
        .type("?BackChargeJob", "300000")
        .answer(1, "Assign to Inactive Job?");
    lastMessageSays("Assign to Inactive Job?",
                    "Job 300000 has been marked 'Inactive', are you sure you want to assign this backcharge to this job");
    user.press("?Cancel");
    run();
    int viewed = 0;
    for (const suite::Call& call : suite::callLog()) viewed += call.procedure == "OVVIEWAPINV";
    EXPECT_EQ(viewed, 1);
}

}  // namespace
}  // namespace invoicetest
