#pragma once
// Files opened for the length of a helper: each must open, and each is
// closed again when the helper ends.

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"

namespace vlmtest {

class OpenedFiles {
public:
    OpenedFiles(std::initializer_list<rt::FileBase*> files) : files_(files) {
        for (rt::FileBase* f : files_) EXPECT_EQ(f->OPEN(), 0) << rt::ERROR();
    }
    ~OpenedFiles() {
        for (rt::FileBase* f : files_) f->CLOSE();
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

private:
    std::vector<rt::FileBase*> files_;
};

}  // namespace vlmtest
