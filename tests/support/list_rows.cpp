#include "support/list_rows.h"

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/report_files.h"

namespace vlmtest {

void addListRow(const ListRow& row) {
    const bool opened = !LL.isOpen();
    if (opened) {
        int code = LL.OPEN();
        if (code == rt::kFileNotFound && LL.CREATE() == 0) code = LL.OPEN();
        ASSERT_EQ(code, 0) << rt::ERROR();
    }
    LL.CLEAR();
    LL.LimitFile = row.file;
    LL.LimitID = row.format;
    LL.LimitType = row.list;
    LL.NumericValue = row.number;
    LL.StringValue = row.text;
    EXPECT_EQ(LL.ADD(), 0) << rt::ERROR();
    if (opened) LL.CLOSE();
}

}  // namespace vlmtest
