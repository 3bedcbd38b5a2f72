// UpdateAPBatch: a new batch's defaults and number, security and the system
// password, the account fields and their lookup, the activity log.

#include "vlmap/batches/update_ap_batch.h"

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/registry.h"

namespace batchtest {
namespace {

// The security list's texts, by APB:Secure.
const char* const kSecurityTexts[] = {"Allow access to other users", "Disallow access to other users",
                                      "Hide from other users"};

class BatchForm : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        GENERIC = 0;
        ASSERT_EQ(CTRL.OPEN(), 0);
        CTRL.CLEAR();
        CTRL.SystemPassword = "Sesame7";
        ASSERT_EQ(CTRL.ADD(), 0) << rt::ERROR();
        CTRL.CLOSE();
        ASSERT_EQ(GLM.OPEN(), 0);
        GLM.CLEAR();
        GLM.Account = "1010";
        ASSERT_EQ(GLM.ADD(), 0) << rt::ERROR();
        GLM.CLOSE();
    }
    void TearDown() override {
        GENERIC = 0;
        BatchTest::TearDown();
    }
    // Runs the form on batch `id` with `request`.
    static void run(int request, uint16_t id = 0) {
        ASSERT_EQ(APB.OPEN(), 0);
        APB.CLEAR();
        if (id != 0) {
            APB.BatchID = id;
            ASSERT_EQ(APB.GET(APB.key("KeyBatchID")), 0);
        }
        GLOBALREQUEST = static_cast<uint8_t>(request);
        UpdateAPBatch();
        APB.CLOSE();
    }
    static APBATCHRecord stored(uint16_t id) {
        rt::File<APBATCHRecord> probe(APBATCHDeclaration(), "APBATCHPROBE", "PRB");
        EXPECT_EQ(probe.OPEN(), 0);
        probe.BatchID = id;
        EXPECT_EQ(probe.GET(probe.key("KeyBatchID")), 0) << "batch " << id;
        APBATCHRecord row = probe;
        probe.CLOSE();
        return row;
    }
    static std::vector<std::string> logRows() {
        std::vector<std::string> rows;
        rt::File<USERLOGRecord> log(USERLOGDeclaration(), "USERLOGPROBE", "ULP");
        if (log.OPEN() != 0) return rows;
        log.SET();
        while (log.NEXT() == 0) rows.push_back(log.Area.str() + "|" + log.Text.str());
        log.CLOSE();
        return rows;
    }
};

// A new batch is numbered and placed after every other and opens allowing
// access to other users; its defaults follow the job-cost mode, which also
// shows or hides the job group.
TEST_F(BatchForm, ANewBatchsDefaultsNumberAndPlace) {
    addBatches({{.id = 4, .sortID = 40}, {.id = 9, .sortID = 12}});
    GLO.LOGUSERACTIVITY = 2;
    for (uint8_t generic : {0, 1}) {
        SCOPED_TRACE(int(generic));
        GENERIC = generic;
        user.window("UpdateAPBatch").inspect([&](rt::Window& w) {
            EXPECT_EQ(w.title, "Adding a Batch");
            EXPECT_EQ(w.control("?JobGroup").hidden, generic == 1);
            EXPECT_FALSE(w.control("?OverrideSecurity").visible());
            EXPECT_EQ(rt::CLIP(w.control("?LOC:Secure").text), kSecurityTexts[0]);
        });
        user.type("?APB:Description", generic ? "general" : "jobs").press("?OK");
        run(cl::InsertRecord);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    }
    const APBATCHRecord jobs = stored(10);
    EXPECT_EQ(jobs.SortID, 41u);
    EXPECT_EQ(jobs.UserID, "TST");
    EXPECT_EQ(jobs.DefaultDetailType, "Job");
    EXPECT_EQ(jobs.DefaultInvoiceType, "T");
    EXPECT_EQ(jobs.WarnPrepaid, 1);
    EXPECT_EQ(jobs.WarnOverBudget, 1);
    EXPECT_EQ(jobs.Reinsert, 1);
    EXPECT_EQ(jobs.Description, "jobs");  // the description keeps what was typed
    const APBATCHRecord general = stored(11);
    EXPECT_EQ(general.SortID, 42u);
    EXPECT_EQ(general.DefaultDetailType, "G/L Account");
    EXPECT_EQ(general.DefaultInvoiceType, "T");
    EXPECT_EQ(logRows(), (std::vector<std::string>{"AP Invoices|Added invoice batch (10) jobs",
                                                   "AP Invoices|Added invoice batch (11) general"}));
}

// Another user's batch opens locked with Secure 1 or 2; with 0, or for its
// owner, it opens editable. The security list shows the batch's setting.
TEST_F(BatchForm, AnotherUsersSecuredBatchOpensLocked) {
    struct Case { std::string owner; uint8_t secure; bool locked; } cases[] = {
        {"OTH", 0, false}, {"OTH", 1, true}, {"OTH", 2, true}, {"TST", 2, false}};
    uint16_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner + " " + std::to_string(c.secure));
        addBatch({.id = id, .owner = c.owner, .secure = c.secure});
        user.window("UpdateAPBatch").inspect([&](rt::Window& w) {
            EXPECT_EQ(w.title, "Changing a Batch");
            EXPECT_EQ(w.control("?APB:Description").enabled(), !c.locked);
            EXPECT_EQ(w.control("?OverrideSecurity").visible(), c.locked);
            EXPECT_FALSE(w.control("?EnteredPassword").visible());
            EXPECT_EQ(rt::CLIP(w.control("?LOC:Secure").text), kSecurityTexts[c.secure]);
        }).press("?Cancel");
        run(cl::ChangeRecord, id++);
    }
}

// The password unlocks in any case of its letters; a wrong one is refused
// and may be tried again. The entry shows asterisks once accepted, and
// nothing keeps what was typed.
TEST_F(BatchForm, TheSystemPasswordUnlocks) {
    addBatch({.id = 3, .owner = "OTH", .secure = 1});
    user.window("UpdateAPBatch").press("?OverrideSecurity").type("?EnteredPassword", "sesame")
        .answer(1, "Please enter the correct System Password.")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?APB:Description").enabled());
            EXPECT_TRUE(w.control("?EnteredPassword").visible());
        })
        .type("?EnteredPassword", "sESAME7")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?APB:Description").enabled());
            for (const char* use : {"?PasswordPrompt", "?EnteredPassword", "?GoPassword", "?OverrideSecurity"})
                EXPECT_FALSE(w.control(use).visible()) << use;
            EXPECT_EQ(w.control("?EnteredPassword").text.find("ESAME"), std::string::npos);
        })
        .type("?APB:Description", "opened").press("?OK");
    run(cl::ChangeRecord, 3);
    EXPECT_EQ(user.messages().at(0).title, "Incorrect Password");
    EXPECT_EQ(user.messages().at(0).icon, rt::Icon::Information);
    EXPECT_EQ(stored(3).Description, "opened");
}

TEST_F(BatchForm, TheNumberOfABatchWithInvoicesCannotChange) {
    addBatches({{.id = 1}, {.id = 2}});
    addInvoice({.batch = 2});
    for (uint16_t id : {1, 2}) {
        SCOPED_TRACE(id);
        user.window("UpdateAPBatch").inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?APB:BatchID").enabled(), id == 1);
        }).press("?Cancel");
        run(cl::ChangeRecord, id);
    }
}

// A blank account passes without a lookup; an unknown one opens the list of
// its kind, whose choice is taken, and a cancelled list keeps the user on
// the field.
TEST_F(BatchForm, AccountFieldsAndTheirLookups) {
    addBatch({.id = 1});
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEGLMASTER").choose("BROWSEGLMASTER", [] { GLM.Account = "1010"; });
    suite::ThreadStandIn lookups(answers);
    user.window("UpdateAPBatch")
        .type("?APB:CheckingAccount", "")
        .type("?APB:CreditCardAccount", "9999")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APB:CreditCardAccount")); })
        .type("?APB:CreditCardAccount", "8888")
        .press("?OK");
    run(cl::ChangeRecord, 1);
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(suite::lastCall("BROWSEGLMASTER").input("REPORTFILTER"), "CreditCardsOnly");
    EXPECT_EQ(stored(1).CreditCardAccount, "1010");
    EXPECT_EQ(stored(1).CheckingAccount, "");
}

// A frequency the entry does not read is told with what it takes, and OK
// stops on it: the batch keeps its frequency until a figure is given.
TEST_F(BatchForm, AFrequencyTheEntryDoesNotTakeIsToldAndNeverSaved) {
    addBatch({.id = 1});
    struct Case {
        const char* typed;
        int then;  // a figure of its own, so the save of another is seen
    } cases[] = {{"12a", 14}, {"12345678901234567890", 15}, {"2.5", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string told = "'" + std::string(c.typed) + "' cannot be taken here.|This field takes a number "
                                 "from -99 to 999 without decimal places.";
        user.window("UpdateAPBatch")
            .type("?APB:Frequency", c.typed)
            .answer(1, told)
            .press("?OK")
            .answer(1, told)
            .inspect([&c](rt::Window& w) {
                EXPECT_EQ(w.focus(), w.number("?APB:Frequency"));
                EXPECT_EQ(rt::CLIP(rt::LEFT(w.control("?APB:Frequency").text, 40)), c.typed);
            })
            .type("?APB:Frequency", std::to_string(c.then))
            .press("?OK");
        run(cl::ChangeRecord, 1);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        EXPECT_EQ(stored(1).Frequency, c.then);
    }
}

TEST_F(BatchForm, OnlyAChangedBatchIsLogged) {
    addBatch({.id = 5, .description = "Monthly"});
    GLO.LOGUSERACTIVITY = 2;
    user.window("UpdateAPBatch").press("?OK");
    run(cl::ChangeRecord, 5);
    EXPECT_TRUE(logRows().empty());
    user.window("UpdateAPBatch").type("?APB:Description", "Monthly rent").press("?OK");
    run(cl::ChangeRecord, 5);
    EXPECT_EQ(logRows(), std::vector<std::string>{"AP Invoices|Changed invoice batch (5) Monthly rent"});
}

}  // namespace
}  // namespace batchtest
