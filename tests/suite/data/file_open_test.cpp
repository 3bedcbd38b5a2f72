// The suite's file-open routine on a file and on a view.

#include <gtest/gtest.h>

#include "managers_fixture.h"
#include "runtime/store/errors.h"
#include "suite/data/file_open.h"
#include "suite/data/vendor_files.h"

namespace datatest {
namespace {

class FileOpenTest : public ManagersTest {};

TEST_F(FileOpenTest, OpensAFileOnceAndSaysWhenItIsOpenAlready) {
    create({"APVENDOR"});
    EXPECT_EQ(ds_FileOpen(APV, rt::ReadWrite | rt::DenyNone), rt::kNoError);
    EXPECT_TRUE(APV.isOpen());
    EXPECT_EQ(ds_FileOpen(APV, rt::ReadWrite | rt::DenyNone), rt::kFileAlreadyOpen);
    EXPECT_EQ(APV.CLOSE(), 0);
}

TEST_F(FileOpenTest, OpensAViewOverOpenFiles) {
    create({"APVENDOR", "EXPIRE"});
    struct Case {
        const char* what;
        bool expireOpen;
        int first, second;
    };
    const Case cases[] = {
        {"all files open", true, rt::kNoError, rt::kFileAlreadyOpen},
        {"a joined file closed", false, rt::kFileNotOpen, rt::kFileNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(APV.OPEN(), 0);
        if (c.expireOpen) {
            ASSERT_EQ(EXP.OPEN(), 0);
        }
        rt::View view(APV);
        view.join(EXP, EXP.key("KEYVENDORID"), {"APV:VendorID"});
        EXPECT_EQ(ds_FileOpen(view, 34), c.first);
        EXPECT_EQ(ds_FileOpen(view, 34), c.second);
        view.CLOSE();
        APV.CLOSE();
        if (c.expireOpen) EXP.CLOSE();
    }
}

}  // namespace
}  // namespace datatest
