// The company record and the signed-on user's record are read one way:
// a record that cannot be read leaves its buffer cleared, so nothing runs on
// what an earlier read left there (a procedure may keep the company record it
// read before), and says why only where asked.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "suite/books/rows.h"
#include "suite/data/access.h"
#include "suite/data/system_files.h"
#include "support/company_folder.h"
#include "support/sign_on.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/signed_on_user.h"

namespace {

class CompanyAndUser : public ::testing::Test {
protected:
    void SetUp() override { vlmtest::signOn(folder_.path(), {.user = "ABC"}); }
    void TearDown() override {
        for (rt::FileBase* file : {static_cast<rt::FileBase*>(&SYS), static_cast<rt::FileBase*>(&USR)})
            if (file->isOpen()) file->CLOSE();
        vlmtest::closeFileManagers();
    }
    vlmtest::CompanyFolder folder_;
    rt::ScriptedUser user_;
    rt::ThreadUserPort port_{user_};
};

TEST_F(CompanyAndUser, TheCompanyRecordIsReadOrClearedAndItsFailureToldOnlyWhenAsked) {
    vlmtest::createFiles({&SYS}, true);
    SYS.COMPANYNAME = "Read before";
    EXPECT_FALSE(vlmap::ReadCompanyRecord({}, vlmap::OnNoCompany::Keep));
    EXPECT_EQ(SYS.COMPANYNAME.str(), "Read before");
    EXPECT_FALSE(vlmap::ReadCompanyRecord());
    EXPECT_EQ(SYS.COMPANYNAME.str(), "");
    EXPECT_TRUE(user_.messages().empty());

    books::add(SYS, [] { SYS.COMPANYNAME = "Demo Construction Co."; });
    SYS.CLEAR();
    EXPECT_TRUE(vlmap::ReadCompanyRecord(" Getting Systems"));
    EXPECT_EQ(rt::CLIP(SYS.COMPANYNAME.str()), "Demo Construction Co.");
    EXPECT_TRUE(user_.messages().empty());

    SYS.CLOSE();
    user_.answer(1);
    EXPECT_FALSE(vlmap::ReadCompanyRecord(" Getting Systems"));
    EXPECT_EQ(SYS.COMPANYNAME.str(), "");
    ASSERT_EQ(user_.messages().size(), 1u);
    EXPECT_TRUE(user_.messages()[0].text.ends_with(" Getting Systems")) << user_.messages()[0].text;
}

TEST_F(CompanyAndUser, AUserWithoutARecordHasNoRightsWhateverTheBufferHeld) {
    vlmtest::createFiles({&USR});
    books::add(USR, [] {
        USR.USERID = "ABC";
        USR.PrintChecks = 1;
    });
    books::add(USR, [] {
        USR.USERID = "XYZ";
        USR.PrintChecks = 1;
        USR.SeeCheckingBalance = 1;
    });
    ASSERT_EQ(Access.USERFILE.Open(), cl::Level::Benign);
    EXPECT_TRUE(vlmap::ReadSignedOnUser());
    EXPECT_EQ(USR.PrintChecks, 1);
    EXPECT_EQ(USR.SeeCheckingBalance, 0);

    // Another user's record in the buffer (as the posting notice reads one)
    // lends the signed-on user none of its rights.
    vlmtest::signOn(folder_.path(), {.user = "QQQ"});
    ASSERT_EQ(Access.USERFILE.Open(), cl::Level::Benign);
    USR.USERID = "XYZ";
    ASSERT_EQ(Access.USERFILE.TryFetch(USR.key("KEYUSERID")), 0);
    EXPECT_FALSE(vlmap::ReadSignedOnUser());
    EXPECT_EQ(USR.PrintChecks, 0);
    EXPECT_EQ(USR.SeeCheckingBalance, 0);
    EXPECT_TRUE(user_.messages().empty());
    user_.answer(1);
    EXPECT_FALSE(vlmap::ReadSignedOnUser(" Getting User Record"));
    ASSERT_EQ(user_.messages().size(), 1u);
    EXPECT_TRUE(user_.messages()[0].text.ends_with(" Getting User Record")) << user_.messages()[0].text;
    Access.USERFILE.Close();
}

}  // namespace
