#pragma once
// The relation manager of a file: the file with the files related to it.
//
// A relation links this file to another by the other file's key: the key's
// leading components equal fields of this file. Declared on both sides, a
// relation serves parent and child alike: from a vendor to its invoices by
// the invoices' vendor key, from an invoice to its vendor by the vendor key.
//
//   Relate.APVENDOR.AddRelation(Relate.APINV, APINV.KEYVENDORID, {{"VendorID", "VendorID"}});
//   Relate.APINV.AddRelation(Relate.APVENDOR, APV.KEYVENDORID, {{"VendorID", "VendorID"}});
//
// Opening a relation manager opens its file and the files related to it, and
// theirs in turn, each once, through their file managers, so the open
// counting covers them all.
//
// A relation may restrict the delete of this file's records: while the
// related file holds a row that refers to the record, Delete refuses it and
// tells the user what refers to it, so that no row is left pointing at a
// record that is gone. So may a file whose fields hold the record's though
// no key of it leads with them (a file of another ledger, related from its
// own side only): its rows are then counted by those fields.
//
//   Relate.APVENDOR.RestrictDelete(Relate.APINV, "posted invoices");
//   Relate.APVENDOR.RestrictDelete(Relate.JCCOST, {{"VendorID", "VendorNo"}}, "job cost codes");

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/file_manager.h"

namespace cl {

class RelationManager;

// Pairs of a field of this file and the field of the related file that
// holds the same value.
using Links = std::vector<std::pair<std::string, std::string>>;

struct Relation {
    RelationManager* related;
    rt::KeyRef key;  // of the related file
    Links links;     // in the order of the key's components
};

class RelationManager {
public:
    explicit RelationManager(FileManager& file) : file_(file) {}
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    FileManager& Manager() const { return file_; }

    // Throws std::logic_error when the links do not name fields of the two
    // files or are not the leading components of `key`.
    void AddRelation(RelationManager& related, rt::KeyRef key, Links links);
    const std::vector<Relation>& Relations() const { return relations_; }
    // The rows of `related` (a relation added before; std::logic_error when
    // there is none) refer to this file's record: Delete refuses a record
    // while one of them exists. `what` names them to the user.
    void RestrictDelete(RelationManager& related, std::string what);
    // The same for rows of `related` that refer to the record by `links`
    // without a relation of this file to theirs (std::logic_error when the
    // links do not name fields of the two files).
    void RestrictDelete(RelationManager& related, Links links, std::string what);

    // What refers to the record in the buffer: the names of the restricting
    // relations whose related file holds a row for it, in the order they
    // were declared. Empty when none does; nullopt when a related file could
    // not be read (rt::ERRORCODE says why). The buffers are left as they are.
    std::optional<std::vector<std::string>> Holders();
    // Deletes the record last read, after asking when `ask` is set, unless
    // rows of a restricting relation refer to it: then the user is told what
    // refers to it (Msg::RestrictDelete, with `instead` as the message's last
    // line), and Notify is answered. A record whose references cannot be
    // read is not deleted either (Msg::ReadFailed).
    Level Delete(bool ask = true, std::string_view instead = {});

    // Opens the file, then the files reached through its relations, nearest
    // first; when one fails, those opened are closed again and the failure
    // is answered.
    Level Open();
    // Closes the files Open opened, in the reverse order.
    void Close();
    // Switches the file and its related files to reading for a quick scan of
    // many records, or back.
    void SetQuickScan(bool on);

    // This file and every file reached through relations, each once, nearest first.
    std::vector<RelationManager*> Tree();

private:
    struct Restriction {
        RelationManager* related;
        Links links;
        std::string holds;  // what the related rows are to the user ("posted invoices")
    };

    // The rows of the related file of `r` that refer to the record in the
    // buffer; -1 when they cannot be counted.
    std::int64_t referringRows(const Restriction& r);

    FileManager& file_;
    std::vector<Relation> relations_;
    std::vector<Restriction> restrictions_;  // in the order declared
};

}  // namespace cl
