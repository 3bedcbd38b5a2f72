#include "vlmap/frame/check_open.h"

#include "runtime/halt.h"
#include "runtime/store/errors.h"
#include "suite/data/file_open.h"
#include "vlmap/frame/standard_warning.h"

namespace vlmap {

namespace {

int openMode(int mode, bool shared) { return shared ? kSharedAccess : mode; }

}  // namespace

bool CreateAndOpen(rt::FileBase& file, int mode, bool shared) {
    if (file.CREATE() != 0) StandardWarning(4, file.name());
    if (ds_FileOpen(file, openMode(mode, shared)) == 0) return true;
    StandardWarning(5, file.name());
    return false;
}

bool CheckOpen(rt::FileBase& file, bool create, bool skipCreate, int mode, bool shared) {
    const int open = openMode(mode, shared);
    int code = ds_FileOpen(file, open);
    if (code == rt::kFileLocked) {
        file.SEND("Recover=10");
        code = ds_FileOpen(file, open);
    }
    switch (code) {
        case rt::kNoError:
        case rt::kFileAlreadyOpen:
            return true;
        case rt::kFileNotFound:
            if (skipCreate) break;
            if (create) return CreateAndOpen(file, mode, shared);
            StandardWarning(4, file.name());
            break;
        case rt::kDeclarationMismatch:
            StandardWarning(1, file.name());
            break;
        case rt::kKeyMustBeRebuilt:
            StandardWarning(2, file.name());  // No ends the program
            if (file.BUILD() != 0) StandardWarning(3, file.name());
            ds_FileOpen(file, open);
            break;
        default:
            break;
    }
    if (rt::ERRORCODE() != 0) {
        StandardWarning(30, file.name());
        rt::HALT(0, "Disk Error");
    }
    return true;
}

}  // namespace vlmap
