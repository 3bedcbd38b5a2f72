// The retention payment invoice form's keys, driven by the scripted user:
// F2 opening each field's lookup or calendar, the keypad choosing the
// backcharge type, the text-case popups, and the backcharge job's closed and
// inactive questions.

#include <functional>
#include <string>
#include <vector>

#include "ret_fixture.h"
#include "runtime/ini.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/misc/text_case.h"
#include "suite/standin/registry.h"

namespace invoicetest {
namespace {

using RetentionFormKeys = RetentionForm;

// The test below presses 6 to go from None to G/L Account, then 9 to go on to Job.
constexpr int kKeypad9 = 105;
constexpr int kKeypad6 = 102;

// Which of the backcharge fields show.
struct Shown {
    // Each flag stands for a whole group: account for the prompt, field and lookup button, job for
    // the job and the cost code with theirs. None shows neither group, and no type here shows
    // both.
    bool account, job;
};

// The check is built while the script is written but runs later, inside run(), so both arguments
// are captured by value. Only the pointer of type is copied, so pass a string literal or other
// text that outlives run().
std::function<void(rt::Window&)> backchargeFieldsShow(const char* type, Shown shown) {
    return [type, shown](rt::Window& w) {
        EXPECT_EQ(rt::CLIP(APIB.BackChargeAccountType.str()), type);
        for (const char* use : {"?BackChargeAccountPrompt", "?BackChargeAccount", "?CallLookup:2"})
            EXPECT_EQ(w.control(use).hidden, !shown.account) << use;
        for (const char* use : {"?BackChargeJobPrompt", "?BackChargeJob", "?CallLookup:3", "?BackChargeCostCodePrompt",
                                "?BackChargeCostCode", "?CallLookup:4"})
            EXPECT_EQ(w.control(use).hidden, !shown.job) << use;
    };
}

TEST_F(RetentionFormKeys, TheKeypadChoosesTheBackchargeTypeAndShowsItsFields) {
    // These calls queue steps; the form opens and plays them in run(). Each inspect therefore sees
    // the form as the steps before it left it, starting from None before any key is pressed.
    user.window(kAddingRetention)
        .choose("?Sheet1", 3)
        .inspect(backchargeFieldsShow("None", {false, false}))
        .key("?APIB:BackChargeAccountType", kKeypad6)
        .inspect(backchargeFieldsShow("G/L Account", {true, false}))
        .key("?APIB:BackChargeAccountType", kKeypad9)
        .inspect(backchargeFieldsShow("Job", {false, true}))
        .press("?Cancel");
    run();
}

// F2 in each field opens its lookup or calendar; what is chosen there is
// the field's.
TEST_F(RetentionFormKeys, F2OpensEachFieldsLookupOrCalendar) {
    // A second job for the backcharge, distinct from the header's 100000, so a choice landing in
    // the wrong job field would show. The same holds for cost codes 0500S and 1200S.
    books::job({.id = "200000", .name = "Yard", .more = [](JCHEADERRecord& j) { j.Active = 1; }});
    add(JCC, [] {
        JCC.JobID = "200000";
        JCC.CostCode = "0500S";
        JCC.EntryMask = "0500S";
    });
    // Both account fields open the same lookup, so they are given different accounts to tell them
    // apart.
    for (const char* account : {"1010", "6000"}) add(GLM, [&] { GLM.Account = account; });
    struct Case {
        const char* field;
        const char* lookup;  // nullptr: the calendar
        // Takes the place of the user's pick in the lookup: it sets the key in the file's record
        // buffer, where the form finds the chosen row. Unused for calendar cases.
        std::function<void()> choice;
        const char* shows;
    };
    const rt::Date invoiceDate = rt::DATE(3, 12, 2026), dueDate = rt::DATE(4, 15, 2026),
                   paidDate = rt::DATE(3, 20, 2026);
    const std::vector<Case> header = {
        {"?APIB:JobID", "BROWSEJCHEADER", [] { JCH.JobID = "100000"; }, "100000"},
        {"?APIB:CostCode", "BROWSEJCCOST", [] { JCC.EntryMask = "1200S"; }, "1200S"},
        {"?APIB:InvoiceDate", nullptr, nullptr, "3/12/26"},
        {"?APIB:DueDate", nullptr, nullptr, "4/15/26"},
    };
    const std::vector<Case> handCheck = {
        {"?APIB:PaidDate", nullptr, nullptr, "3/20/26"},
        {"?APIB:CheckingAccount", "BROWSEGLMASTER", [] { GLM.Account = "1010"; }, "1010"},
    };
    const std::vector<Case> accountBackcharge = {
        {"?BackChargeAccount", "BROWSEGLMASTER", [] { GLM.Account = "6000"; }, "6000"},
    };
    const std::vector<Case> jobBackcharge = {
        {"?BackChargeJob", "BROWSEJCHEADER", [] { JCH.JobID = "200000"; }, "200000"},
        {"?BackChargeCostCode", "BROWSEJCCOST", [] { JCC.EntryMask = "0500S"; }, "0500S"},
    };
    suite::PreparedAnswers answers;
    // Used up from the front, one for each calendar case, so the order must match the order in
    // which the cases are played: invoice date, due date, paid date. A further calendar case needs
    // a further date here, as front() on an empty vector is undefined.
    std::vector<rt::Date> dates = {invoiceDate, dueDate, paidDate};
    // Queues, for each case, the F2 key, the answer to what it opens, and the check of the field's
    // text. The dates are taken while the script is being written, not while it runs.
    auto play = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            user.key(c.field, rt::keys::F2);
            if (c.lookup) {
                answers.choose(c.lookup, c.choice);
            } else {
                user.answerDate(dates.front());
                dates.erase(dates.begin());
            }
            shows(c.field, c.shows);
        }
    };
    // Must stay in scope until run() returns, since the lookups are opened during the run and not
    // while the steps are queued.
    suite::ThreadStandIn installed(answers);
    user.window(kAddingRetention);
    play(header);
    user.press("?APIB:PrePaid");
    play(handCheck);
    // The type is chosen before its fields get F2, because the account and job fields are hidden
    // until their type is set.
    user.choose("?Sheet1", 3).choose("?APIB:BackChargeAccountType", "G/L Account");
    play(accountBackcharge);
    user.inspect([](rt::Window&) { EXPECT_EQ(rt::CLIP(APIB.BackChargeAccount.str()), "6000"); });
    user.choose("?APIB:BackChargeAccountType", "Job");
    play(jobBackcharge);
    // For a job backcharge the one account field holds the job and cost code joined with nothing
    // between: 200000 and 0500S give 2000000500S. For a G/L backcharge it held the plain account,
    // 6000.
    user.inspect([](rt::Window&) { EXPECT_EQ(rt::CLIP(APIB.BackChargeAccount.str()), "2000000500S"); });
    user.press("?Cancel");
    run();
    // Nothing pending means every prepared lookup was really opened.
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_TRUE(invoices().empty());
}

// The check number opens with its stored case; the description's popup
// marks the design's case and stores the one chosen.
TEST_F(RetentionFormKeys, TheTextCasePopupsSetAndStoreTheCase) {
    // The argument is a three-character code followed by the field's name. CAP stores that case,
    // while 000, used at the end of the test, reads the stored one back. It must come before
    // run(), as the form picks the case up on opening.
    GETCASE("CAPAPIB:CheckNo");
    const rt::ClickAt ctrlClick{.modifiers = rt::keys::Ctrl};
    user.window(kAddingRetention)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?APIB:CheckNo").caseMode, rt::CaseMode::Capitalise);
            EXPECT_EQ(w.control("?APIB:Description").caseMode, rt::CaseMode::AsTyped);
        })
        .click("?APIB:Description", ctrlClick)
        .answerPopup("ALL CAPS")
        .type("?APIB:Description", "retention release")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:Description"), "RETENTION RELEASE"); })
        .press("?Cancel");
    run();
    EXPECT_EQ(GETCASE("000APIB:Description"), "UPR");
    EXPECT_EQ(GETCASE("000APIB:CheckNo"), "CAP");
    // The popup's items are looked for in the user's transcript, where a bullet stands before the
    // current case. The mark is on small text because the popup was offered before ALL CAPS was
    // chosen.
    bool marked = false;
    for (const std::string& line : user.transcript())
        marked = marked || line.find(std::string(rt::kBullet) + " small text") != std::string::npos;
    EXPECT_TRUE(marked) << "the description's own case is marked";
}

// A closed backcharge job is refused; an inactive one is asked about, and
// only a Yes keeps it.
TEST_F(RetentionFormKeys, TheBackchargeJobRefusesAClosedJobAndAsksAboutAnInactiveOne) {
    books::job({.id = "200000", .name = "Old Yard", .more = [](JCHEADERRecord& j) { j.Active = 0; }});
    // Active as well as closed, so the refusal can come only from the closed flag and not from the
    // inactive question.
    books::job({.id = "300000", .name = "Finished Tower", .more = [](JCHEADERRecord& j) {
                    j.Active = 1;
                    j.Closed = 1;
                }});
    // An empty job means the entry was turned down, and then the focus must also be back on the
    // job field.
    auto jobIs = [](const char* job) {
        return [job](rt::Window& w) {
            EXPECT_EQ(text(w, "?BackChargeJob"), job);
            if (*job == '\0') { EXPECT_EQ(w.focus(), w.number("?BackChargeJob")); }
        };
    };
    // Job 200000 is typed twice because answer 2 clears the field; the second time answer 1 keeps
    // it. With no cost code entered, the account holds the job alone.
    user.window(kAddingRetention)
        .choose("?Sheet1", 3)
        .choose("?APIB:BackChargeAccountType", "Job")
        .type("?BackChargeJob", "300000")
        .answer(1, "Job is Closed")
        .inspect(jobIs(""))
        .type("?BackChargeJob", "200000")
        .answer(2, "Assign to Inactive Job?")
        .inspect(jobIs(""))
        .type("?BackChargeJob", "200000")
        .answer(1, "Assign to Inactive Job?")
        .inspect(jobIs("200000"))
        .inspect([](rt::Window&) { EXPECT_EQ(rt::CLIP(APIB.BackChargeAccount.str()), "200000"); })
        .press("?Cancel");
    run();
    // One message for the closed job and two for the inactive one, asked again on the second
    // entry.
    ASSERT_EQ(user.messages().size(), 3u);
    EXPECT_EQ(user.messages()[0].text, "Job 300000 is closed to new transactions, please select a different Job ID.");
    EXPECT_EQ(user.messages()[1].text,
              "Job 200000 has been marked 'Inactive', are you sure you want to assign this backcharge to this job");
}

}  // namespace
}  // namespace invoicetest
