// Saving a vendor: the refusals and questions before anything is written,
// the writes beside the vendor (hold, contact row, note, remit-to), and all
// of them kept only with the vendor: a refused write or a program killed
// halfway leaves every one as it was.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/sign_on.h"
#include "support/tool_run.h"
#include "../../runtime/store/child_process.h"
#include "vendor_form_fixture.h"
#include "vlmap/vendors/vendor_save.h"

namespace vendortest {
namespace {

using vlmap::VendorForm;
using vlmap::VendorSaveAnswer;

constexpr uint32_t kOak = 1043;

class VendorSave : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        company(1, 0);
        addVendor({kOak, "Oak Ridge Concrete", true, "12 Quarry Rd", "", "Dayton", "OH", "45402", "", "Mary Smith"});
        addVendor({7, "Elm Street Lumber", true, "40 Elm St"});
    }
    void TearDown() override {
        vlmap::EndVendorSave(false);
        VendorFormTest::TearDown();
    }

    static void company(uint8_t notes, uint8_t duplicates) {
        ASSERT_EQ(SYS.OPEN(), 0);
        SYS.CLEAR();
        const bool exists = SYS.SET() == 0 && SYS.NEXT() == 0;
        SYS.VendorChangeNotes = notes;
        SYS.DuplicateVendorCheck = duplicates;
        EXPECT_EQ(exists ? SYS.PUT() : SYS.ADD(), 0);
        SYS.CLOSE();
    }
    static void addInvoice(uint32_t vendor, const char* status, uint32_t remitTo) {
        ASSERT_EQ(API.OPEN(), 0);
        const auto id = static_cast<uint32_t>(API.RECORDS() + 1);
        API.CLEAR();
        API.InvoiceID = id;
        API.VendorID = vendor;
        API.PayStatusFlag = status;
        API.RemitToID = remitTo;
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
        API.CLOSE();
    }
    static void addContactRow(uint32_t vendor, const std::string& name, const std::string& contact) {
        ASSERT_EQ(CMM.OPEN(), 0);
        CMM.CLEAR();
        CMM.EntityType = "V";
        CMM.EntityID = vendor;
        CMM.Name = name;
        CMM.Address1 = "12 Quarry Rd";
        CMM.City = "Dayton";
        CMM.State = "OH";
        CMM.Zip = "45402";
        CMM.Contact = contact;
        ASSERT_EQ(CMM.ADD(), 0);
        CMM.CLOSE();
    }

    // The vendor opened for change, in the APV buffer, and the form's copy.
    VendorForm openForChange(uint32_t id) {
        EXPECT_EQ(Access.APVENDOR.Open(), cl::Level::Benign);
        EXPECT_EQ(Access.USERDEF.Open(), cl::Level::Benign);
        opened_ = true;
        APV.CLEAR();
        APV.VendorID = id;
        EXPECT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        VendorForm form;
        form.request = cl::ChangeRecord;
        form.holdAtOpen = APV.HoldPayment;
        form.atOpen = APV;
        return form;
    }
    VendorForm openForInsert(const std::string& name) {
        EXPECT_EQ(Access.APVENDOR.Open(), cl::Level::Benign);
        opened_ = true;
        APV.CLEAR();
        APV.VendorID = 2000;
        APV.VendorName = name;
        VendorForm form;
        form.request = cl::InsertRecord;
        return form;
    }
    // What the form does: the save, the vendor's write, the end of the save.
    VendorSaveAnswer save(const VendorForm& form) {
        const VendorSaveAnswer answer = vlmap::SaveVendor(form);
        if (!answer.proceed) return answer;
        const int wrote = form.request == cl::InsertRecord ? APV.ADD() : APV.PUT();
        vlmap::EndVendorSave(wrote == 0);
        return answer;
    }
    void close() {
        if (!opened_) return;
        Access.USERDEF.Close();
        Access.APVENDOR.Close();
        opened_ = false;
    }

    // The rows as the outside tool reads them.
    std::string sql(const std::string& query) {
        const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", (dir.path() / "company.db").string(), query});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    std::string notes() { return sql("SELECT VendorID, Heading, Note FROM NOTES ORDER BY RecordID"); }
    // Every field the save may write, without the row versions that a rollback renews.
    std::string vendorRows() {
        return sql("SELECT VendorID, VendorName, City, Phone, HoldPayment FROM APVENDOR ORDER BY VendorID") +
               sql("SELECT EntityID, Name, Address1, City, Contact, FirstName, MiddleInitial, LastName FROM CMMASTER");
    }
    std::string invoices() { return sql("SELECT InvoiceID, PayStatusFlag, HoldPayment, RemitToID FROM APINV"); }

private:
    bool opened_ = false;
};

TEST_F(VendorSave, ABlankNameOrAMissingFederalIDRefusesBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        const char* name;
        const char* federalID;
        int answer;  // to the federal-ID question; 0: none asked
        bool wizard;
        bool proceeds;
        const char* focus;
        int wizardStep;
    };
    const Case cases[] = {
        {"blank name", "", "", 0, false, false, "?APV:VendorName", 0},
        {"blank name in the wizard", "", "", 0, true, false, "?APV:VendorName", 1},
        {"federal ID wanted", "Oak", "", 1, true, false, "?APV:FederalID", 2},
        {"saved without a federal ID", "Oak", "", 2, false, true, "", 0},
        {"federal ID entered", "Oak", "31-1234567", 0, false, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VendorForm form = openForChange(kOak);
        form.wizard = c.wizard;
        APV.VendorName = c.name;
        APV.FederalID = c.federalID;
        APV.Print1099 = 1;
        APV.City = "Xenia";
        if (std::string(c.name).empty()) user.answer(1, "Required Field");
        if (c.answer) user.answer(c.answer, "Missing Federal ID");
        const VendorSaveAnswer answer = vlmap::SaveVendor(form);
        EXPECT_EQ(answer.proceed, c.proceeds);
        EXPECT_EQ(answer.focus, c.focus);
        EXPECT_EQ(answer.wizardStep, c.wizardStep);
        if (answer.proceed) vlmap::EndVendorSave(false);
        EXPECT_EQ(notes(), "") << "nothing written";
        close();
    }
    const rt::MessageBox& required = user.messages().front();
    EXPECT_EQ(required.text, "Vendor Name is Required");
    EXPECT_EQ(required.icon, rt::Icon::Information);
    EXPECT_EQ(user.messages()[2].text,
              "This vendor has been selected to receive a 1099 at year's end,|but no Federal ID number has been "
              "entered. Would you like to|enter that number now?");
    EXPECT_EQ(user.messages()[2].buttons, "&Yes|&No");
}

TEST_F(VendorSave, DuplicatesAreAskedAboutOneAfterAnother) {
    company(1, 1);
    addVendors({{20, "OAK RIDGE CONCRETE", true, "9 Other Rd"}, {21, "Quarry Supply", true, "12 QUARRY RD"},
                {22, "Blank Address", true, ""}});
    VendorForm form = openForChange(kOak);
    user.answer(1, "Duplicate Vendor Name Found").answer(2, "Duplicate Vendor Address Found");
    const VendorSaveAnswer answer = vlmap::SaveVendor(form);
    EXPECT_FALSE(answer.proceed);
    EXPECT_EQ(answer.focus, "?APV:Address");
    ASSERT_EQ(user.messages().size(), 2u) << "the vendor itself and the blank address are passed over";
    EXPECT_EQ(user.messages()[0].text,
              "A vendor named Oak Ridge Concrete has already been entered (Vendor ID 20).|Do you still want to save "
              "this vendor?");
    EXPECT_EQ(user.messages()[1].text,
              "Vendor (21) Quarry Supply has already been entered with this address.|Do you still want to save this "
              "vendor?");
    EXPECT_EQ(user.messages()[1].icon, rt::Icon::Question);

    APV.Address = "";  // no address: only the name is asked about
    user.answer(1, "Duplicate Vendor Name Found");
    EXPECT_TRUE(vlmap::SaveVendor(form).proceed);
    vlmap::EndVendorSave(false);
    close();
}

TEST_F(VendorSave, TheHoldReachesOnlyTheVendorsOpenInvoices) {
    addInvoice(kOak, "O", 0);
    addInvoice(kOak, "R", 0);
    addInvoice(kOak, "P", 0);
    addInvoice(7, "O", 0);
    VendorForm form = openForChange(kOak);
    APV.HoldPayment = 1;
    EXPECT_TRUE(save(form).proceed);
    close();
    EXPECT_EQ(invoices(), "1|O|1|0\n2|R|0|0\n3|P|0|0\n4|O|0|0\n");
    EXPECT_NE(notes().find("> Vendor placed on Payment Hold"), std::string::npos);
}

TEST_F(VendorSave, TheContactRowFollowsTheVendorAndItsContactIsSplit) {
    struct Case {
        const char* contact;
        const char* split;
    };
    const Case cases[] = {{"Mary", "Mary||"},
                          {"Mary Smith", "Mary||Smith"},
                          {"Mary Ann Van Dyke", "Mary|A|Dyke"},
                          {"Mary  Dyke", "Mary||Dyke"}};
    addContactRow(kOak, "Oak Ridge Concrete", "Mary Smith");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        VendorForm form = openForChange(kOak);
        APV.Contact = c.contact;
        APV.City = std::string("City of ") + c.contact;
        EXPECT_TRUE(save(form).proceed);
        close();
        EXPECT_EQ(sql("SELECT FirstName || '|' || MiddleInitial || '|' || LastName, City FROM CMMASTER"),
                  std::string(c.split) + "|City of " + c.contact + "\n");
    }
    VendorForm other = openForChange(7);
    APV.City = "Xenia";
    EXPECT_TRUE(save(other).proceed);
    close();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM CMMASTER"), "1\n") << "a vendor without a contact row gets none";
}

TEST_F(VendorSave, TheChangeNoteIsWrittenAskedOrLeftOut) {
    struct Case {
        uint8_t setting;
        int answer;  // to "Add Note?"; 0: not asked
        bool changed;
        bool written;
    };
    const Case cases[] = {{1, 0, true, true}, {2, 1, true, true}, {2, 2, true, false},
                          {0, 0, true, false}, {2, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << int(c.setting) << " answer " << c.answer);
        sql("DELETE FROM NOTES");
        company(c.setting, 0);
        VendorForm form = openForChange(kOak);
        if (c.changed) APV.Zip = APV.Zip.str() == "45402" ? "45403" : "45402";
        if (c.answer) user.answer(c.answer, "Add Note?");
        EXPECT_TRUE(save(form).proceed);
        close();
        EXPECT_EQ(sql("SELECT COUNT(*) FROM NOTES"), c.written ? "1\n" : "0\n");
    }
    EXPECT_EQ(user.messages().front().text, "Add a note describing changes to this Vendor?");
}

TEST_F(VendorSave, ANewRemitToReachesTheUnpaidInvoicesWhenConfirmed) {
    addInvoice(kOak, "O", 0);
    addInvoice(kOak, "P", 0);
    addInvoice(kOak, "R", 4);
    for (int answer : {2, 1}) {
        VendorForm form = openForChange(kOak);
        APV.DefaultRemitTo = "4";
        user.answer(answer, "Confirm Changing Remit-To Address");
        EXPECT_TRUE(save(form).proceed);
        close();
        ASSERT_NO_FATAL_FAILURE(company(0, 0));
        if (answer == 2) {
            EXPECT_EQ(invoices(), "1|O|0|0\n2|P|0|0\n3|R|0|4\n") << "No changes nothing";
            sql("UPDATE APVENDOR SET DefaultRemitTo = '' WHERE VendorID = 1043");
        }
    }
    EXPECT_EQ(invoices(), "1|O|0|4\n2|P|0|0\n3|R|0|4\n");
    EXPECT_EQ(user.messages().front().text,
              "You have elected to change the default Remit-To address|for this vendor.  Do you wish to change the "
              "Remit-To|address on all unpaid invoices for this vendor?");
}

TEST_F(VendorSave, ARefusedVendorWriteUndoesEverythingAndASecondOKWritesOneNote) {
    addInvoice(kOak, "O", 0);
    addContactRow(kOak, "Oak Ridge Concrete", "Mary Smith");
    VendorForm form = openForChange(kOak);
    const std::string invoicesBefore = invoices();
    ASSERT_EQ(APVA.OPEN(), 0);  // another user saves the vendor meanwhile
    APVA.VendorID = kOak;
    ASSERT_EQ(APVA.GET(APVA.key("KEYVENDORID")), 0);
    APVA.Phone = "555-0100";
    ASSERT_EQ(APVA.PUT(), 0);
    APVA.CLOSE();
    const std::string contactBefore = vendorRows();

    APV.HoldPayment = 1;
    APV.VendorName = "Oak Ridge Concrete Inc";
    ASSERT_TRUE(vlmap::SaveVendor(form).proceed);
    EXPECT_EQ(APV.PUT(), rt::kRecordChanged);
    vlmap::EndVendorSave(false);
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(invoices(), invoicesBefore);
    EXPECT_EQ(vendorRows(), contactBefore) << "the other user's phone stays";

    APV.VendorID = kOak;  // read again, the user's changes kept, and saved
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.HoldPayment = 1;
    APV.VendorName = "Oak Ridge Concrete Inc";
    EXPECT_TRUE(save(form).proceed);
    close();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM NOTES"), "1\n");
    EXPECT_EQ(sql("SELECT HoldPayment FROM APINV"), "1\n");
    EXPECT_EQ(sql("SELECT Name FROM CMMASTER"), "Oak Ridge Concrete Inc\n");
}

TEST_F(VendorSave, ASaveKilledHalfwayLeavesAllOrNothing) {
    addInvoice(kOak, "O", 0);
    addContactRow(kOak, "Oak Ridge Concrete", "Mary Smith");
    vlmtest::closeFileManagers(true);
    const std::string before = vendorRows() + invoices() + notes();
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after the commit" : "killed before the commit");
        storetest::StoppedChild child([&] {
            VendorForm form = openForChange(kOak);
            APV.HoldPayment = 1;
            APV.City = "Xenia";
            const bool saved = vlmap::SaveVendor(form).proceed && APV.PUT() == 0;
            if (commit) vlmap::EndVendorSave(saved);
            return saved;
        });
        ASSERT_TRUE(child.done());
        child.kill();
        ASSERT_EQ(API.OPEN(), 0);  // the next opener undoes what the dead program left open
        API.CLOSE();
        const std::string after = vendorRows() + invoices() + notes();
        if (!commit) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(sql("SELECT City, HoldPayment FROM APVENDOR WHERE VendorID = 1043"), "Xenia|1\n");
            EXPECT_EQ(invoices(), "1|O|1|0\n");
            EXPECT_EQ(sql("SELECT City FROM CMMASTER"), "Xenia\n");
            EXPECT_EQ(sql("SELECT COUNT(*) FROM NOTES"), "1\n");
        }
    }
}

TEST_F(VendorSave, TheNoteReadsBackWithTheFederalIDMasked) {
    VendorForm form = openForChange(kOak);
    APV.FederalID = "31-1234567";
    APV.CreditLimit = 2500;
    EXPECT_TRUE(save(form).proceed);
    close();
    EXPECT_EQ(sql("SELECT VendorID, OwnerLink1, OwnerLink2, JobID, EquipmentID, Heading, UserID FROM NOTES"),
              "1043|987654|987654|NoJob|NoEquip|Changes to Vendor|TST\n");
    EXPECT_EQ(sql("SELECT Note FROM NOTES"),
              "The following 2 changes were made to this Vendor record:\r\n"
              "> FederalID of '******4567' was added.\r\n"
              "> Credit Limit of $2,500.00 was added.\r\n\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM NOTES WHERE Note LIKE '%1234567%'"), "0\n");
}

TEST_F(VendorSave, AnInsertWritesTheContactRowNoteNorHold) {
    addContactRow(2000, "Leftover", "");
    VendorForm form = openForInsert("New Vendor");
    APV.HoldPayment = 1;
    form.invoiceTypeText = "Subcontract Invoice";
    form.payTypeText = "Paid by Credit Card";
    EXPECT_TRUE(save(form).proceed);
    close();
    EXPECT_EQ(sql("SELECT DefaultInvoiceType, DefaultPayType FROM APVENDOR WHERE VendorID = 2000"), "2|3\n");
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(sql("SELECT Name FROM CMMASTER"), "New Vendor\n");
}

// The vendor form's own save, read back by the outside tool: the note and the
// activity log row as written, and the federal ID nowhere in clear.
TEST_F(VendorSave, TheFormsSaveReadsBackWithItsNoteAndLogRow) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Changing a Vendor")
        .type("?APV:City", "Xenia")
        .choose("?CurrentTab", 2)
        .type("?APV:FederalID", "31-1234567")
        .press("?OK");
    runForm(cl::ChangeRecord, kOak);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(sql("SELECT UserID, Area, Text FROM USERLOG"), "TST|AP Vendors|Changed vendor (1043) Oak Ridge Concrete\n");
    EXPECT_EQ(sql("SELECT Note FROM NOTES"),
              "The following 2 changes were made to this Vendor record:\r\n"
              "> City changed from 'Dayton' to 'Xenia.'\r\n"
              "> FederalID of '******4567' was added.\r\n\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM NOTES WHERE Note LIKE '%1234567%'"), "0\n");
}

// Whether another user could begin a write at the moment a failure of the
// vendor's write is told, asked of the outside tool: the error manager reads
// its status objects to title the message.
struct OthersWhileTold {
    static inline std::string database;
    static inline std::vector<int> statuses;
    static cl::ErrorStatusClass& probe() {
        statuses.push_back(vlmtest::runTool({"sqlite3", database, "BEGIN IMMEDIATE; COMMIT;"}).status);
        return cl::ErrorStatusClass::ofThread();
    }
};

// The vendor's own write refused by the database (a trigger stands in for a
// failing disk): the save is undone before the user is told, so other users
// can write while the message waits; Retry runs the whole save again, Cancel
// leaves every row as it was, and once the database takes the write OK
// saves the vendor with its note once.
TEST_F(VendorSave, ARefusedVendorWriteIsToldAfterTheSaveIsUndoneAndRetryRunsTheSaveAgain) {
    addInvoice(kOak, "O", 0);
    const std::string before = vendorRows() + invoices() + notes();
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON APVENDOR BEGIN SELECT RAISE(ABORT, 'refused'); END");
    OthersWhileTold::database = (dir.path() / "company.db").string();
    OthersWhileTold::statuses.clear();
    cl::ErrorClass probing;
    probing.Init(&OthersWhileTold::probe);
    Access.APVENDOR.SetErrors(&probing);
    bool checked = false;
    user.window("Changing a Vendor")
        .type("?APV:City", "Xenia")
        .press("?OK")
        .answer(1, "Record Not Saved")  // retry
        .answer(2, "Record Not Saved")  // cancel
        .inspect([&](rt::Window&) {
            EXPECT_EQ(vendorRows() + invoices() + notes(), before);
            sql("DROP TRIGGER refuse");
            checked = true;
        })
        .press("?OK");
    runForm(cl::ChangeRecord, kOak);
    Access.APVENDOR.SetErrors(cl::errorsInForce());
    ASSERT_TRUE(checked);
    EXPECT_EQ(OthersWhileTold::statuses, (std::vector<int>{0, 0})) << "another user's write was refused";
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(sql("SELECT City FROM APVENDOR WHERE VendorID = 1043"), "Xenia\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM NOTES"), "1\n");
}

}  // namespace
}  // namespace vendortest
