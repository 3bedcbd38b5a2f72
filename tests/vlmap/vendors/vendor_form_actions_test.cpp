// The vendor form's actions: Copy From (an employee's bank accounts written
// only with the vendor), e-mail read back by Python's email package, the
// account lookups' filters, invoice holds, the 1099 preview, the default
// remit-to, help by tab, and what a view does not change.

#include <filesystem>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "kits/html_help.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "support/tool_run.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorFormActions : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendors({{5, "Birch Lumber", true, "9 Elm St", "", "Peoria", "IL", "61602", "ap@birch.example", ""}});
    }

    // Employee 7 with two bank accounts.
    static void addEmployee(const std::string& suffix) {
        ASSERT_EQ(PRE.OPEN(), 0);
        PRE.CLEAR();
        PRE.EmployeeID = 7;
        PRE.LastName = "Brown";
        PRE.Suffix = suffix;
        PRE.FirstName = "Alice";
        PRE.MiddleName = "J";
        PRE.Address1 = "3 Oak Ct";
        PRE.Phone1 = "309-555-0101";
        ASSERT_EQ(PRE.ADD(), 0) << rt::ERROR();
        PRE.CLOSE();
        ASSERT_EQ(PRDD.OPEN(), 0);
        for (const char* account : {"111222333", "444555666"}) {
            PRDD.CLEAR();
            PRDD.EmployeeID = 7;
            PRDD.Routing = "011000015";
            PRDD.Account = account;
            ASSERT_EQ(PRDD.ADD(), 0) << rt::ERROR();
        }
        PRDD.CLOSE();
    }

    // The PRDDEP rows as "employee vendor account".
    static std::vector<std::string> depositRows() {
        std::vector<std::string> rows;
        rt::File<PRDDEPRecord> probe(PRDDEPDeclaration(), "PRDDEPPROBE", "PRB");
        EXPECT_EQ(probe.OPEN(), 0);
        probe.SET();
        while (probe.NEXT() == 0)
            rows.push_back(std::to_string(probe.EmployeeID) + " " + std::to_string(probe.VendorID) + " " +
                           probe.Account.str());
        probe.CLOSE();
        return rows;
    }

    static void addHeldInvoice(uint32_t id, uint8_t hold) {
        ASSERT_EQ(API.OPEN(), 0);
        API.CLEAR();
        API.InvoiceID = id;
        API.VendorID = 5;
        API.InvoiceNo = "H-" + std::to_string(id);
        API.PayStatusFlag = "O";
        API.HoldPayment = hold;
        API.HoldReason = hold ? "old reason" : "";
        ASSERT_EQ(API.ADD(), 0);
        API.CLOSE();
    }

    static APINVRecord storedInvoice(uint32_t id) {
        APINVRecord stored;
        EXPECT_EQ(API.OPEN(), 0);
        API.InvoiceID = id;
        if (API.GET(API.key("KEYINVOICEID")) == 0) stored = API;
        API.CLOSE();
        return stored;
    }

    suite::PreparedAnswers answers;
    suite::ThreadStandIn standIns{answers};
};

// Copied bank accounts wait for the save: Cancel writes none, OK writes two
// under the vendor's number, and the employee keeps its own.
TEST_F(VendorFormActions, AnEmployeesAccountsAreWrittenOnlyWithTheVendor) {
    addEmployee("Jr.");
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        answers.choose("BROWSEPREMP", [] { PRE.EmployeeID = 7; });
        user.window("Adding a Vendor")
            .press("?CopyFrom")
            .answer(3, "Select File")
            .inspect([](rt::Window& w) {
                EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), "Brown, Jr.; Alice J");
                EXPECT_EQ(rt::CLIP(w.control("?APV:Phone").text), "309-555-0101");
            })
            .inspect([&](rt::Window&) { EXPECT_EQ(depositRows().size(), 2u) << "nothing written yet"; });
        if (save)
            user.choose("?CurrentTab", "Miscellaneous").type("?APV:FederalID", "36-1234567").press("?OK");
        user.press("?Cancel");
        runForm(cl::InsertRecord);
    }
    const std::vector<std::string> rows = depositRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], "0 6 111222333");
    EXPECT_EQ(rows[3], "0 6 444555666");
    EXPECT_EQ(rows[0], "7 0 111222333") << "the employee's own rows stay";
}

// The contact's web address is cut to the vendor's 40 characters.
TEST_F(VendorFormActions, CopyFromAContactCutsTheWebAddress) {
    ASSERT_EQ(CMM.OPEN(), 0);
    CMM.CLEAR();
    CMM.RecordID = 3;
    CMM.Name = "Cedar Works";
    CMM.WebSite = "https://www.cedarworks.example/a-very-long-path";
    ASSERT_EQ(CMM.ADD(), 0);
    CMM.CLOSE();
    answers.then("BROWSECMMASTER", [](const suite::Question&) {
        EXPECT_EQ(REPORTFILTER.str(), "Called From APVendor");
        CMM.RecordID = 3;
        GLOBALRESPONSE = cl::RequestCompleted;
    });
    user.window("Adding a Vendor")
        .press("?CopyFrom")
        .answer(2, "Select File")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?APV:WebSite").text), "https://www.cedarworks.example/a-very-lo");
            EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), "Cedar Works");
        })
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(REPORTFILTER.str(), "");
}

// The draft in the outbox is a message Python's email package reads, to the
// vendor's address; without an at sign the user is told.
TEST_F(VendorFormActions, EmailGoesToTheVendorsAddress) {
    user.window("Changing a Vendor")
        .press("?SendEmail")
        .type("?APV:Email", "no-address")
        .press("?SendEmail")
        .answer(1, "Unable to Send Email")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    const std::filesystem::path outbox = dir.path() / "Outbox";
    std::vector<std::filesystem::path> drafts;
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) drafts.push_back(entry.path());
    ASSERT_EQ(drafts.size(), 1u);
    const vlmtest::ToolRun parsed = vlmtest::runTool(
        {"python3", "-c",
         "import sys, email; m = email.message_from_binary_file(open(sys.argv[1], 'rb')); print(m['To'])",
         drafts[0].string()});
    ASSERT_EQ(parsed.status, 0) << parsed.output;
    EXPECT_EQ(parsed.output, "ap@birch.example\n");
}

// An account typed that is not in the chart opens the lookup filtered as
// its "..." button filters it; the default account's lookup is unfiltered.
TEST_F(VendorFormActions, AnUnknownAccountOpensTheFilteredLookup) {
    REPORTFILTER = "left over";
    answers
        .then("BROWSEGLMASTER",
              [](const suite::Question&) { EXPECT_EQ(REPORTFILTER.str(), "Accounts Payable"); })
        .then("BROWSEGLMASTER", [](const suite::Question&) { EXPECT_EQ(REPORTFILTER.str(), ""); })
        .then("BROWSEGLMASTER", [](const suite::Question&) { EXPECT_EQ(REPORTFILTER.str(), ""); });
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Miscellaneous")
        .type("?APV:APAccount", "9999")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APV:APAccount")) << "cancelled: back"; })
        .type("?APV:DefaultAccount", "8888")
        .press("?CallLookup:5")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(answers.pending(), 0u);
}

// A hold is placed with the reason given, once; a release keeps the reason.
TEST_F(VendorFormActions, HoldsArePlacedAndReleasedOnTheHighlightedInvoice) {
    addHeldInvoice(1, 0);
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .press("?PlaceHold")
        .window("Placing a Payment Hold")
        .type("?HoldReason", "waiting for lien waiver")
        .press("?OK")
        .window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().row(1)[0].icon, 1);
            EXPECT_EQ(w.focus(), w.number("?OK"));
        })
        .press("?PlaceHold")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(storedInvoice(1).HoldPayment, 1);
    EXPECT_EQ(storedInvoice(1).HoldReason.str(), "Waiting For Lien Waiver");
    user.window("Changing a Vendor").choose("?CurrentTab", "Invoice History").press("?ReleaseHold").press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(storedInvoice(1).HoldPayment, 0);
    EXPECT_EQ(storedInvoice(1).HoldReason.str(), "Waiting For Lien Waiver");
}

// "Don't Print 1099" refuses the preview; 1099-MISC previews the year.
TEST_F(VendorFormActions, The1099PreviewFollowsThe1099Type) {
    ASSERT_EQ(APH.OPEN(), 0);
    APH.CLEAR();
    APH.RecordID = 1;
    APH.VendorID = 5;
    APH.Year = 2025;
    ASSERT_EQ(APH.ADD(), 0);
    APH.CLOSE();
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Miscellaneous")
        .choose("?APV:Print1099", "Don't Print 1099")
        .press("?Change:APHist")
        .answer(1, "Select 1099 Type")
        .choose("?APV:Print1099", "Print 1099-MISC")
        .press("?Change:APHist")
        .window("Previewing 1099-MISC")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?APH:Year").text), "2025"); })
        .press("?Cancel")
        .window("Changing a Vendor")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// In a view nothing changes: hold, Copy From and Set as Default do nothing,
// and EFT opens with the view request.
TEST_F(VendorFormActions, AViewChangesNothing) {
    addHeldInvoice(1, 0);
    user.window("Viewing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .press("?PlaceHold")
        .choose("?CurrentTab", "Miscellaneous")
        .press("?Change:APHist")
        .press("?EFT")
        .window("EFT Settings")
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?PRDD:Routing").readOnly); })
        .press("?Cancel")
        .window("Viewing a Vendor")
        .press("?OK");
    runForm(cl::ViewRecord, 5);
    EXPECT_EQ(storedInvoice(1).HoldPayment, 0);
    EXPECT_TRUE(user.messages().empty());
}

// Help shows the topic of the tab shown, or the form's own.
TEST_F(VendorFormActions, HelpFollowsTheTab) {
    const std::size_t before = kits::helpLog().requests().size();
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Notes")
        .press("?Help")
        .choose("?CurrentTab", "Remit To")
        .press("?Help")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    const auto& requests = kits::helpLog().requests();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before].topic, "html/AP_Vendors.htm#ap_notes_tab");
    EXPECT_EQ(requests[before + 1].topic, "html/AP_Vendors.htm#ap_insert_or_change_a_vendor_entry_screen");
}

// "Default to one of the addresses below" without addresses falls back to
// the vendor's own; Set as Default takes the highlighted one.
TEST_F(VendorFormActions, TheDefaultRemitToIsChosenOnTheRemitToTab) {
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Remit To")
        .choose("?RemitOption", "Default to one of the addresses below")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?RemitOption").choice, 1); })
        .press("?OK");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(storedVendor(5).DefaultRemitTo.str(), "");
    ASSERT_EQ(ARS.OPEN(), 0);
    ARS.CLEAR();
    ARS.RecordID = 12;
    ARS.VendorID = 5;
    ARS.Name = "Lockbox";
    ASSERT_EQ(ARS.ADD(), 0);
    ARS.CLOSE();
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Remit To")
        .press("?RemitToDefault")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?List:5").list().row(1)[0].icon, 1); })
        .press("?OK");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(storedVendor(5).DefaultRemitTo.str(), "12");
}

// Choosing "Subcontractor" marks the vendor for lien waivers, an existing
// vendor or a new one: the box shows the mark and OK saves it. Choosing
// "Vendor" again leaves the mark as it is.
TEST_F(VendorFormActions, ASubcontractorIsMarkedForLienWaivers) {
    addVendors({{9, "Acme Supply", true, "400 Oak Ave", "", "Springfield", "IL", "62701", "ap@acme.example", ""}});
    const auto chooseSubcontractor = [this] {
        user.choose("?CurrentTab", "Miscellaneous")
            .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?APV:PrintLienWaiver").checked); })
            .choose("?APV:Type", "Subcontractor")
            .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?APV:PrintLienWaiver").checked); })
            .choose("?APV:Type", "Vendor")
            .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?APV:PrintLienWaiver").checked); })
            .choose("?APV:Type", "Subcontractor");
    };
    user.window("Changing a Vendor");
    chooseSubcontractor();
    user.press("?OK");
    runForm(cl::ChangeRecord, 9);
    EXPECT_EQ(storedVendor(9).Type, "S");
    EXPECT_EQ(storedVendor(9).PrintLienWaiver, 1);

    uint32_t added = 0;
    user.window("Adding a Vendor").type("?APV:VendorName", "Quarry Road Masonry");
    chooseSubcontractor();
    user.type("?APV:FederalID", "36-7654321")
        .inspect([&added](rt::Window&) { added = APV.VendorID; })
        .press("?OK")
        .press("?Cancel");  // the form stays open for the next vendor
    runForm(cl::InsertRecord);
    ASSERT_NE(added, 0u);
    EXPECT_EQ(storedVendor(added).VendorName, "Quarry Road Masonry");
    EXPECT_EQ(storedVendor(added).Type, "S");
    EXPECT_EQ(storedVendor(added).PrintLienWaiver, 1);
}

// Zip, phone and fax are stored and shown as the field editors form them.
TEST_F(VendorFormActions, ZipPhoneAndFaxAreFormatted) {
    struct Case {
        std::string zip, phone, fax;        // as typed
        std::string zipAs, phoneAs, faxAs;  // as stored and shown
    };
    const Case cases[] = {
        {"627011234", "2175551234", "2175559999", "62701-1234", "(217) 555-1234", "(217) 555-9999"},
        {"62701", "5551234", "12175559999", "62701", "555-1234", "(217) 555-9999"},
        {"K1A0B1", "ext 12", "", "K1A 0B1", "ext 12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        user.window("Changing a Vendor")
            .type("?APV:Zip", c.zip)
            .type("?APV:Phone", c.phone)
            .type("?APV:Fax", c.fax)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(rt::CLIP(w.control("?APV:Zip").text), c.zipAs);
                EXPECT_EQ(rt::CLIP(w.control("?APV:Phone").text), c.phoneAs);
                EXPECT_EQ(rt::CLIP(w.control("?APV:Fax").text), c.faxAs);
            })
            .press("?OK");
        runForm(cl::ChangeRecord, 5);
        const APVENDORRecord stored = storedVendor(5);
        EXPECT_EQ(rt::CLIP(stored.Zip.str()), c.zipAs);
        EXPECT_EQ(rt::CLIP(stored.Phone.str()), c.phoneAs);
        EXPECT_EQ(rt::CLIP(stored.Fax.str()), c.faxAs);
    }
}

}  // namespace
}  // namespace vendortest
