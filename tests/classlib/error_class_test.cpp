#include <thread>

#include <gtest/gtest.h>

#include "classlib/error_catalogue.h"
#include "classlib_fixture.h"

namespace cltest {
namespace {

using cl::Level;
using cl::Msg;

class ErrorManager : public ClassLibTest {
protected:
    cl::ErrorClass errors;
};

TEST_F(ErrorManager, EachMessageAnswersTheLevelOfTheButtonPressed) {
    struct Case {
        Msg id;
        const char* title;
        int button;
        Level expected;
    };
    const Case cases[] = {
        {Msg::FileNotFound, "File Not Found", 1, Level::Notify},
        {Msg::ReadFailed, "Record Not Read", 1, Level::Notify},
        {Msg::AddFailed, "Record Not Added", 1, Level::Retry},
        {Msg::AddFailed, "Record Not Added", 2, Level::Cancel},
        {Msg::DuplicateKey, "Duplicate Entry", 1, Level::Notify},
        {Msg::PutFailed, "Record Not Saved", 1, Level::Retry},
        {Msg::PutFailed, "Record Not Saved", 2, Level::Cancel},
        {Msg::RecordChanged, "Record Changed", 1, Level::Notify},
        {Msg::DeleteFailed, "Record Not Deleted", 1, Level::Retry},
        {Msg::DeleteFailed, "Record Not Deleted", 2, Level::Cancel},
        {Msg::ConfirmDelete, "Delete Record", 1, Level::Benign},
        {Msg::ConfirmDelete, "Delete Record", 2, Level::Cancel},
        {Msg::AutoIncFailed, "Numbering Error", 1, Level::Retry},
        {Msg::AutoIncFailed, "Numbering Error", 2, Level::Cancel},
        {Msg::ViewFailed, "List Error", 1, Level::Notify},
        {Msg::DeleteNotAllowed, "Delete Not Allowed", 1, Level::Notify},
        {Msg::InsertNotAllowed, "Insert Not Allowed", 1, Level::Notify},
    };
    for (const Case& c : cases) {
        user.answer(c.button, c.title);
        EXPECT_EQ(errors.ThrowFile(c.id, "VENDOR"), c.expected) << c.title << " button " << c.button;
        EXPECT_EQ(shown().title, c.title);
        EXPECT_EQ(shown().text.find('%'), std::string::npos) << shown().text;
    }
}

TEST_F(ErrorManager, QuestionsDefaultToNotGoingOn) {
    for (const cl::CatalogueEntry& e : cl::errorCatalogue()) {
        if (e.answers[0] == e.answers[1]) {
            EXPECT_EQ(rt::buttonCount(e.buttons), 1) << e.title;
            continue;
        }
        EXPECT_EQ(rt::buttonCount(e.buttons), 2) << e.title;
        EXPECT_EQ(e.answers[size_t(e.defaultButton) - 1], Level::Cancel) << e.title << " defaults to going ahead";
    }
}

TEST_F(ErrorManager, FormsRefuseInsertsAndDeletesWithNumbers23And14) {
    EXPECT_EQ(int(Msg::InsertNotAllowed), 23);
    EXPECT_EQ(int(Msg::DeleteNotAllowed), 14);
    errors.SetProcedureName("UpdatePRDDepVendor");
    user.answer(1, "Delete Not Allowed").answer(1, "Insert Not Allowed");
    EXPECT_EQ(errors.Throw(Msg::DeleteNotAllowed), Level::Notify);
    EXPECT_EQ(shown().title, "Delete Not Allowed (UpdatePRDDepVendor)");
    EXPECT_EQ(shown().text, "Records cannot be deleted here.");
    EXPECT_EQ(errors.Throw(Msg::InsertNotAllowed), Level::Notify);
    EXPECT_EQ(shown().text, "Records cannot be added here.");
    errors.SetProcedureName();
}

TEST_F(ErrorManager, FillsInTheFileAndTheRuntimesErrorText) {
    ASSERT_EQ(VEN.OPEN(), 0);
    VEN.CLEAR();
    VEN.VendorID = 7;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), rt::kRecordNotFound);
    user.answer(1, "Record Not Read");
    errors.ThrowFile(Msg::ReadFailed, "VENDOR");
    EXPECT_EQ(shown().text, "A record of VENDOR could not be read.  Error: Record Not Found (35).");
    EXPECT_EQ(shown().icon, rt::Icon::Exclamation);
}

TEST_F(ErrorManager, ADriverErrorShowsTheDriversOwnMessageAndCode) {
    rt::store_detail::setDriverError("VENDOR", 5, "database is locked  ");
    user.answer(2, "Record Not Saved");
    EXPECT_EQ(errors.ThrowFile(Msg::PutFailed, "VENDOR"), Level::Cancel);
    EXPECT_EQ(shown().text,
              "The changes could not be saved in VENDOR.  Error: database is locked (5).|Do you want to try again?");
}

TEST_F(ErrorManager, ThrowMessageAddsTheCallersTextAsTheLastLine) {
    user.answer(1, "Delete Not Allowed");
    errors.ThrowMessage(Msg::DeleteNotAllowed, "Posted batches stay.");
    EXPECT_EQ(shown().text, "Records cannot be deleted here.|Posted batches stay.");
}

TEST_F(ErrorManager, AFatalMessageEndsTheProgramOnceAnswered) {
    user.answer(1, "File Open Error");
    try {
        errors.ThrowFile(Msg::OpenFailed, "VENDOR");
        FAIL() << "the program went on";
    } catch (const Halted& h) {
        EXPECT_EQ(h.code, 1);
        EXPECT_EQ(h.text, "File Open Error");
    }
    EXPECT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(shown().icon, rt::Icon::Stop);
}

TEST_F(ErrorManager, ANumberOutsideTheCatalogueIsRefused) {
    EXPECT_THROW(errors.Throw(Msg(99)), std::invalid_argument);
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(ErrorManager, ProcedureNamesNestAndAreGivenBack) {
    errors.SetProcedureName("BrowseAPVendor");
    errors.SetProcedureName("UpdateAPVendor  ");
    EXPECT_EQ(errors.GetProcedureName(), "UpdateAPVendor");
    errors.SetProcedureName();
    EXPECT_EQ(errors.GetProcedureName(), "BrowseAPVendor");
    user.answer(1, "Record Changed");
    errors.ThrowFile(Msg::RecordChanged, "VENDOR");
    EXPECT_EQ(shown().title, "Record Changed (BrowseAPVendor)");
    errors.SetProcedureName();
    errors.SetProcedureName();  // one more than named: nothing left to give back
    EXPECT_EQ(errors.GetProcedureName(), "");
    user.answer(1, "Record Changed");
    errors.ThrowFile(Msg::RecordChanged, "VENDOR");
    EXPECT_EQ(shown().title, "Record Changed");
}

TEST_F(ErrorManager, EachThreadKeepsItsOwnProcedureName) {
    errors.SetProcedureName("BrowseAPBatch");
    std::string seen, named;
    std::thread other([&] {
        seen = errors.GetProcedureName();
        errors.SetProcedureName("PrintAPAging");
        named = errors.GetProcedureName();
    });
    other.join();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(named, "PrintAPAging");
    EXPECT_EQ(errors.GetProcedureName(), "BrowseAPBatch");
    errors.SetProcedureName();
}

thread_local cl::ErrorStatusClass hostStatus;
cl::ErrorStatusClass& hostStatusOfThread() { return hostStatus; }

TEST_F(ErrorManager, InitChoosesWhereTheThreadsStatusIsKept) {
    errors.Init(&hostStatusOfThread);
    errors.SetProcedureName("HostProcedure");
    EXPECT_EQ(hostStatus.ProcedureName(), "HostProcedure");
    EXPECT_EQ(cl::ErrorStatusClass::ofThread().ProcedureName(), "");
    errors.Kill();
    EXPECT_EQ(errors.GetProcedureName(), "");
    hostStatus.PopProcedureName();
}

TEST_F(ErrorManager, TheErrorManagerInForceStandsForEveryThread) {
    EXPECT_EQ(cl::errorsInForce(), nullptr);
    cl::ErrorClass& fallback = cl::currentErrors();
    cl::setErrorsInForce(&errors);
    EXPECT_EQ(&cl::currentErrors(), &errors);
    cl::ErrorClass* onOtherThread = nullptr;
    std::thread([&] { onOtherThread = &cl::currentErrors(); }).join();
    EXPECT_EQ(onOtherThread, &errors);
    cl::setErrorsInForce(nullptr);
    EXPECT_EQ(&cl::currentErrors(), &fallback);
}

}  // namespace
}  // namespace cltest
