// A form run by the window manager for each request: insert, change,
// delete and view of a VENDOR record, the accept-all pass on OK, the cancel
// question, the history key and the titles.

#include <thread>

#include "runtime/thread.h"
#include "window_form_fixture.h"

namespace cltest {
namespace {

using cl::Level;

// --- insert ---------------------------------------------------------------

TEST_F(WindowFormTest, InsertShowsThePrimedNumberAndOkSavesIt) {
    ASSERT_EQ(addVendor("Acme"), 0);  // number 1
    user.window("UpdateVendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.title, "Adding a Vendor  (New)");
            EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "2");
        })
        .type("?VEN:Name", "Best Tools")
        .press("?OK");
    VendorForm form(cl::InsertRecord);
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(storedName(2), "Best Tools");
}

TEST_F(WindowFormTest, CancelledInsertGivesTheNumberBack) {
    user.window("UpdateVendor").type("?VEN:Name", "Never Saved").press("?Cancel");
    EXPECT_EQ(VendorForm(cl::InsertRecord).Run(), cl::RequestCancelled);
    EXPECT_EQ(VEN.RECORDS(), 0);

    user.window("UpdateVendor")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "1"); })
        .type("?VEN:Name", "Acme")
        .close();  // the close box gives the number back too
    EXPECT_EQ(VendorForm(cl::InsertRecord).Run(), cl::RequestCancelled);
    ASSERT_EQ(addVendor("Acme"), 0);
    EXPECT_EQ(VEN.VendorID, 1u);
}

TEST_F(WindowFormTest, RepeatedInsertPrimesTheNextRecordAndStaysCompletedAfterCancel) {
    user.window("UpdateVendor")
        .type("?VEN:Name", "Acme")
        .press("?OK")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "2");
            EXPECT_EQ(onScreen(w, "?VEN:Name"), "");
        })
        .type("?VEN:Name", "Best Tools")
        .press("?OK")
        .type("?VEN:Name", "Not Kept")
        .press("?Cancel");
    VendorForm form(cl::InsertRecord);
    form.InsertAction = cl::InsertMode::PrimeNext;
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(VEN.RECORDS(), 2);
    EXPECT_EQ(storedName(2), "Best Tools");
    ASSERT_EQ(addVendor("Cole"), 0);
    EXPECT_EQ(VEN.VendorID, 3u);  // the third primed number was given back
}

// The user picks a lower free number than the one drawn (vendors 1, 2, 4 and
// 7 exist, 8 is drawn, 5 is picked): the next vendor is offered 8 again.
TEST_F(WindowFormTest, SavingUnderAPickedNumberLeavesTheDrawnOneForTheNextRecord) {
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) ASSERT_EQ(addVendor(name), 0);
    for (uint32_t id : {3u, 5u, 6u}) {
        readVendor(id);
        ASSERT_EQ(VEN.DELETE(), 0);
    }
    user.window("UpdateVendor")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "8"); })
        .type("?VEN:Name", "Picked")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "5"); })
        .press("?OK")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "8"); })
        .type("?VEN:Name", "Kept")
        .press("?OK")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:VendorID"), "9"); })
        .press("?Cancel");
    VendorForm form(cl::InsertRecord);
    form.InsertAction = cl::InsertMode::PrimeNext;
    form.nameAccepted = [](VendorForm& f) {  // the form's list of free numbers, chosen from
        if (VEN.Name.str() == "Picked") {
            VEN.VendorID = 5;
            f.window.display(f.window.number("?VEN:VendorID"));
        }
        return cl::Level::Benign;
    };
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(storedName(5), "Picked");
    EXPECT_EQ(storedName(8), "Kept");
    ASSERT_EQ(addVendor("Next"), 0);
    EXPECT_EQ(VEN.VendorID, 9u);
}

// --- change ---------------------------------------------------------------

TEST_F(WindowFormTest, ChangeSavesTheRecord) {
    ASSERT_EQ(addVendor("Acme"), 0);
    readVendor(1);
    user.window("UpdateVendor")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, "Changing a Vendor  (Acme)"); })
        .type("?VEN:Name", "Acme Supply")
        .press("?OK");
    EXPECT_EQ(VendorForm(cl::ChangeRecord).Run(), cl::RequestCompleted);
    EXPECT_EQ(storedName(1), "Acme Supply");
}

// Another user saves the vendor while the form is open: OK reports it, the
// form shows that user's values and a second OK saves over them.
TEST_F(WindowFormTest, ChangeOfARecordAnotherUserChangedShowsTheirValues) {
    ASSERT_EQ(addVendor("Acme"), 0);
    readVendor(1);
    auto otherUserRenames = [](rt::Window&) {
        std::thread([] {
            ASSERT_EQ(VEN.OPEN(), 0);
            VEN.VendorID = 1;
            ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
            VEN.Name = "Renamed Elsewhere";
            ASSERT_EQ(VEN.PUT(), 0);
            VEN.CLOSE();
        }).join();
    };
    user.window("UpdateVendor")
        .inspect(otherUserRenames)
        .type("?VEN:Name", "Mine")
        .press("?OK")
        .answer(1, "Record Changed")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:Name"), "Renamed Elsewhere"); })
        .type("?VEN:Name", "Mine Again")
        .press("?OK");
    EXPECT_EQ(VendorForm(cl::ChangeRecord).Run(), cl::RequestCompleted);
    EXPECT_EQ(storedName(1), "Mine Again");
}

// --- delete ---------------------------------------------------------------

TEST_F(WindowFormTest, DeleteAsksOnOkAndDeletesOnlyOnYes) {
    ASSERT_EQ(addVendor("Acme"), 0);
    readVendor(1);
    user.window("UpdateVendor")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, "  (Acme)"); })
        .press("?OK")
        .answer(2, "Delete Record")
        .press("?Cancel");
    EXPECT_EQ(VendorForm(cl::DeleteRecord).Run(), cl::RequestCancelled);
    EXPECT_EQ(storedName(1), "Acme");

    readVendor(1);
    user.window("UpdateVendor").press("?OK").answer(1, "Delete Record");
    EXPECT_EQ(VendorForm(cl::DeleteRecord).Run(), cl::RequestCompleted);
    EXPECT_EQ(storedName(1), "(none)");
}

TEST_F(WindowFormTest, DeleteThatAsksFirstOpensNoWindow) {
    ASSERT_EQ(addVendor("Acme"), 0);
    for (auto [button, response, left] : {std::tuple{2, cl::RequestCancelled, 1}, {1, cl::RequestCompleted, 0}}) {
        readVendor(1);
        user.answer(button, "Delete Record");
        VendorForm form(cl::DeleteRecord);
        form.DeleteAction = cl::DeleteMode::Ask;
        EXPECT_EQ(form.Run(), response);
        EXPECT_EQ(VEN.RECORDS(), left);
    }
}

// --- view -----------------------------------------------------------------

TEST_F(WindowFormTest, ViewIsReadOnlyAndSavesNothing) {
    ASSERT_EQ(addVendor("Acme"), 0);
    readVendor(1);
    user.window("UpdateVendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.title, "View Record");
            EXPECT_TRUE(w.control("?VEN:Name").readOnly);
            EXPECT_EQ(onScreen(w, "?VEN:Name"), "Acme");
        })
        .press("?OK")
        .press("?Cancel");
    VendorForm form(cl::ViewRecord);
    EXPECT_EQ(form.Run(), cl::RequestCancelled);
    EXPECT_EQ(storedName(1), "Acme");
}

// An OK button named in a view request only closes the window.
TEST_F(WindowFormTest, OkOfAViewClosesWithoutSaving) {
    ASSERT_EQ(addVendor("Acme"), 0);
    readVendor(1);
    VEN.Name = "Changed in the buffer";
    struct ViewWithOk : VendorForm {
        ViewWithOk() : VendorForm(cl::ViewRecord) {}
        Level Init() override {
            Level l = VendorForm::Init();
            OkControl = window.number("?OK");
            return l;
        }
    } form;
    user.window("UpdateVendor").press("?OK");
    EXPECT_EQ(form.Run(), cl::RequestCancelled);
    EXPECT_EQ(storedName(1), "Acme");
}

// --- the accept-all pass ----------------------------------------------------

// The name handler asks a question when the user leaves the field but not
// in the pass, and refuses "BAD": the pass stops on the name with nothing
// saved, and the user can correct it.
TEST_F(WindowFormTest, AcceptAllPassSkipsQuestionsAndStopsOnARefusedField) {
    user.window("UpdateVendor")
        .type("?VEN:Name", "BAD")
        .answer(1, "Checked")
        .press("?OK")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?VEN:Name"));
            EXPECT_FALSE(w.inAcceptAll());
        })
        .type("?VEN:Name", "Good")
        .answer(1, "Checked")
        .press("?OK");
    VendorForm form(cl::InsertRecord);
    form.nameAccepted = [](VendorForm& f) {
        if (!f.window.inAcceptAll()) rt::MESSAGE("Name checked", "Checked");
        return rt::CLIP(VEN.Name.str()) == "BAD" ? Level::Notify : Level::Benign;
    };
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(VEN.RECORDS(), 1);
    EXPECT_EQ(storedName(1), "Good");
}

// --- cancel ---------------------------------------------------------------

TEST_F(WindowFormTest, CancelAsksOnlyWhenTheRecordWasChanged) {
    ASSERT_EQ(addVendor("Acme"), 0);
    readVendor(1);
    user.window("UpdateVendor").press("?Cancel");  // unchanged: no question
    VendorForm unchanged(cl::ChangeRecord);
    unchanged.CancelAction = cl::CancelMode::AskIfChanged;
    EXPECT_EQ(unchanged.Run(), cl::RequestCancelled);

    readVendor(1);
    user.window("UpdateVendor")
        .type("?VEN:Name", "Typed")
        .press("?Cancel")
        .answer(2, "Are you sure you want to cancel?")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:Name"), "Typed"); })
        .key(rt::keys::Esc)
        .answer(1, "Update Cancelled");
    VendorForm changed(cl::ChangeRecord);
    changed.CancelAction = cl::CancelMode::AskIfChanged;
    EXPECT_EQ(changed.Run(), cl::RequestCancelled);
    EXPECT_EQ(storedName(1), "Acme");
}

// --- history ----------------------------------------------------------------

TEST_F(WindowFormTest, HistoryKeyPutsBackTheValueLastSavedOnThisThread) {
    user.window("UpdateVendor").type("?VEN:Name", "Acme Supply").press("?OK");
    ASSERT_EQ(VendorForm(cl::InsertRecord).Run(), cl::RequestCompleted);

    user.window("UpdateVendor")
        .type("?VEN:Name", "Something Else")
        .key("?VEN:Name", kHistoryKey)
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:Name"), "Acme Supply"); })
        .press("?OK");
    ASSERT_EQ(VendorForm(cl::InsertRecord).Run(), cl::RequestCompleted);
    EXPECT_EQ(storedName(2), "Acme Supply");
}

// Another thread has its own history copy: nothing saved there yet, so the
// key puts back a blank name.
TEST_F(WindowFormTest, HistoryCopyBelongsToTheThread) {
    user.window("UpdateVendor").type("?VEN:Name", "Acme Supply").press("?OK");
    ASSERT_EQ(VendorForm(cl::InsertRecord).Run(), cl::RequestCompleted);

    rt::ScriptedUser other;
    other.window("UpdateVendor")
        .type("?VEN:Name", "Typed")
        .key("?VEN:Name", kHistoryKey)
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?VEN:Name"), ""); })
        .press("?Cancel");
    int response = 0;
    rt::ProcedureThread([&] { response = VendorForm(cl::InsertRecord).Run(); }, other).join();
    EXPECT_EQ(response, cl::RequestCancelled);
    EXPECT_TRUE(other.finished()) << other.pendingSteps();
}

// --- titles -------------------------------------------------------------------

TEST(FormTitle, FollowsTheRequest) {
    struct Case {
        int request;
        const char* title;
    };
    for (const Case& c : {Case{cl::InsertRecord, "Adding a Vendor  (New)"},
                          Case{cl::ChangeRecord, "Changing a Vendor  (12  Acme)"},
                          Case{cl::DeleteRecord, "  (12  Acme)"}, Case{cl::ViewRecord, "View Record"},
                          Case{cl::SelectRecord, ""}, Case{0, ""}}) {
        cl::WindowManager w("UpdateVendor");
        w.Request = c.request;
        EXPECT_EQ(w.FormTitle("Adding a Vendor", "Changing a Vendor", "12  Acme"), c.title) << c.request;
    }
}

}  // namespace
}  // namespace cltest
