#include "classlib/file_manager.h"

#include <utility>

#include "runtime/store/errors.h"

namespace cl {

ErrorClass& FileManager::Errors() const { return errors_ ? *errors_ : currentErrors(); }

Level FileManager::reportOpen(int code) {
    return Errors().ThrowFile(code == rt::kFileNotFound ? Msg::FileNotFound : Msg::OpenFailed, Name());
}

Level FileManager::Open() {
    if (opens_ == 0) {
        int code = file_.OPEN();
        if (code != rt::kNoError && code != rt::kFileAlreadyOpen) return reportOpen(code);
        closeAtLast_ = code == rt::kNoError;
    }
    ++opens_;
    return Level::Benign;
}

void FileManager::Close() {
    if (opens_ == 0) return;
    if (--opens_ == 0 && closeAtLast_) {
        file_.CLOSE();
        closeAtLast_ = false;
    }
}

Level FileManager::UseFile() {
    if (file_.isOpen()) return Level::Benign;
    int code = file_.OPEN();
    return code == rt::kNoError ? Level::Benign : reportOpen(code);
}

Level FileManager::reportRead(int code, bool endIsQuiet) {
    if (code == rt::kNoError) return Level::Benign;
    if (!(endIsQuiet && code == rt::kRecordNotAvailable)) Errors().ThrowFile(Msg::ReadFailed, Name());
    return Level::Notify;
}

Level FileManager::Fetch(rt::KeyRef key) { return reportRead(TryFetch(key), false); }
int FileManager::TryFetch(rt::KeyRef key) { return file_.GET(key); }
Level FileManager::Next() { return reportRead(TryNext(), true); }
int FileManager::TryNext() { return file_.NEXT(); }
Level FileManager::Previous() { return reportRead(TryPrevious(), true); }
int FileManager::TryPrevious() { return file_.PREVIOUS(); }

Level FileManager::write(int (FileManager::*attempt)(), Msg failed) {
    for (;;) {
        int code = (this->*attempt)();
        if (code == rt::kNoError) return lastWrite_ = Level::Benign;
        Msg id = code == rt::kDuplicateKey    ? Msg::DuplicateKey
                 : code == rt::kRecordChanged ? Msg::RecordChanged
                                              : failed;
        const std::function<void()> settle = std::exchange(settle_, nullptr);
        if (settle) {
            const rt::SavedError failure;
            settle();
            failure.restore();
        }
        lastWrite_ = Errors().ThrowFile(id, Name());
        if (settle || lastWrite_ != Level::Retry) return lastWrite_;
    }
}

Level FileManager::PrimeRecord() {
    CancelAutoInc();
    file_.CLEAR();
    for (const rt::KeyDecl& key : file_.declaration().keys())
        if (key.autoinc) return PrimeAutoInc();
    return Level::Benign;
}

Level FileManager::PrimeAutoInc() { return write(&FileManager::TryPrimeAutoInc, Msg::AutoIncFailed); }

int FileManager::TryPrimeAutoInc() {
    CancelAutoInc();
    int code = file_.primeAutoNumber();
    primed_ = code == rt::kNoError;
    return code;
}

void FileManager::CancelAutoInc() {
    if (!primed_) return;
    file_.releaseAutoNumber();
    primed_ = false;
}

Level FileManager::Insert() { return write(&FileManager::TryInsert, Msg::AddFailed); }

int FileManager::TryInsert() {
    int code = file_.ADD();
    if (code == rt::kNoError) primed_ = false;
    return code;
}

Level FileManager::Update() { return write(&FileManager::TryUpdate, Msg::PutFailed); }
int FileManager::TryUpdate() { return file_.PUT(); }

int FileManager::tryDelete() { return file_.DELETE(); }

Level FileManager::DeleteRecord(bool ask) {
    if (ask) {
        Level answer = Errors().ThrowFile(Msg::ConfirmDelete, Name());
        if (answer != Level::Benign) return answer;
    }
    return write(&FileManager::tryDelete, Msg::DeleteFailed);
}

}  // namespace cl
