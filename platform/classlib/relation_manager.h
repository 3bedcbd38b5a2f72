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

#include <string>
#include <utility>
#include <vector>

#include "classlib/file_manager.h"

namespace cl {

class RelationManager;

struct Relation {
    RelationManager* related;
    rt::KeyRef key;  // of the related file
    // Pairs of a field of this file and the field of the related file that
    // holds the same value, in the order of the key's components.
    std::vector<std::pair<std::string, std::string>> links;
};

class RelationManager {
public:
    explicit RelationManager(FileManager& file) : file_(file) {}
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    FileManager& Manager() const { return file_; }

    // Throws std::logic_error when the links do not name fields of the two
    // files or are not the leading components of `key`.
    void AddRelation(RelationManager& related, rt::KeyRef key,
                     std::vector<std::pair<std::string, std::string>> links);
    const std::vector<Relation>& Relations() const { return relations_; }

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
    FileManager& file_;
    std::vector<Relation> relations_;
};

}  // namespace cl
