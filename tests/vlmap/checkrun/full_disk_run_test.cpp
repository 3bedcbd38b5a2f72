// A check run on a disk that fills once its checks are on paper, with
// nothing stood in: the builder, the driver on magnetic stock, the forms and
// the posting. The run tells once, under a title, what it did and what it
// did not; the next run, with room again, names the checks on paper and
// numbers its own past them. The books audit closes each scenario.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_printing.h"
#include "check_run_fixture.h"
#include "runtime/store/child_process.h"
#include "runtime/window/user_port.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/net_users.h"
#include "suite/misc/check_books.h"
#include "support/act_at_message.h"
#include "support/books_audit.h"
#include "support/sign_on.h"
#include "support/small_disk.h"
#include "vlmap/checkrun/run_printing.h"
#include "vlmap/checkrun/services.h"

namespace checkruntest {
namespace {

using ::testing::HasSubstr;

class FullDiskAtPosting : public MagneticRunCompany {
protected:
    void SetUp() override {
        MagneticRunCompany::SetUp();
        vendorsWithChecks(3, 0);  // checks of vendors 101 to 103
    }
    void TearDown() override {
        vlmap::checkrun::runPrinting.attach = AttachCheckPDFs;
        full.reset();
        MagneticRunCompany::TearDown();
    }

    // The run from its button to the plain-paper prompt, every check printed
    // properly; `atPlainPaper` runs while the prompt shows.
    static void printedRun(rt::ScriptedUser& user, const std::function<void(rt::Window&)>& atPlainPaper = {}) {
        user.window("Check Printing").press("?OKBUTTON");
        user.window("Swap Paper").press("?CONTINUE");
        printedPass(user);
        user.answer(1, "Did all checks print properly?");
        user.window("Swap Paper")
            .inspect([atPlainPaper](rt::Window& w) {
                if (atPlainPaper) atPlainPaper(w);
            })
            .press("?CONTINUE");
    }

    // With room again, the next run names the checks the failed run printed
    // and posts its own past them; the books audit closes the scenario.
    void nextRunNumbersPastThePrinted() {
        user.window("Check Printing").answer(1, "Checks Printed, Not Posted").inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?FIRSTCHECK"), "1004");
        });
        printedRun(user);
        user.window("Storing Check Images ...");
        CheckOptions();
        ASSERT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_THAT(user.messages()[0].text, HasSubstr("||1001 to 1003||"));
        EXPECT_EQ(sql("SELECT CheckNumber FROM APINVPMT WHERE Posted = 1 ORDER BY CheckNumber"),
                  "1004\n1005\n1006\n");
        EXPECT_EQ(vlmtest::auditBooks(database()), "");
    }

    // Plays the script `play` writes in another program, which ends without
    // closing the company, as a program killed does; answers what `play`
    // answers, 0 when all went as the script meant, and a message without
    // a title is never meant.
    int inAnotherProgram(const std::function<int(rt::ScriptedUser&)>& play) {
        EXPECT_EQ(suite::signOffNetUser(), 0);
        vlmtest::closeFileManagers();
        return storetest::inChild([&] {
            if (suite::signOnNetUser().code != 0) return 1;
            rt::ScriptedUser user;
            rt::ThreadUserPort port(user);
            const int code = play(user);
            for (const rt::MessageBox& box : user.messages())
                if (box.title.empty()) return 2;
            return code;
        });
    }

public:
    // From now on no file of the company may grow; the log is emptied into
    // the database first, so that the next write must grow it.
    void fill() {
        EXPECT_EQ(sql("PRAGMA wal_checkpoint(TRUNCATE);"), "0|0|0\n");
        full.emplace(0);
    }
    std::optional<vlmtest::FileSizeLimit> full;
};

// The disk fills once the checks are on paper: the run marks none of their
// payments and posts nothing, cannot take itself back until the user makes
// room, and then tells once which checks are on paper, which the next run
// names and numbers past. No message is untitled, none blames another user.
TEST_F(FullDiskAtPosting, TheRunTellsWhatItPrintedAndTheNextRunNumbersPastIt) {
    {
        vlmtest::ActAtMessage roomAgain("Check Run Not Taken Back", [this] { full.reset(); });
        rt::ThreadUserPort port(roomAgain);
        printedRun(roomAgain, [this](rt::Window&) { fill(); });
        roomAgain.answer(1, "Check Run Not Taken Back").answer(1, "Checks Not Posted");
        CheckOptions();
        ASSERT_TRUE(roomAgain.finished()) << roomAgain.pendingSteps();
        EXPECT_TRUE(roomAgain.acted()) << "the disk stayed full";
        const std::vector<rt::MessageBox>& told = roomAgain.messages();
        ASSERT_EQ(told.size(), 3u);
        EXPECT_THAT(told[1].text, HasSubstr("The check run could not be taken back (File Driver Error: "));
        EXPECT_THAT(told[1].text, HasSubstr(" ROLLBACK failed, APCheckPosting).|Until it is, its payments keep"));
        EXPECT_THAT(told[2].text, HasSubstr("The check run was not posted (its printed payments could not be handed "
                                            "to the posting: File Driver Error: "));
        EXPECT_THAT(told[2].text,
                    HasSubstr(" Saving APInvPmt), and its payments are pending again.|These checks were printed; "
                              "their numbers are kept, and the next check run names them and numbers its checks "
                              "past them:||1001, 1002, 1003"));
        for (const rt::MessageBox& box : told) EXPECT_FALSE(box.title.empty()) << box.text;
    }
    EXPECT_EQ(sql("SELECT RecordID || ':' || Posted || ':' || CheckNumber FROM APINVPMT"), "1:0:\n2:0:\n3:0:\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM GLTRANS"), "0\n");
    EXPECT_EQ(sql("SELECT CheckNumber FROM APCNUMBERS ORDER BY RecordID"), "1001\n1002\n1003\n");
    nextRunNumbersPastThePrinted();
}

// The disk stays full and the user cannot wait for room: the run stays as
// it wrote itself, and the user is told so; the marks that cannot be
// returned at the close are told by their cause, not as another user's
// doing. The program ends; the next to open the company takes the run back,
// and its next run names the checks on paper and numbers past them.
TEST_F(FullDiskAtPosting, ARunLeftUntakenIsTakenBackWhenTheCompanyIsNextOpened) {
    const int code = inAnotherProgram([this](rt::ScriptedUser& stuck) {
        printedRun(stuck, [this](rt::Window&) { fill(); });
        stuck.answer(2, "Check Run Not Taken Back")
            .answer(1, "Checks Not Posted")
            .answer(1, "Marks Not Returned")
            .answer(1, "Setting Not Saved")
            .answer(1, "Posting Mark Not Saved");
        CheckOptions();
        if (!stuck.finished()) return 3;
        const std::vector<rt::MessageBox>& told = stuck.messages();
        if (told[2].text.find("; its payments keep this run's check numbers until it is taken back.|These checks "
                              "were printed") == std::string::npos)
            return 5;
        if (told[3].text.find("could not be made pending again (this program's check run is not taken back yet).") ==
            std::string::npos)
            return 6;
        return 0;
    });
    ASSERT_EQ(code, 0) << "the run on the full disk went otherwise";
    EXPECT_EQ(sql("SELECT RecordID || ':' || CheckNumber FROM APINVPMT"), "1:1001\n2:1002\n3:1003\n")
        << "the dead program's run stood until the company was opened again";

    ASSERT_EQ(suite::signOnNetUser().code, 0);
    nextRunNumbersPastThePrinted();
}

// The disk fills as the user undoes a run whose checks did not print well,
// and the user cannot wait for room: the checks are not listed again, and
// the window says why, not that another user holds the payments.
TEST_F(FullDiskAtPosting, AnUndoLeftUntakenIsToldAsItIs) {
    const int code = inAnotherProgram([this](rt::ScriptedUser& stuck) {
        stuck.window("Check Printing").press("?OKBUTTON");
        stuck.window("Swap Paper").press("?CONTINUE");
        printedPass(stuck);
        stuck.answer(2, "Did all checks print properly?");
        stuck.window("Reprint Checks").inspect([this](rt::Window&) { fill(); }).press("?CANCEL");
        stuck.answer(2, "Check Run Not Taken Back").answer(1, "Checks Not Listed");
        stuck.window("Check Printing").press("?CANCELBUTTON");
        stuck.answer(1, "Marks Not Returned").answer(1, "Setting Not Saved").answer(1, "Posting Mark Not Saved");
        CheckOptions();
        if (!stuck.finished()) return 3;
        for (const rt::MessageBox& box : stuck.messages())
            if (box.title == "Payment Files In Use") return 4;
        if (stuck.messages()[2].text != "The checks could not be listed: the payment files could not be reserved "
                                        "(this program's check run is not taken back yet).|No payment was marked.")
            return 5;
        return 0;
    });
    ASSERT_EQ(code, 0) << "the undo on the full disk went otherwise";
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    vlmap::ReleaseEndedRunsMarks();  // the opener takes the dead program's run back first
    EXPECT_EQ(sql("SELECT RecordID || ':' || Posted || ':' || CheckNumber FROM APINVPMT"), "1:0:\n2:0:\n3:0:\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// A preview on a disk that fills once it has been seen: it says under a
// title why it was not completed, is taken back once the user has made
// room, and leaves the files as they were, the window open.
TEST_F(FullDiskAtPosting, APreviewOnAFullDiskSaysSoAndLeavesTheFilesAsTheyWere) {
    const std::string before = sql("SELECT RecordID || ':' || Posted || ':' || CheckNumber FROM APINVPMT");
    vlmtest::ActAtMessage roomAgain("Check Run Not Taken Back", [this] { full.reset(); });
    rt::ThreadUserPort port(roomAgain);
    roomAgain.window("Check Printing").press("?PREVIEW");
    roomAgain.window("Swap Paper").press("?CONTINUE");
    roomAgain.window("Generating Report").window("Print Preview").press("?Close").window("Generating PDF");
    roomAgain.window("Swap Paper").inspect([this](rt::Window&) { fill(); }).press("?CONTINUE");
    roomAgain.answer(1, "Preview Not Completed").answer(1, "Check Run Not Taken Back");
    roomAgain.window("Check Printing")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?LIST1").list().rowCount(), 3); })
        .press("?CANCELBUTTON");
    CheckOptions();
    ASSERT_TRUE(roomAgain.finished()) << roomAgain.pendingSteps();
    EXPECT_TRUE(roomAgain.acted()) << "the disk stayed full";
    ASSERT_EQ(roomAgain.messages().size(), 2u);
    EXPECT_THAT(roomAgain.messages()[0].text,
                HasSubstr("The preview was not completed (its printed payments could not be handed to the posting: "
                          "File Driver Error: "));
    EXPECT_THAT(roomAgain.messages()[0].text, HasSubstr(" Saving APInvPmt).|Nothing was posted."));
    EXPECT_EQ(sql("SELECT RecordID || ':' || Posted || ':' || CheckNumber FROM APINVPMT"), before);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APCNUMBERS"), "0\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// The disk fills once the run is posted, as its checks are filed: the
// waiver rows that cannot be written are told once with the posting, and the
// window closes without a word about payments a posted run no longer marks.
TEST_F(FullDiskAtPosting, WaiverRowsNotMadeAreToldWithThePostingAndNothingMore) {
    for (uint32_t vendor : {1u, 2u, 3u}) wantWaivers(vendor);
    static FullDiskAtPosting* test;
    test = this;
    vlmap::checkrun::runPrinting.attach = [] {
        AttachCheckPDFs();
        test->fill();
    };
    printedRun(user);
    user.window("Storing Check Images ...");
    user.answer(1, "Lien Waivers Not Made").answer(1, "Setting Not Saved").answer(1, "Posting Mark Not Saved");
    CheckOptions();
    ASSERT_TRUE(user.finished()) << user.pendingSteps();
    full.reset();
    std::vector<std::string> titles;
    for (const rt::MessageBox& box : user.messages()) titles.push_back(box.title);
    EXPECT_THAT(titles, ::testing::Not(::testing::Contains("Payment Files In Use")));
    EXPECT_THAT(user.messages()[1].text, HasSubstr("The check run is posted, but its lien waivers could not all be "
                                                   "made:|File Driver Error: "));
    EXPECT_EQ(sql("SELECT CheckNumber FROM APINVPMT WHERE Posted = 1 ORDER BY CheckNumber"), "1001\n1002\n1003\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APLIEN"), "0\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

}  // namespace
}  // namespace checkruntest
