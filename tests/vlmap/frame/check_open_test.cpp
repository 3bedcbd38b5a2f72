#include "vlmap/frame/check_open.h"

#include <chrono>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/errors.h"
#include "runtime/store/child_process.h"
#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"
#include "support/halt_catcher.h"

namespace {

struct NoteRecord {
    uint32_t NoteID{};
    rt::Text<40> Subject;
};

const rt::Declaration& notesWithoutKey() {
    using R = NoteRecord;
    static const rt::Declaration d =
        rt::Declare<R>("NOTES", "NOTE").field("NoteID", &R::NoteID).field("Subject", &R::Subject);
    return d;
}

const rt::Declaration& notesWithKey() {
    using R = NoteRecord;
    static const rt::Declaration d = rt::Declare<R>("NOTES", "NOTE")
                                         .field("NoteID", &R::NoteID)
                                         .field("Subject", &R::Subject)
                                         .key("KEYNOTEID", {rt::asc("NoteID")}, rt::Unique);
    return d;
}

using vlmtest::Halted;

class CheckOpenTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (notes_.isOpen()) notes_.CLOSE();
        rt::setDatabaseWait(std::chrono::seconds(10));
    }
    // Runs CheckOpen and answers the halt text, or "" when it returned.
    std::string checkOpen(bool create, bool skipCreate) {
        try {
            EXPECT_TRUE(vlmap::CheckOpen(notes_, create, skipCreate));
            return "";
        } catch (const Halted& h) {
            return h.text;
        }
    }
    // Another process holding the whole database, as a backup tool might;
    // it lets go after `seconds` (0: only when killed).
    static bool holdDatabase(const std::string& folder, unsigned seconds) {
        sqlite3* db = nullptr;
        if (sqlite3_open((folder + "/company.db").c_str(), &db) != SQLITE_OK) return false;
        if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        if (seconds) ::alarm(seconds);
        return true;
    }

    vlmtest::CompanyFolder dir_;
    vlmtest::HaltCatcher halt_;
    rt::File<NoteRecord> notes_{notesWithKey()};
    rt::ScriptedUser user_;
    rt::ThreadUserPort port_{user_};
};

TEST_F(CheckOpenTest, AMissingFileIsCreatedWhenAllowed) {
    EXPECT_EQ(checkOpen(true, false), "");
    EXPECT_TRUE(notes_.isOpen());
    EXPECT_TRUE(user_.messages().empty());
}

TEST_F(CheckOpenTest, AMissingFileThatMayNotBeCreatedEndsTheProgram) {
    user_.answer(1, "File Creation Error");
    EXPECT_EQ(checkOpen(false, false), "File Creation Error!");
    EXPECT_FALSE(notes_.isOpen());
}

TEST_F(CheckOpenTest, SkippingCreationEndsWithADiskError) {
    user_.answer(1, "File Access Error");
    EXPECT_EQ(checkOpen(true, true), "Disk Error");
}

TEST_F(CheckOpenTest, AFileAlreadyOpenCountsAsOpenAndLeaves52) {
    ASSERT_EQ(checkOpen(true, false), "");
    EXPECT_EQ(checkOpen(true, false), "");
    EXPECT_EQ(rt::ERRORCODE(), rt::kFileAlreadyOpen);
}

TEST_F(CheckOpenTest, AKeyToRebuildIsRebuiltWhenTheUserAgrees) {
    {
        rt::File<NoteRecord> old(notesWithoutKey());
        ASSERT_EQ(old.CREATE(), 0);
    }
    user_.answer(1, "Invalid Key");
    EXPECT_EQ(checkOpen(true, false), "");
    EXPECT_TRUE(notes_.isOpen());
    EXPECT_EQ(notes_.GET(notes_.key("KEYNOTEID")), rt::kRecordNotFound);
}

TEST_F(CheckOpenTest, AKeyTheUserWillNotRebuildEndsTheProgram) {
    {
        rt::File<NoteRecord> old(notesWithoutKey());
        ASSERT_EQ(old.CREATE(), 0);
    }
    user_.answer(2, "Invalid Key");
    EXPECT_EQ(checkOpen(true, false), "Invalid Key!");
}

TEST_F(CheckOpenTest, ALockedFileIsOpenedOnceMoreAndEndsTheProgramWhenStillLocked) {
    ASSERT_EQ(notes_.CREATE(), 0);
    rt::setDatabaseWait(std::chrono::milliseconds(300));
    std::string folder = dir_.path().string();
    storetest::StoppedChild holder([&] { return holdDatabase(folder, 0); });
    ASSERT_TRUE(holder.done());
    user_.answer(1, "File Access Error");
    EXPECT_EQ(checkOpen(true, false), "Disk Error");
    EXPECT_NE(user_.messages().at(0).text.find("(32)"), std::string::npos) << user_.messages().at(0).text;
}

TEST_F(CheckOpenTest, ALockedFileFreedBeforeTheSecondTryOpens) {
    ASSERT_EQ(notes_.CREATE(), 0);
    rt::setDatabaseWait(std::chrono::milliseconds(1500));
    std::string folder = dir_.path().string();
    storetest::StoppedChild holder([&] { return holdDatabase(folder, 2); });
    ASSERT_TRUE(holder.done());
    EXPECT_EQ(checkOpen(true, false), "");
    EXPECT_TRUE(notes_.isOpen());
    EXPECT_TRUE(user_.messages().empty());
}

}  // namespace
