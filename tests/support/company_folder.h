#pragma once
// A fresh company folder per test: the store keeps its files there while the
// test runs. createFiles makes a test's files in it.

#include <initializer_list>

#include "support/temp_dir.h"

namespace rt {
class FileBase;
}

namespace vlmtest {

class CompanyFolder : public TempDir {
public:
    CompanyFolder();
};

// Creates each file's table (empty) and, with `open`, opens it. A failure
// is fatal and names the file and the store's error.
void createFiles(std::initializer_list<rt::FileBase*> files, bool open = false);

}  // namespace vlmtest
