#pragma once
// The file manager of one file's record buffer: opening with counting, and
// record operations whose failures are reported through the error manager.
//
// Each thread has its own buffer of a file and its own manager of it
// (thread_local), so counts and primed numbers belong to the thread. A file
// opened by two procedures on one thread stays open until the last of them
// closes it.
//
// An operation answers a Level: Benign when it was done; otherwise the user
// has been told (Notify) or chose not to go on (Cancel), and rt::ERRORCODE
// still says why. Its Try form shows nothing and answers the runtime's error
// code, 0 when it was done.

#include <functional>
#include <string>

#include "classlib/error_class.h"
#include "runtime/store/file.h"

namespace cl {

class FileManager {
public:
    explicit FileManager(rt::FileBase& file) : file_(file) {}
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    rt::FileBase& File() const { return file_; }
    const std::string& Name() const { return file_.name(); }

    // The error manager this file reports to; null: the one in force.
    void SetErrors(ErrorClass* errors) { errors_ = errors; }
    ErrorClass& Errors() const;

    // Opens the file for one more user on this thread. A missing file is
    // reported and answers Notify; any other failure to open ends the program.
    Level Open();
    // Closes it for one user; the last to close closes the file. A file this
    // manager found open already is left open.
    void Close();
    // Makes sure the file is open for the procedure that declares it used,
    // opening it when it is not; it then stays open on this thread.
    Level UseFile();
    // How many users on this thread have the file open through this manager.
    int OpenCount() const { return opens_; }

    // The record whose `key` values the buffer holds.
    Level Fetch(rt::KeyRef key);
    int TryFetch(rt::KeyRef key);
    // The next or previous record of the read that SET started. The end of the
    // read answers Notify without a message.
    Level Next();
    int TryNext();
    Level Previous();
    int TryPrevious();

    // A cleared buffer, its number drawn when the file is numbered.
    Level PrimeRecord();
    // Draws the next number into the buffer and keeps it for this user.
    Level PrimeAutoInc();
    int TryPrimeAutoInc();
    // Gives back a number drawn and not used by an insert, whatever the
    // buffer holds now. An insert of a record under another number gives it
    // back by itself.
    void CancelAutoInc();

    Level Insert();
    int TryInsert();
    // Writes back the record last read; refused when another user changed it.
    Level Update();
    int TryUpdate();
    // Deletes the record last read, after asking when `ask` is set.
    Level DeleteRecord(bool ask = true);

    // For a caller whose write group holds the database while this file is
    // written: when the next write fails, `settle` runs before the user is
    // told (it drops the group, so no message waits while other users cannot
    // write), and the write is not tried again here: a Retry goes back to
    // the caller (LastWriteAnswer), who begins again from the start. Runs
    // once; null takes it back.
    void SettleFailureWith(std::function<void()> settle) { settle_ = std::move(settle); }
    // The user's answer to the failure of the last write, Benign when it was
    // done.
    Level LastWriteAnswer() const { return lastWrite_; }

private:
    Level reportRead(int code, bool endIsQuiet);
    Level reportOpen(int code);
    Level write(int (FileManager::*attempt)(), Msg failed);
    int tryDelete();

    rt::FileBase& file_;
    ErrorClass* errors_ = nullptr;
    int opens_ = 0;
    bool closeAtLast_ = false;  // this manager opened the buffer, so it closes it
    bool primed_ = false;       // a drawn number not yet used by an insert
    std::function<void()> settle_;
    Level lastWrite_ = Level::Benign;
};

}  // namespace cl
