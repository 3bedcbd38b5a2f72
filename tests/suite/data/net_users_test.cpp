// The signed-on users' NETUSER rows: written at sign-on, removed at sign-off,
// cleared after a program that ended without signing off, and marked during
// a posting.

#include "suite/data/net_users.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "runtime/store/child_process.h"
#include "runtime/store/claim.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"

namespace {

class NetUsers : public suitetest::Company {
public:
    // Every row as "user company company-field posting stage", in file order.
    static std::vector<std::string> rows() {
        std::vector<std::string> all;
        if (NET.OPEN() != 0) return all;
        for (NET.SET(); NET.NEXT() == 0;)
            all.push_back(NET.UserID.str() + " " + NET.CompanyID.str() + " " + NET.Company.str() + " " +
                          NET.PostingProcess.str() + " " + std::to_string(NET.PostingState));
        NET.CLOSE();
        return all;
    }
    // Signs `user` on in a process of its own, which ends without signing off.
    static bool signOnElsewhere(const std::string& user) {
        USERID = user;
        int result = storetest::inChild([] { return suite::signOnNetUser().code; });
        USERID = "ABC";
        return result == 0;
    }
};

TEST_F(NetUsers, SignOnWritesTheUsersRowAndSignOffRemovesIt) {
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    EXPECT_EQ(rows(), std::vector<std::string>{"ABC CO1 CO1  0"});
    ASSERT_EQ(NET.OPEN(), 0);
    NET.UserID = "ABC";
    NET.CompanyID = "CO1";
    ASSERT_EQ(NET.GET(NET.key("KEYUSERCOMPANY")), 0);
    EXPECT_EQ(rt::recordClaim(NET), rt::Claim::Mine);
    NET.CLOSE();

    ASSERT_EQ(suite::signOnNetUser().code, 0) << "signing on again keeps one row";
    EXPECT_EQ(rows().size(), 1u);
    ASSERT_EQ(suite::signOffNetUser(), 0);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(suite::signOffNetUser(), 0) << "nothing left to remove";
}

TEST_F(NetUsers, TheNextSignOnClearsTheRowsOfProgramsThatEndedAndKeepsTheRunningOnes) {
    USERID = "RUN";
    storetest::StoppedChild running([] { return suite::signOnNetUser().code == 0; });
    USERID = "ABC";
    ASSERT_TRUE(running.done());
    ASSERT_TRUE(signOnElsewhere("OLD"));
    suitetest::add(NET, [] {  // a row nobody claims
        NET.UserID = "NOC";
        NET.CompanyID = "CO1";
        NET.Company = "CO1";
        NET.PostingProcess = "Accounts Payable Checks";
    });
    EXPECT_EQ(rows().size(), 3u);

    ASSERT_EQ(suite::signOnNetUser().code, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"RUN CO1 CO1  0", "ABC CO1 CO1  0"}));

    // The running program's row stays its own: another program of the same
    // user is refused, told where the first runs, and removes nothing.
    USERID = "RUN";
    const suite::SignOn second = suite::signOnNetUser();
    EXPECT_EQ(second.code, rt::kFileLocked);
    EXPECT_NE(second.elsewhere.find(", process "), std::string::npos) << second.elsewhere;
    ASSERT_EQ(suite::signOffNetUser(), 0);
    EXPECT_EQ(rows().size(), 2u);
    running.kill();
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    ASSERT_EQ(suite::signOffNetUser(), 0);
    EXPECT_EQ(rows(), std::vector<std::string>{"ABC CO1 CO1  0"});
}

// Two programs of one user sign on to the company at the same moment: one
// session stands, the other is refused and told where the first runs.
TEST_F(NetUsers, OfTwoSessionsOfOneUserStartingTogetherOneSignsOn) {
    ASSERT_EQ(NET.CREATE(), 0);  // the file is there before either starts
    int go[2], answers[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(answers), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        if (child == 0) {
            ::close(go[1]);  // the pipe closes once the parent closes it too
            ::close(answers[0]);
            char start = 0;
            if (::read(go[0], &start, 1) != 0) ::_exit(97);  // both start when the pipe closes
            const suite::SignOn session = suite::signOnNetUser();
            const char answer = session.code == 0 ? 'y' : session.code == rt::kFileLocked && !session.elsewhere.empty()
                                                             ? 'r' : 'n';
            if (::write(answers[1], &answer, 1) != 1) ::_exit(98);
            for (;;) ::pause();  // the session runs until it is killed
        }
    }
    ::close(go[0]);
    ::close(go[1]);
    ::close(answers[1]);
    std::string got;
    for (int i = 0; i < 2; ++i) {
        pollfd p{answers[0], POLLIN, 0};
        char answer = 0;
        if (::poll(&p, 1, 30000) == 1 && ::read(answers[0], &answer, 1) == 1) got += answer;
    }
    ::close(answers[0]);
    EXPECT_EQ(rows(), std::vector<std::string>{"ABC CO1 CO1  0"});
    for (pid_t child : children) {
        ::kill(child, SIGKILL);
        storetest::waitForChild(child);
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, "ry") << "one session signed on and the other was refused";
}

TEST_F(NetUsers, APostingMarksTheUsersRowForTheOtherUsersOfTheCompany) {
    EXPECT_EQ(suite::markPosting("Accounts Payable Invoices"), suite::PostingMark::ReadFailed) << "not signed on";
    EXPECT_EQ(rt::ERRORCODE(), rt::kRecordNotFound) << "the caller learns why, for its \" Getting NetUser\" message";
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    ASSERT_EQ(suite::markPosting("Accounts Payable Invoices"), suite::PostingMark::Done);
    EXPECT_TRUE(suite::postingMarked("Accounts Payable Invoices"));
    EXPECT_FALSE(suite::postingMarked("Accounts Payable Checks"));
    EXPECT_FALSE(suite::otherPosting()) << "the user's own mark never blocks";

    suitetest::add(NET, [] {  // another company's posting does not block either
        NET.UserID = "XYZ";
        NET.CompanyID = "CO2";
        NET.Company = "CO2";
        NET.PostingProcess = "Accounts Payable Checks";
    });
    COMPANYID = "CO2";
    auto other = suite::otherPosting();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->userId, "XYZ");
    COMPANYID = "CO1";
    USERID = "XYZ";
    other = suite::otherPosting();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->userId, "ABC");
    EXPECT_EQ(other->posting, "Accounts Payable Invoices");

    USERID = "ABC";
    ASSERT_EQ(NET.OPEN(), 0);
    NET.UserID = "ABC";
    NET.CompanyID = "CO1";
    ASSERT_EQ(NET.GET(NET.key("KEYUSERCOMPANY")), 0);
    NET.PostingState = 2;  // the check run's announced stage
    ASSERT_EQ(NET.PUT(), 0);
    NET.CLOSE();
    ASSERT_EQ(suite::markPosting(""), suite::PostingMark::Done);
    EXPECT_EQ(rows(), (std::vector<std::string>{"ABC CO1 CO1  0", "XYZ CO2 CO2 Accounts Payable Checks 0"}));
    USERID = "XYZ";
    EXPECT_FALSE(suite::otherPosting());
}

}  // namespace
