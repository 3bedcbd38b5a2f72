/*
 * Points the store's data folder at the test's own directory, then creates and optionally opens
 * tables in the order listed.
 */
#include "support/company_folder.h"

#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"

namespace vlmtest {

CompanyFolder::CompanyFolder() { rt::setDataFolder(path().string()); }

void createFiles(std::initializer_list<rt::FileBase*> files, bool open) {
    for (rt::FileBase* f : files) {
        // A failed ASSERT returns from this function only: later files stay uncreated, and the
        // caller runs on unless it checks HasFatalFailure().
        ASSERT_EQ(f->CREATE(), 0) << f->name() << ": " << rt::ERROR() << " " << rt::FILEERROR();
        if (open) {
            ASSERT_EQ(f->OPEN(), 0) << f->name() << ": " << rt::ERROR() << " " << rt::FILEERROR();
        }
    }
}

}  // namespace vlmtest
