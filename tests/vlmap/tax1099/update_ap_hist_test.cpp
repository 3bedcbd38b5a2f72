// UpdateAPHist through the scripted user: the change note by the company's
// setting, with Federal IDs masked; the vendor's settings written on insert
// without a note; and the refusals that write nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/tax1099/tax1099_state.h"
#include "vlmap/tax1099/update_ap_hist.h"

namespace tax1099test {
namespace {

// Title of the form when it changes a record. Scripts name it once for the opening and again after
// a refusal, when the same window must still be there.
constexpr const char* kChanging = "Changing a Vendor Record";

// Gives each test vendor 12 on the 1099-MISC with a Federal ID and one 2025 history record of
// 1000, and vendor 13 on the 1099-INT with neither an ID nor history. Tests script the user first,
// then run the form, then read the files again to see what was really written.
class HistoryForm : public vlmtest::ModuleCompany {
protected:
    HistoryForm() : ModuleCompany({.files = {&APH, &APV, &SYS, &NOTE, &USR}}) {}
    void SetUp() override {
        ModuleCompany::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check is
        // what stops the records being added to a company that was not set up.
        if (HasFatalFailure()) return;
        vlmtest::OpenedFiles open{&APH, &SYS, &USR};
        USR.CLEAR();
        USR.USERID = "ABC";
        USR.VendorAccess = 1;
        ASSERT_EQ(USR.ADD(), 0);
        SYS.CLEAR();
        // 1 writes the change note without asking, 2 asks first and 0 writes none; setting()
        // switches between them.
        SYS.VendorChangeNotes = 1;
        ASSERT_EQ(SYS.ADD(), 0);
        books::vendor({.id = 12, .name = "Acme Rentals", .more = [](APVENDORRecord& v) {
                           v.Print1099 = 1;
                           v.Print1099Box = 7;
                           v.FederalID = "12-3456789";
                       }});
        books::vendor({.id = 13, .name = "Harbor Bank", .more = [](APVENDORRecord& v) {
                           v.Print1099 = 2;
                           v.Print1099Box = 1;
                       }});
        APH.CLEAR();
        APH.RecordID = 1;
        APH.VendorID = 12;
        APH.Year = 2025;
        APH.Amount = rt::Decimal(1000);
        ASSERT_EQ(APH.ADD(), 0);
        // An insert takes its year from this global, so the insert tests see 2025 without typing
        // it.
        vlmap::tax1099::ModYear = 2025;
    }

    // Rewrites the first record of each file, relying on it being the one SetUp added. Call it
    // before the form runs.
    void setting(uint8_t notes, uint8_t access = 1) {
        vlmtest::OpenedFiles open{&SYS, &USR};
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.VendorChangeNotes = notes;
        ASSERT_EQ(SYS.PUT(), 0);
        USR.SET();
        ASSERT_EQ(USR.NEXT(), 0);
        USR.VendorAccess = access;
        ASSERT_EQ(USR.PUT(), 0);
    }
    // The form run on history record 1 with `request`.
    void run(int request) {
        {
            // The inner block limits `open` to the read. The record read stays in the APH buffer,
            // which is how the form learns which one to work on.
            vlmtest::OpenedFiles open{&APH};
            APH.CLEAR();
            APH.SET();
            ASSERT_EQ(APH.NEXT(), 0);
        }
        GLOBALREQUEST = static_cast<uint8_t>(request);
        UpdateAPHist();
    }
    // Gives the note texts in the order the file returns them. Any nonzero result from NEXT ends
    // the loop, so a read error looks the same as the end of the file.
    std::vector<std::string> notes() {
        vlmtest::OpenedFiles open{&NOTE};
        std::vector<std::string> texts;
        NOTE.SET();
        while (NOTE.NEXT() == 0) texts.push_back(NOTE.Note.str());
        return texts;
    }
    // Reads the vendor again by its key, so a test compares what was saved and not what the form
    // left in the buffer. The check is EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    APVENDORRecord vendor(uint32_t id) {
        vlmtest::OpenedFiles open{&APV};
        APV.CLEAR();
        APV.VendorID = id;
        EXPECT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        return APV.record();
    }
    std::vector<APHISTRecord> history() {
        vlmtest::OpenedFiles open{&APH};
        std::vector<APHISTRecord> rows;
        APH.SET();
        while (APH.NEXT() == 0) rows.push_back(APH.record());
        return rows;
    }
};

TEST_F(HistoryForm, FourChangesMakeOneNoteInTheirOrderWithTheIdsMasked) {
    // These steps are only queued here; they play when run() opens the form.
    user.window(kChanging)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?APH:VendorID").disabled);
            EXPECT_TRUE(w.control("?APH:Year").disabled);
            EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), "Acme Rentals");
        })
        .type("?APH:Amount", "1250.50")
        .type("?APV:FederalID", "98-7654321")
        .choose("?APV:Print1099", 3)
        .type("?APV:Print1099Box", "1")
        .press("?OK");
    run(cl::ChangeRecord);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    // The note lists amount, ID, type and box in that order. Masking keeps the last four
    // characters and stars the rest, dash included: the ten characters of 12-3456789 become six
    // stars and 6789.
    EXPECT_THAT(notes(), ::testing::ElementsAre("The following 4 changes were made to this Vendor record:\r\n"
                                                "> Amount paid in 2025 was changed from 1,000.00 to 1,250.50.\r\n"
                                                "> Federal ID was changed from '******6789' to '******4321'.\r\n"
                                                "> 1099 Type switched to 1099-INT\r\n"
                                                "> 1099 Box changed from 7 to 1\r\n"));
    // The option chosen is one higher than the value stored: the third option, 1099-INT, is saved
    // as 2.
    const APVENDORRecord v = vendor(12);
    EXPECT_EQ(v.Print1099, 2);
    EXPECT_EQ(v.Print1099Box, 1);
    EXPECT_EQ(v.FederalID.str(), "98-7654321");
    EXPECT_EQ(history().at(0).Amount.value(), rt::Decimal::fromText("1250.50"));
}

// One row of the note table: `setting` goes into VendorChangeNotes, `edit` queues the typing, and
// `notes` is the exact content expected in the note file afterwards.
struct NoteCase {
    const char* name;
    uint8_t setting;
    std::function<void(rt::ScriptedUser&)> edit;
    int answer;  // to "Add Note?": 0 not asked
    std::vector<std::string> notes;
};

class HistoryNotes : public HistoryForm, public ::testing::WithParamInterface<NoteCase> {};

// The answer is queued after OK because the question comes only on saving. The request completes
// in each case, so declining the note does not undo the save.
TEST_P(HistoryNotes, TheSettingAndTheChangesDecideTheNote) {
    setting(GetParam().setting);
    user.window(kChanging);
    GetParam().edit(user);
    user.press("?OK");
    if (GetParam().answer) user.answer(GetParam().answer, "Add a note describing changes to this Vendor?");
    run(cl::ChangeRecord);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(notes(), GetParam().notes);
}

const std::string kRemoved =
    "The following change was made to this Vendor record:\r\n> Federal ID of '******6789' was removed.\r\n";

// An amount retyped as 1000 equals the stored value and counts as no change. The last lambda turns
// each case name into part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryNotes,
    ::testing::Values(
        NoteCase{"SameValuesRetyped", 1,
                 [](rt::ScriptedUser& u) { u.type("?APH:Amount", "1000").type("?APV:FederalID", "12-3456789"); },
                 0, {}},
        NoteCase{"IdRemoved", 1, [](rt::ScriptedUser& u) { u.type("?APV:FederalID", ""); }, 0, {kRemoved}},
        NoteCase{"SettingOffAsksNothing", 0, [](rt::ScriptedUser& u) { u.type("?APV:FederalID", ""); }, 0, {}},
        NoteCase{"AskedAndAgreed", 2, [](rt::ScriptedUser& u) { u.type("?APV:FederalID", ""); }, 1, {kRemoved}},
        NoteCase{"AskedAndRefused", 2, [](rt::ScriptedUser& u) { u.type("?APV:FederalID", ""); }, 2, {}}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

// Vendor 13 has no Federal ID from SetUp, so typing one is reported as added and not as changed.
TEST_F(HistoryForm, AnIdTypedWhereThereWasNoneIsAdded) {
    {
        vlmtest::OpenedFiles open{&APH};
        APH.CLEAR();
        APH.RecordID = 2;
        APH.VendorID = 13;
        APH.Year = 2025;
        APH.Amount = rt::Decimal(500);
        ASSERT_EQ(APH.ADD(), 0);
    }
    user.window(kChanging).type("?APV:FederalID", "555-12-3456").press("?OK");
    // run() is not used here because it would read record 1, vendor 12. The record just added is
    // still in the APH buffer, and the form opens on that.
    GLOBALREQUEST = cl::ChangeRecord;
    UpdateAPHist();
    EXPECT_THAT(notes(), ::testing::ElementsAre("The following change was made to this Vendor record:\r\n"
                                                "> Federal ID of '*******3456' was added.\r\n"));
}

// The note setting is 1 and both the box and the ID are changed, which would bring a note on a
// change; on an insert the vendor is updated silently.
TEST_F(HistoryForm, AnInsertWritesTheVendorsSettingsWithoutANote) {
    user.window("Adding a Vendor Record")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?APH:Year").text), "2025"); })
        .type("?APH:VendorID", "13")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), "Harbor Bank"); })
        .type("?APH:Amount", "640")
        .type("?APV:Print1099Box", "10")
        .type("?APV:FederalID", "55-5123456")
        .press("?OK");
    GLOBALREQUEST = cl::InsertRecord;
    UpdateAPHist();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_THAT(notes(), ::testing::IsEmpty());
    EXPECT_EQ(vendor(13).Print1099Box, 10);
    EXPECT_EQ(vendor(13).FederalID.str(), "55-5123456");
    // The size check is fatal because the next lines index the second row.
    ASSERT_EQ(history().size(), 2u);
    EXPECT_EQ(history()[1].VendorID, 13u);
    EXPECT_EQ(history()[1].Year, 2025);
}

// A second record of one vendor and year, and a box the vendor's form has
// no amount for, are refused; cancelling then writes nothing.
TEST_F(HistoryForm, ASecondVendorYearAndABoxOutsideTheFormAreRefused) {
    // The year is not typed: it comes from ModYear as 2025, which vendor 12 already has. The
    // window is named again after the message because the refused form stays open until Cancel.
    user.window("Adding a Vendor Record")
        .type("?APH:VendorID", "12")
        .type("?APH:Amount", "640")
        .press("?OK")
        .answer(1, "This vendor already has 1099 history for 2025.")
        .window("Adding a Vendor Record")
        .press("?Cancel");
    GLOBALREQUEST = cl::InsertRecord;
    UpdateAPHist();
    EXPECT_EQ(history().size(), 1u);

    user.window(kChanging)
        .choose("?APV:Print1099", 3)  // 1099-INT: box 7 is a text there
        .press("?OK")
        .answer(1, "Box 7 has no amount on the 1099-INT.")
        .window(kChanging)
        .press("?Cancel");
    run(cl::ChangeRecord);
    // The form type is still 1, so the 1099-INT chosen before the refusal never reached the vendor
    // file.
    EXPECT_EQ(vendor(12).Print1099, 1);
    EXPECT_THAT(notes(), ::testing::IsEmpty());
}

TEST_F(HistoryForm, AUserWithoutVendorRightsIsDeniedAndADeleteRefused) {
    // Access 0 is refused before the form opens, so the script holds an answer but no window.
    setting(1, 0);
    user.answer(1, "This user is not allowed to make changes|to Vendor records.");
    run(cl::ChangeRecord);
    EXPECT_NE(GLOBALRESPONSE, cl::RequestCompleted);
    // The right is given back so that the next refusal comes from the delete request itself and
    // not from the user's access.
    setting(1, 1);
    user.answer(1, "Delete");
    run(cl::DeleteRecord);
    EXPECT_EQ(history().size(), 1u);
}

// Another user changed the vendor while the form was open: the write is
// refused and told, and the history stays as it was.
TEST_F(HistoryForm, AVendorChangedMeanwhileIsToldAndTheHistoryUnsaved) {
    user.window(kChanging)
        .type("?APH:Amount", "2000")
        .inspect([](rt::Window&) {
            // Plays the other user between the typing and OK. It writes through APVA, a second
            // buffer on the vendor file, so the form's own APV buffer keeps the values it read
            // earlier and the save can notice the difference.
            vlmtest::OpenedFiles open{&APVA};
            APVA.CLEAR();
            APVA.VendorID = 12;
            ASSERT_EQ(APVA.GET(APVA.key("KEYVENDORID")), 0);
            APVA.Phone = "555-0100";
            ASSERT_EQ(APVA.PUT(), 0);
        })
        .press("?OK")
        .answer(1, "Saving APVendor")
        .window(kChanging)
        .press("?Cancel");
    run(cl::ChangeRecord);
    // The 2000 typed is not saved although only the vendor was in conflict: the two writes stand
    // or fall together. The other user's phone number must survive too.
    EXPECT_EQ(history().at(0).Amount.value(), rt::Decimal(1000));
    EXPECT_EQ(vendor(12).Phone.str(), "555-0100");
}

}  // namespace
}  // namespace tax1099test
