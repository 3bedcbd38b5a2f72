#pragma once
// Auto-numbers (internal to the store).
//
// A numbered key draws from a sequence: a high-water mark in vlm_sequence and
// the numbers drawn and not yet saved, each with its owner, in vlm_drawn. A
// sequence is named by the tables that share it and the numbered field,
// "APINV+APINVB.INVOICEID"; a key that shares with no other file, or a buffer
// pointed at another table than its declaration's (a work file, a backup
// copy), has one of its own table, "VENDOR.VENDORID". Numbers count across
// the whole sequence, also for a key with leading components.
//
// The mark grows with every number drawn or stored, in the same SQLite write
// as the draw or the write, so a number once drawn is not drawn again,
// whether its record was deleted, moved to another file of the sequence or
// never saved. The one way down: a drawn number given back unsaved (by its
// drawer, or when its owner ends or dies) while it is still the highest
// drawn and no record holds it is drawn again next.
//
// Inside a write group the mark of a sequence drawn from waits in the
// connection (Connection::groupMarks) and is written once, in the group's
// commit (settleMarks): the group holds SQLite's write lock, so nobody else
// draws meanwhile, and a group of a thousand records draws a thousand
// numbers with one write of the mark. Every other write of the mark in the
// group keeps the connection's in step, and a read of it writes it first.

#include <cstdint>
#include <string>

#include "runtime/store/declaration.h"

namespace rt::store_detail {

class Connection;
struct FileState;

// A number drawn for a buffer and not yet saved or given back.
struct Drawn {
    int key = -1;
    std::string sequence;
    int64_t value = 0;
};

// Whether the key's last component is numbered from a sequence.
bool numberedKey(const KeyDecl& k);
// The key's numbered field.
const FieldDecl& numberedField(const Declaration& d, const KeyDecl& k);

// Starts the marks of the buffer's sequences from the stored records where
// the database has none yet, so an existing company numbers on above them.
void startMarks(const FileState& s, Connection& c);
// Raises the marks of `table`'s sequences to its records (inside a write):
// after its rows were replaced wholesale.
void raiseMarks(Connection& c, const Declaration& d, const std::string& table);

// Inside a write: the next number of the key's sequence, taken.
int64_t drawNumber(const FileState& s, Connection& c, int key);
// Inside a write: `number` is stored in the key's field.
void markStored(const FileState& s, Connection& c, int key, int64_t number);
// Inside a write: draws the next number and keeps it for this connection's owner.
Drawn reserveNumber(const FileState& s, Connection& c, int key);
// Inside a write: the number was saved; its reservation goes.
void dropReservation(Connection& c, const Drawn& d);
// Inside a write: the number was not saved; it goes back as the header says.
void giveBack(Connection& c, const Drawn& d);
// Inside a write: gives back every number `owner` still holds.
void giveBackAll(Connection& c, int64_t owner);
// Inside the group's write, before its commit: writes the marks drawn up to.
void settleMarks(Connection& c);
// Whether `number` of the key's sequence is drawn by an owner still alive.
bool reservedByLiveOwner(const FileState& s, Connection& c, int key, int64_t number);

}  // namespace rt::store_detail
