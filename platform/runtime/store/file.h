#pragma once
// A file's record buffer and the operations on the file.
//
// Each thread has its own buffer per file: declare it thread_local, with the
// file's declaration (an alias file is a second buffer over the same table,
// with a name and prefix of its own):
//
//   thread_local rt::File<APVENDORRecord> APV(APVENDORDeclaration());
//   thread_local rt::File<APVENDORRecord> APVA(APVENDORDeclaration(), "APVENDORALIAS", "APVA");
//
// The fields are members of the buffer (APV.VendorID). Every operation sets
// this thread's ERRORCODE (errors.h) and answers it: 0 when it succeeded.
//
// Reading in key order: SET(key) starts before the first record (NEXT) or
// after the last (PREVIOUS); SET(key, key) starts at the key values in the
// buffer, so NEXT reads the first record at or after them and PREVIOUS the
// last at or before them. Records with equal key values come in the order
// they were added. GET reads a record by key without moving a read in
// progress. A read in progress survives writes made along the way: PUT and
// DELETE of the record just read, a PUT that moves it to a later key (it is
// not met again), and writes through other buffers (seen from the next
// record on). Reads are fetched in chunks, so a change another user makes
// shows once the chunk is used up; PUT and DELETE refuse (89) a record that
// another user changed since it was read, so nothing is overwritten unseen.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/store/declaration.h"

namespace rt {

// Access modes: one of the first three, plus one of the deny modes. Deny
// modes are accepted; every open shares the file (SQLite keeps it whole).
enum AccessMode : int {
    ReadOnly = 0x0,
    WriteOnly = 0x1,
    ReadWrite = 0x2,
    DenyAll = 0x10,
    DenyWrite = 0x20,
    DenyRead = 0x30,
    DenyNone = 0x40,
};

// A key of a declaration, as the operations take it.
struct KeyRef {
    const Declaration* declaration = nullptr;
    int index = -1;
};

// Some fields of a declaration, named once (any case), for a read of those
// fields alone. Throws std::invalid_argument for a name it does not have.
class FieldList {
public:
    FieldList(const Declaration& declaration, std::initializer_list<std::string_view> names);
    const Declaration& declaration() const { return *declaration_; }
    const std::vector<int>& indexes() const { return indexes_; }

private:
    const Declaration* declaration_;
    std::vector<int> indexes_;
};

class FileBase;
namespace store_detail {
struct FileState;
FileState& stateOf(const FileBase& file);
}  // namespace store_detail

class FileBase {
public:
    FileBase(const Declaration& declaration, void* record, std::string_view name, std::string_view prefix);
    ~FileBase();
    FileBase(const FileBase&) = delete;
    FileBase& operator=(const FileBase&) = delete;

    const Declaration& declaration() const;
    const std::string& name() const;    // "APVENDORALIAS"
    const std::string& prefix() const;  // "APVA"
    const std::string& table() const;   // the table it reaches: "APVENDOR"
    // Points the closed buffer at another table of the same layout (a work
    // file or a backup copy). The name must be an identifier.
    int setTable(std::string_view table);
    // A key by name (any case); throws std::invalid_argument when there is none.
    KeyRef key(std::string_view name) const;

    // 2 when the file does not exist, 47 when its stored layout differs from
    // the declaration (fields the declaration gained are added, keeping every
    // row), 46 when a key's index is missing or differs, 52 when this buffer
    // is open already (it stays open).
    int OPEN(int mode = ReadWrite | DenyNone);
    int CLOSE();
    bool isOpen() const;
    // Creates the missing file (an existing file is left as it is).
    int CREATE();
    // Builds the key indexes again.
    int BUILD();
    // Deletes every record.
    int EMPTY();
    // Removes the file; this buffer must be closed.
    int REMOVE();
    // Copies the file to the table `to`, which it replaces.
    int COPY(std::string_view to);
    // Raises the sequences of the file's numbered keys above every number
    // its rows hold, after rows were written beside the store (by plain
    // SQLite): ADD never draws a number a row holds.
    int RAISENUMBERS();
    // Driver commands ("QUICKSCAN=on", "Recover=10") are accepted and do nothing.
    std::string SEND(std::string_view command);

    void CLEAR(Fill how = Fill::Blank);

    int SET();                          // physical (insertion) order
    int SET(KeyRef key);                // key order, from the start or end
    int SET(KeyRef key, KeyRef start);  // key order, from the buffer's key values (start == key)
    // The same, reading only the fields listed and the key's: each NEXT or
    // PREVIOUS leaves the record read in part, as GET(key, fields) does, to
    // be written back by PUT(fields).
    int SET(KeyRef key, KeyRef start, const FieldList& fields);
    int NEXT();
    int PREVIOUS();
    // The first record (in key order, then insertion order) whose key equals
    // the buffer's; with `components` > 0, the first record at or after the
    // buffer's key values whose first `components` components match.
    // Answers 0 when it found one and 35 when there is none; a read that
    // fails (the file not open, a row that cannot be read) throws
    // ReadFailure, so that no caller takes it for a record not there.
    int GET(KeyRef key, int components = 0);
    // GET by the whole key that reads only the fields listed and the key's:
    // the buffer's other fields are blanked. The record read in part has a
    // position, but PUT and DELETE answer 33: it is written back by
    // PUT(fields). A read whose fields all lie in the key's index (a test
    // whether a record exists) reads that index alone and keeps no version:
    // PUT(fields) answers 33 as well. A failed read throws, as GET does.
    int GET(KeyRef key, const FieldList& fields);
    // The same reads answering a failure as its code, as every other
    // operation does, for the few callers that deal with it themselves: one
    // that tells it in a message of its own, one that reads a file of
    // another ledger that may not be open (37 there means none). Each such
    // call says which it is.
    int TRYGET(KeyRef key, int components = 0);
    int TRYGET(KeyRef key, const FieldList& fields);
    int ADD();
    // Writes back the record last read (or added) by this buffer.
    int PUT();
    // Writes back, of the record GET(key, fields) or a scan in part read, those of
    // `fields` that changed, refusing (89) a record another user changed
    // since it was read, as PUT does. Throws std::invalid_argument for a
    // listed field the read did not read or a change to a field not listed.
    // Any other buffer state answers 33.
    int PUT(const FieldList& fields);
    int DELETE();
    // Deletes, in one write, every record whose key values equal the
    // buffer's: the whole key, or with `components` > 0 its first
    // `components` components. As DELETE does, it waits for (then refuses
    // with 32) another user's transaction that holds the file, and in this
    // thread's transaction it keeps every record deleted for ROLLBACK. The
    // buffer keeps its values; when it held one of the records deleted, PUT
    // and DELETE answer 33.
    int DELETE(KeyRef key, int components = 0);
    // Marks a run of records in one write: for each pair of `marks`, the
    // record whose value of `key` (unique, of one whole-number component) is
    // the pair's first gets the whole-number `field` set to the pair's
    // second. Each key is named once; a key no record holds is passed over,
    // and a record whose field holds its mark already is left as it is.
    // As DELETE does, it waits for (then refuses with 32) another user's
    // transaction that holds the file, and in this thread's transaction it
    // keeps the field's before-image of every record named. The buffer's
    // own record, when marked, takes the mark and stays writable.
    int MARK(KeyRef key, std::string_view field, const std::vector<std::pair<int64_t, int64_t>>& marks);
    int64_t RECORDS();
    int64_t BYTES();  // records × record size

    // The position of the record last read, and a return to it: after RESET
    // the next NEXT or PREVIOUS reads that record again. A record a view read
    // in part has a position (by the record alone), and RESET and NEXT read
    // it whole.
    std::string POSITION() const;
    std::string POSITION(KeyRef key) const;
    int RESET(const std::string& position);
    int RESET(KeyRef key, const std::string& position);
    // The buffer stands for the record at `position` as its caller read part
    // of it elsewhere (a list's row): blank for the caller to put those
    // fields in, with that position, and not written back (PUT, PUT(fields)
    // and DELETE answer 33) until the record is read whole.
    int holdInPart(const std::string& position);

    // Auto-numbering: ADD numbers a record whose numbered field is 0 with the
    // next number of the key's sequence, which never hands out a number twice:
    // it stays above every number drawn or stored, also after the record was
    // deleted or moved to a file that shares the sequence. To know the number
    // before the record is written, prime it: the next number is reserved for
    // this user and set in the buffer. ADD of that number saves it; ADD of a
    // record that carries another number (the user chose one), priming again
    // or releaseAutoNumber give it back (the buffer keeps what it holds). A
    // number given back is drawn next again while it is the highest drawn.
    int primeAutoNumber();
    int releaseAutoNumber();
    // Primes the number after the one this buffer holds drawn and only then
    // gives that one back: no longer the highest drawn, it is never drawn
    // again. For a number found unfit for a new record (rows of an entry
    // that never ended stand under it).
    int passAutoNumber();
    // Whether `number` of the auto-numbered key's sequence is drawn and not
    // yet saved by a user who is still at work (a form entering that record);
    // the number of a user whose process ended does not count. When it cannot
    // tell it answers true, with ERRORCODE set, so nothing is cleared on a guess.
    bool numberReserved(int64_t number);

    // Whether the buffer holds a record read in part (by GET(key, fields) or
    // a view's projection) rather than whole.
    bool readInPart() const;

    // Whole-record comparison with another record of the same layout.
    bool sameRecord(const void* other) const;
    void* recordData();
    const void* recordData() const;

private:
    friend store_detail::FileState& store_detail::stateOf(const FileBase&);
    std::unique_ptr<store_detail::FileState> s_;
};

template <class R>
class File : public R, public FileBase {
public:
    explicit File(const Declaration& declaration, std::string_view name = {}, std::string_view prefix = {})
        : R{}, FileBase(declaration, static_cast<R*>(this), name, prefix) {
        if (&declaration.record() != &store_detail::recordOpsOf<R>())
            throw std::logic_error(declaration.name() + " is declared for another record type");
    }
    R& record() { return *this; }
    const R& record() const { return *this; }
    bool sameRecord(const R& other) const { return FileBase::sameRecord(&other); }
};

}  // namespace rt
