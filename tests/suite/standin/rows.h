#pragma once
// Rows written and counted straight through the record store, to set up and
// check what the stand-ins read and write.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "runtime/store/errors.h"
#include "runtime/store/file.h"

namespace suitetest {

// Adds a row to a file (created when missing): `fill` sets its fields in the
// cleared buffer, which keeps the row added.
template <class R>
void add(rt::File<R>& file, const std::function<void()>& fill) {
    int opened = file.OPEN();
    if (opened == rt::kFileNotFound) {
        ASSERT_EQ(file.CREATE(), 0);
        opened = file.OPEN();
    }
    ASSERT_EQ(opened, 0) << file.name();
    file.CLEAR();
    fill();
    ASSERT_EQ(file.ADD(), 0) << file.name();
    file.CLOSE();
}

// The number of rows of a file; 0 when it does not exist.
inline int64_t rows(rt::FileBase& file) {
    bool opened = !file.isOpen() && file.OPEN() == 0;
    int64_t count = file.isOpen() ? file.RECORDS() : 0;
    if (opened) file.CLOSE();
    return count;
}

}  // namespace suitetest
