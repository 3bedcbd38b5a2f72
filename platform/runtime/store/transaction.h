#pragma once
// Transactions over named files.
//
// LOGOUT starts this thread's transaction over the files it names: it waits
// up to `seconds` for files that another user's transaction holds and
// answers whether the transaction started (when it did not, ERRORCODE says
// why: 32 the files stayed held, 56 this thread has a transaction already,
// 37 a file is not open). Callers may go on without one.
//
// Only the named files are in the transaction. Writes to other files during
// it stand whatever happens to the transaction; other users go on writing
// other files while it stays open, for as long as it stays open; another
// user who writes a named file waits up to that user's lock wait
// (setLockWait) and then fails with 32. Each write is committed at once,
// with the record's before-image kept beside it, so other connections read
// the transaction's writes before COMMIT. COMMIT drops the before-images;
// ROLLBACK puts them back. A transaction whose thread ends without either is
// rolled back; one whose process dies is rolled back by the next process
// that opens the database, and nothing else is touched.

#include <functional>
#include <initializer_list>
#include <vector>

namespace rt {

class FileBase;

bool LOGOUT(double seconds, std::initializer_list<std::reference_wrapper<FileBase>> files);
bool LOGOUT(double seconds, const std::vector<FileBase*>& files);
int COMMIT();
int ROLLBACK();

// What COMMIT, and a write group's commit(), answer for a commit that was
// made but whose write the disk did not confirm (the sync of the log after
// it failed): the writes stand, and others may read them already; ERROR()
// names the cause. The transaction is over as after any COMMIT (a group
// kept while its transaction goes on leaves it going on). One of the codes
// of errors.h.
inline constexpr int kNotSynced = 92;

// This thread's transaction is open and holds every file named (an empty
// list asks only whether one is open). A posting that joins its caller's
// transaction checks it before writing.
bool transactionHolds(const std::vector<FileBase*>& files);

// Joins this thread's writes, while its transaction is open, into one write
// of the database until commit(), so that a posting of many records costs
// one sync instead of one per record. Other users' writes wait for it (up to
// their busy wait), so it is for work that asks no questions meanwhile.
// Until commit() other users read none of it; a group that goes without
// commit() (or whose process dies) leaves none of it written, while the
// transaction's earlier writes stay for its own COMMIT or ROLLBACK. COMMIT
// with a group still open keeps the group and ends the transaction in that
// one write, so others see the group only once nothing can take it back.
// Inert when no transaction is open.
class WriteGroup {
public:
    WriteGroup();
    // Starts this thread's transaction over `files` as LOGOUT does (started()
    // answers as LOGOUT would) with the group open from its start: the locks
    // are taken in the group's own write, so a transaction whose writes all
    // go in the group and that ends with COMMIT while it is open costs one
    // write of the database. A group that goes without commit(), or whose
    // commit() fails, takes the transaction with it.
    WriteGroup(double seconds, const std::vector<FileBase*>& files);
    bool started() const { return open_; }
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;
    // Answers 0, or the error code when the write could not be kept (it is
    // then rolled back).
    int commit();

private:
    bool open_ = false;
};

}  // namespace rt
