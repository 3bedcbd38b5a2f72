// The window manager's form side: priming the record for the request,
// saving it, and the per-thread history copy behind the history key.

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "classlib/file_manager.h"
#include "classlib/prime_next.h"
#include "classlib/record_copy.h"
#include "classlib/window_manager.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"

namespace cl {

namespace {

// The history copies of this thread, by procedure and file. A copy starts
// cleared, at the thread's first use of the form.
RecordCopy& historyCopy(const std::string& procedure, const rt::FileBase& file) {
    thread_local std::map<std::string, std::unique_ptr<RecordCopy>> copies;
    std::unique_ptr<RecordCopy>& copy = copies[procedure + '|' + file.name()];
    if (!copy) copy = std::make_unique<RecordCopy>(file);
    return *copy;
}

// The first unique key of the file, by which a record is read again; -1 none.
int uniqueKey(const rt::FileBase& file) {
    const auto& keys = file.declaration().keys();
    auto k = std::find_if(keys.begin(), keys.end(), [](const rt::KeyDecl& key) { return key.unique; });
    return k == keys.end() ? -1 : static_cast<int>(k - keys.begin());
}

}  // namespace

bool PrimedNext(WindowManager& form) {
    if (form.OriginalRequest != InsertRecord || form.InsertAction != InsertMode::PrimeNext) return false;
    const int request = form.Request;
    form.Request = InsertRecord;
    if (form.PrimeUpdate() != Level::Benign) {
        form.Request = request;
        return false;
    }
    form.Response = RequestCompleted;
    form.Reset(true);
    return true;
}

void WindowManager::AddUpdateFile(FileManager& file) { updateFile_ = &file; }

void WindowManager::AddHistoryField(int control) {
    if (!updateFile_) throw std::logic_error(procedure_ + ": history fields need the update file first");
    if (!isHistoryField(control)) historyFields_.push_back(control);
}

bool WindowManager::isHistoryField(int control) const {
    return std::find(historyFields_.begin(), historyFields_.end(), control) != historyFields_.end();
}

Level WindowManager::PrimeUpdate() {
    if (!updateFile_) return Level::Benign;
    switch (Request) {
        case InsertRecord:
            if (updateFile_->PrimeRecord() != Level::Benign) return Level::Notify;
            PrimeFields();
            break;
        case DeleteRecord:
            if (DeleteAction == DeleteMode::Ask) {
                if (askAndDelete() == Level::Benign) {
                    saved_ = true;
                    Response = RequestCompleted;
                }
                return Level::Notify;
            }
            break;
        case ChangeRecord: break;
        default: return Level::Benign;
    }
    keepOriginal();
    return Level::Benign;
}

void WindowManager::PrimeFields() {}

void WindowManager::AfterSave(bool written) { (void)written; }

void WindowManager::keepOriginal() {
    if (!original_) original_ = std::make_unique<RecordCopy>(updateFile_->File());
    original_->takeFrom(updateFile_->File());
}

bool WindowManager::HasChanges() {
    Update();
    return updateFile_ && original_ && !original_->sameAs(updateFile_->File());
}

void WindowManager::saveInsert() {
    const bool written = updateFile_->Insert() == Level::Benign;
    AfterSave(written);
    if (!written) return;  // the user was told; the form stays open
    saved_ = true;
    keepHistory();
    if (PrimedNext(*this)) return;
    SetResponse(RequestCompleted);
}

Level WindowManager::SaveOnChangeAction() {
    const bool written = updateFile_->Update() == Level::Benign;
    AfterSave(written);
    if (written) {
        keepOriginal();
        return Level::Benign;
    }
    if (rt::ERRORCODE() == rt::kRecordChanged) readChangedRecord();
    return Level::Notify;
}

// Another user saved the record since it was read: read it again, by the
// key values it was read with, and show it. When it cannot be read (it was
// deleted) the form keeps what the user entered.
void WindowManager::readChangedRecord() {
    rt::FileBase& file = updateFile_->File();
    RecordCopy entered(file);
    entered.takeFrom(file);
    if (original_) original_->putInto(file);
    const int key = uniqueKey(file);
    if (key >= 0 && updateFile_->TryFetch({&file.declaration(), key}) == rt::kNoError)
        keepOriginal();
    else
        entered.putInto(file);
    Reset(false);
}

Level WindowManager::askAndDelete() {
    const Level answer = updateFile_->Errors().ThrowFile(Msg::ConfirmDelete, updateFile_->Name());
    return answer == Level::Benign ? DeleteAgreed() : answer;
}

Level WindowManager::DeleteAgreed() { return updateFile_->DeleteRecord(false); }

void WindowManager::saveDelete() {
    if (askAndDelete() != Level::Benign) return;  // kept: the form stays open
    saved_ = true;
    SetResponse(RequestCompleted);
}

void WindowManager::keepHistory() { historyCopy(procedure_, updateFile_->File()).takeFrom(updateFile_->File()); }

// The field's value from the history copy, as if the user had entered it.
void WindowManager::putBackHistory(int control) {
    if (!updateFile_) return;
    rt::FileBase& file = updateFile_->File();
    rt::Control& c = Window().control(control);
    RecordCopy current(file);
    current.takeFrom(file);
    historyCopy(procedure_, file).putInto(file);
    const std::string value = c.use().plain();
    current.putInto(file);
    c.use().setPlain(value);
    Window().display(control);
    Window().post(rt::ev::Accepted, control);
}

}  // namespace cl
