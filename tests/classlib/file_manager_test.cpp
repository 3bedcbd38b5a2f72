#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "classlib_fixture.h"
#include "runtime/store/transaction.h"

namespace cltest {
namespace {

using cl::Level;

class FileManagerTest : public ClassLibTest {
protected:
    // Vendors 1 Acme, 2 Baker, 3 Cole, and VENDOR open through its manager.
    void SetUp() override {
        ClassLibTest::SetUp();
        ASSERT_EQ(VEN.OPEN(), 0);
        for (const char* name : {"Acme", "Baker", "Cole"}) ASSERT_EQ(addVendor(name), 0);
        ASSERT_EQ(VEN.CLOSE(), 0);
        ASSERT_EQ(Access.VENDOR.Open(), Level::Benign);
    }

    static std::string nameOf(uint32_t id) {
        VEN.CLEAR();
        VEN.VendorID = id;
        return Access.VENDOR.TryFetch(VEN.KEYVENDORID) == 0 ? VEN.Name.str() : "(none)";
    }

    // Runs `body` on another thread (with its own buffers and managers) and
    // waits for it.
    static void onOtherThread(const std::function<void()>& body) { std::thread(body).join(); }
};

TEST_F(FileManagerTest, OpensAreCountedSoTheLastCloseClosesTheFile) {
    cl::FileManager& m = Access.VENDOR;  // opened once by SetUp
    ASSERT_EQ(m.Open(), Level::Benign);
    EXPECT_EQ(m.OpenCount(), 2);
    m.Close();
    EXPECT_TRUE(VEN.isOpen());
    m.Close();
    EXPECT_FALSE(VEN.isOpen());
    m.Close();  // one close too many changes nothing
    EXPECT_EQ(m.OpenCount(), 0);
    ASSERT_EQ(m.Open(), Level::Benign);
    EXPECT_TRUE(VEN.isOpen());
}

TEST_F(FileManagerTest, AFileOpenedOutsideTheManagerStaysOpen) {
    ASSERT_EQ(INV.OPEN(), 0);
    ASSERT_EQ(Access.INVOICE.Open(), Level::Benign);
    Access.INVOICE.Close();
    EXPECT_TRUE(INV.isOpen());
}

TEST_F(FileManagerTest, EachThreadCountsItsOwnOpens) {
    bool openThere = true;
    onOtherThread([&] { openThere = Access.VENDOR.OpenCount() > 0 || VEN.isOpen(); });
    EXPECT_FALSE(openThere);
    EXPECT_EQ(Access.VENDOR.OpenCount(), 1);
}

TEST_F(FileManagerTest, AFileDeclaredUsedIsOpenedAndStaysOpen) {
    ASSERT_EQ(Access.INVOICE.UseFile(), Level::Benign);
    EXPECT_TRUE(INV.isOpen());
    EXPECT_EQ(Access.INVOICE.OpenCount(), 0);
    ASSERT_EQ(Access.INVOICE.Open(), Level::Benign);
    Access.INVOICE.Close();
    EXPECT_TRUE(INV.isOpen());
    EXPECT_EQ(Access.INVOICE.UseFile(), Level::Benign);  // already open
}

TEST_F(FileManagerTest, AMissingFileIsReportedAndLeftClosed) {
    using Opening = Level (cl::FileManager::*)();
    for (Opening open : {static_cast<Opening>(&cl::FileManager::Open), &cl::FileManager::UseFile}) {
        user.answer(1, "File Not Found");
        EXPECT_EQ((Access.NOTES.*open)(), Level::Notify);
        EXPECT_EQ(shown().text, "The file NOTES was not found.");
        EXPECT_FALSE(NOTE.isOpen());
        EXPECT_EQ(Access.NOTES.OpenCount(), 0);
        EXPECT_EQ(rt::ERRORCODE(), rt::kFileNotFound);
    }
}

TEST_F(FileManagerTest, AFileThatCannotBeOpenedEndsTheProgram) {
    // NOTES' layout over the VENDOR table: the declaration does not match.
    rt::File<TicketRecord> clash(NoteDeclaration(), "CLASH", "CLA");
    ASSERT_EQ(clash.setTable("VENDOR"), 0);
    cl::FileManager manager(clash);
    user.answer(1, "File Open Error");
    EXPECT_THROW(manager.Open(), Halted);
    EXPECT_NE(shown().text.find("CLASH could not be opened.  Error: "), std::string::npos) << shown().text;
    EXPECT_FALSE(clash.isOpen());
}

TEST_F(FileManagerTest, AFailedFetchIsReportedAndTryFetchOnlyAnswersTheCode) {
    VEN.CLEAR();
    VEN.VendorID = 9;
    EXPECT_EQ(Access.VENDOR.TryFetch(VEN.KEYVENDORID), rt::kRecordNotFound);
    EXPECT_TRUE(user.messages().empty());
    user.answer(1, "Record Not Read");
    EXPECT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Notify);
    EXPECT_EQ(shown().text, "A record of VENDOR could not be read.  Error: Record Not Found (35).");
    EXPECT_EQ(rt::ERRORCODE(), rt::kRecordNotFound);
    VEN.VendorID = 2;
    EXPECT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
    EXPECT_EQ(VEN.Name.str(), "Baker");
}

TEST_F(FileManagerTest, ReadingToTheEndIsQuietInBothDirections) {
    struct Case {
        Level (cl::FileManager::*read)();
        int (cl::FileManager::*tryRead)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {&cl::FileManager::Next, &cl::FileManager::TryNext, {"Acme", "Baker", "Cole"}},
        {&cl::FileManager::Previous, &cl::FileManager::TryPrevious, {"Cole", "Baker", "Acme"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        ASSERT_EQ(VEN.SET(VEN.KEYNAME), 0);
        while ((Access.VENDOR.*c.read)() == Level::Benign) names.push_back(VEN.Name.str());
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ((Access.VENDOR.*c.tryRead)(), rt::kRecordNotAvailable);
    }
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(FileManagerTest, AReadThatFailsOtherwiseIsReported) {
    ASSERT_EQ(INV.SET(), rt::kFileNotOpen);
    user.answer(1, "Record Not Read");
    EXPECT_EQ(Access.INVOICE.Next(), Level::Notify);
    EXPECT_EQ(shown().text, "A record of INVOICE could not be read.  Error: File Not Open (37).");
    EXPECT_EQ(Access.INVOICE.TryPrevious(), rt::kFileNotOpen);
}

TEST_F(FileManagerTest, ADuplicateKeyIsReportedWithoutAnOfferToRetry) {
    ASSERT_EQ(Access.INVOICE.Open(), Level::Benign);
    ASSERT_EQ(addInvoice(1, "A-1"), 0);
    INV.CLEAR();
    INV.VendorID = 1;
    INV.InvoiceNo = "a-1";
    EXPECT_EQ(Access.INVOICE.TryInsert(), rt::kDuplicateKey);
    EXPECT_TRUE(user.messages().empty());
    user.answer(1, "Duplicate Entry");
    EXPECT_EQ(Access.INVOICE.Insert(), Level::Notify);
    EXPECT_EQ(rt::buttonCount(shown().buttons), 1);
    EXPECT_EQ(INV.RECORDS(), 1);

    // Changing a vendor's number to one that is taken.
    VEN.CLEAR();
    VEN.VendorID = 3;
    ASSERT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
    VEN.VendorID = 1;
    EXPECT_EQ(Access.VENDOR.TryUpdate(), rt::kDuplicateKey);
    user.answer(1, "Duplicate Entry");
    EXPECT_EQ(Access.VENDOR.Update(), Level::Notify);
    EXPECT_EQ(nameOf(3), "Cole");
}

TEST_F(FileManagerTest, AnUpdateAfterAnotherUsersChangeIsRefusedAndReported) {
    VEN.CLEAR();
    VEN.VendorID = 2;
    ASSERT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
    onOtherThread([] {
        ASSERT_EQ(Access.VENDOR.Open(), Level::Benign);
        VEN.CLEAR();
        VEN.VendorID = 2;
        ASSERT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
        VEN.Name = "Baker Bros";
        ASSERT_EQ(Access.VENDOR.Update(), Level::Benign);
        Access.VENDOR.Close();
    });
    VEN.Name = "Baker & Son";
    EXPECT_EQ(Access.VENDOR.TryUpdate(), rt::kRecordChanged);
    EXPECT_TRUE(user.messages().empty());
    user.answer(1, "Record Changed");
    EXPECT_EQ(Access.VENDOR.Update(), Level::Notify);
    EXPECT_EQ(shown().text,
              "Another user changed or deleted this record of VENDOR after it was read.  It was left as that "
              "user saved it.");
    EXPECT_EQ(rt::ERRORCODE(), rt::kRecordChanged);
    EXPECT_EQ(nameOf(2), "Baker Bros");
}

// Another thread holds VENDOR in a transaction while `body` runs; writes of
// this thread wait 20 ms for it and then fail with 32.
void whileAnotherUserHoldsVendors(const std::function<void()>& body) {
    std::promise<bool> held;
    std::promise<void> done;
    std::thread holder([&] {
        bool started = VEN.OPEN() == 0 && rt::LOGOUT(1, {VEN});
        held.set_value(started);
        done.get_future().wait_for(std::chrono::seconds(10));
        if (started) rt::ROLLBACK();
        if (VEN.isOpen()) VEN.CLOSE();
    });
    if (held.get_future().get()) {
        rt::setLockWait(std::chrono::milliseconds(20));
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        rt::setLockWait(std::chrono::seconds(5));
    } else {
        ADD_FAILURE() << "the other user's transaction did not start";
    }
    done.set_value();
    holder.join();
}

TEST_F(FileManagerTest, AFailedWriteOffersToRetryAndCancelStopsIt) {
    struct Case {
        const char* title;
        std::function<Level()> write;
    };
    const Case cases[] = {
        {"Record Not Added",
         [] {
             VEN.CLEAR();
             VEN.Name = "Dale";
             return Access.VENDOR.Insert();
         }},
        {"Record Not Saved",
         [] {
             VEN.Name = "Acme Ltd";
             return Access.VENDOR.Update();
         }},
        {"Record Not Deleted", [] { return Access.VENDOR.DeleteRecord(false); }},
    };
    for (const Case& c : cases) {
        VEN.CLEAR();
        VEN.VendorID = 1;
        ASSERT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
        whileAnotherUserHoldsVendors([&] {
            user.answer(1, c.title).answer(2, c.title);  // retry, then cancel
            EXPECT_EQ(c.write(), Level::Cancel) << c.title;
        });
        EXPECT_EQ(user.messages().size() % 2, 0u);
        EXPECT_NE(shown().text.find("Error: File Is Locked By Another User (32)"), std::string::npos) << shown().text;
        EXPECT_EQ(rt::buttonCount(shown().buttons), 2);
    }
    EXPECT_EQ(VEN.RECORDS(), 3);
    EXPECT_EQ(nameOf(1), "Acme");
}

// A caller whose write group holds the database settles a failed write
// before the user is told: the settling runs once, ahead of the message, the
// message still gives the write's own cause, and a Retry goes back to the
// caller instead of writing again here.
TEST_F(FileManagerTest, AFailureSettledBeforeItIsToldGoesBackToTheCaller) {
    std::vector<size_t> settledAfter;  // messages shown when the settling ran
    Access.VENDOR.SettleFailureWith([&] {
        settledAfter.push_back(user.messages().size());
        EXPECT_EQ(nameOf(2), "Baker");  // a read that succeeds clears the error state
    });
    whileAnotherUserHoldsVendors([&] {
        user.answer(1, "Record Not Added");  // retry
        VEN.CLEAR();
        VEN.Name = "Dale";
        EXPECT_EQ(Access.VENDOR.Insert(), Level::Retry);
    });
    EXPECT_EQ(settledAfter, std::vector<size_t>{0});
    EXPECT_EQ(user.messages().size(), 1u) << "tried once";
    EXPECT_NE(shown().text.find("Error: File Is Locked By Another User (32)"), std::string::npos) << shown().text;
    EXPECT_EQ(Access.VENDOR.LastWriteAnswer(), Level::Retry);

    VEN.CLEAR();  // the settling ran once: the next write is the manager's own again
    VEN.Name = "Dale";
    EXPECT_EQ(Access.VENDOR.Insert(), Level::Benign);
    EXPECT_EQ(Access.VENDOR.LastWriteAnswer(), Level::Benign);
    EXPECT_EQ(settledAfter.size(), 1u);
    EXPECT_EQ(VEN.RECORDS(), 4);
}

TEST_F(FileManagerTest, DeletingAsksFirstUnlessToldNotTo) {
    struct Case {
        bool ask;
        int answer;  // 0: no question
        Level expected;
        bool deleted;
    };
    const Case cases[] = {
        {true, 1, Level::Benign, true},
        {true, 2, Level::Cancel, false},
        {false, 0, Level::Benign, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(addVendor("Temp"), 0);
        uint32_t id = VEN.VendorID;
        if (c.answer) user.answer(c.answer, "Delete Record");
        std::size_t before = user.messages().size();
        EXPECT_EQ(Access.VENDOR.DeleteRecord(c.ask), c.expected);
        EXPECT_EQ(user.messages().size(), before + (c.answer ? 1 : 0));
        EXPECT_EQ(nameOf(id), c.deleted ? "(none)" : "Temp");
    }
    EXPECT_EQ(shown().text, "Do you want to delete this record?");
}

TEST_F(FileManagerTest, DeletingARecordAnotherUserChangedIsReported) {
    VEN.CLEAR();
    VEN.VendorID = 3;
    ASSERT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
    onOtherThread([] {
        ASSERT_EQ(Access.VENDOR.Open(), Level::Benign);
        VEN.CLEAR();
        VEN.VendorID = 3;
        ASSERT_EQ(Access.VENDOR.Fetch(VEN.KEYVENDORID), Level::Benign);
        VEN.Name = "Cole Inc";
        ASSERT_EQ(Access.VENDOR.Update(), Level::Benign);
        Access.VENDOR.Close();
    });
    user.answer(1, "Delete Record").answer(1, "Record Changed");
    EXPECT_EQ(Access.VENDOR.DeleteRecord(), Level::Notify);
    EXPECT_EQ(nameOf(3), "Cole Inc");
}

TEST_F(FileManagerTest, APrimedNumberIsKeptForThisUserUntilUsedOrGivenBack) {
    VEN.Name = "left over";
    ASSERT_EQ(Access.VENDOR.PrimeRecord(), Level::Benign);
    EXPECT_EQ(VEN.Name.str(), "");
    EXPECT_EQ(VEN.VendorID, 4u);

    uint32_t otherThreadsNumber = 0;
    onOtherThread([&] {
        ASSERT_EQ(Access.VENDOR.Open(), Level::Benign);
        ASSERT_EQ(Access.VENDOR.PrimeAutoInc(), Level::Benign);
        otherThreadsNumber = VEN.VendorID;
        Access.VENDOR.CancelAutoInc();
        Access.VENDOR.Close();
    });
    EXPECT_EQ(otherThreadsNumber, 5u);

    Access.VENDOR.CancelAutoInc();
    ASSERT_EQ(Access.VENDOR.PrimeAutoInc(), Level::Benign);
    EXPECT_EQ(VEN.VendorID, 4u);  // given back, drawn again
    VEN.Name = "Dale";
    ASSERT_EQ(Access.VENDOR.Insert(), Level::Benign);
    EXPECT_EQ(nameOf(4), "Dale");
    Access.VENDOR.CancelAutoInc();  // nothing left to give back
    ASSERT_EQ(Access.VENDOR.PrimeRecord(), Level::Benign);
    EXPECT_EQ(VEN.VendorID, 5u);
}

TEST_F(FileManagerTest, PrimingAFileWithoutNumbersOnlyClearsTheBuffer) {
    ASSERT_EQ(NOTE.CREATE(), 0);
    ASSERT_EQ(Access.NOTES.Open(), Level::Benign);
    NOTE.Note = "old";
    EXPECT_EQ(Access.NOTES.PrimeRecord(), Level::Benign);
    EXPECT_EQ(NOTE.Note.str(), "");
}

TEST_F(FileManagerTest, NumbersThatRunOutAreReportedWithAnOfferToRetry) {
    ASSERT_EQ(Access.TICKET.Open(), Level::Benign);
    TIC.CLEAR();
    TIC.Number = 255;
    ASSERT_EQ(Access.TICKET.Insert(), Level::Benign);
    EXPECT_EQ(Access.TICKET.TryPrimeAutoInc(), rt::kNoAutoNumber);
    EXPECT_TRUE(user.messages().empty());
    user.answer(1, "Numbering Error").answer(2, "Numbering Error");
    EXPECT_EQ(Access.TICKET.PrimeAutoInc(), Level::Cancel);
    EXPECT_EQ(shown().text,
              "No number could be drawn for a new record of TICKET.  Error: No Number Left For The Auto-Numbered "
              "Key (41).|Do you want to try again?");
}

TEST_F(FileManagerTest, ErrorsGoToTheManagerGivenElseToTheOneInForce) {
    static thread_local cl::ErrorStatusClass givenStatus, forceStatus;
    cl::ErrorClass given, force;
    given.Init([]() -> cl::ErrorStatusClass& { return givenStatus; });
    force.Init([]() -> cl::ErrorStatusClass& { return forceStatus; });
    given.SetProcedureName("Given");
    force.SetProcedureName("InForce");
    VEN.CLEAR();
    VEN.VendorID = 99;

    struct Case {
        cl::ErrorClass* setErrors;
        cl::ErrorClass* inForce;
        const char* title;
    };
    const Case cases[] = {
        {nullptr, nullptr, "Record Not Read"},
        {nullptr, &force, "Record Not Read (InForce)"},
        {&given, &force, "Record Not Read (Given)"},
        {&given, nullptr, "Record Not Read (Given)"},
    };
    for (const Case& c : cases) {
        Access.VENDOR.SetErrors(c.setErrors);
        cl::setErrorsInForce(c.inForce);
        user.answer(1, "Record Not Read");
        Access.VENDOR.Fetch(VEN.KEYVENDORID);
        EXPECT_EQ(shown().title, c.title);
    }
    givenStatus.PopProcedureName();
    forceStatus.PopProcedureName();
}

}  // namespace
}  // namespace cltest
