#include "suite/data/relate.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "suite/data/module_files.h"

namespace {

using cl::Links;

// A child file whose fields hold the values of a key of its parent. It is
// related to the parent by that key, and the parent to it by the child's key
// on those fields; a child without such a key is related to its parent from
// its own side only.
struct Relation {
    const char* parent;
    const char* parentKey;
    const char* child;
    const char* childKey;  // null: none
    Links links;           // a field of the parent, the field of the child that holds its value
};

const std::vector<Relation>& relations() {
    static const std::vector<Relation> all = {
        // What hangs on a vendor: the vendor form lists it, the vendor listing
        // prints it, the remit-to and EFT forms keep it, the invoice forms
        // range their insurance lists on it.
        {"APVENDOR", "KEYVENDORID", "ARSHIPTO", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "PRDDEP", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "CONTACT", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "PHONE", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "EXPIRE", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "NOTES", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "APHIST", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "POMASTER", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        // A vendor's invoices, posted and in batches; the subcontractor of a
        // cost line; the co-payee of an invoice line, read through the alias
        // so that the vendor buffer is left alone.
        {"APVENDOR", "KEYVENDORID", "APINV", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        {"APVENDOR", "KEYVENDORID", "APINVB", "KEYVENDORID", {{"VendorID", "VendorID"}}},
        // The payments that name a vendor as the co-payee of the check.
        {"APVENDOR", "KEYVENDORID", "APINVPMT", "KEYCOPAYEE", {{"VendorID", "CoPayee"}}},
        {"APVENDOR", "KEYVENDORID", "JCCOST", nullptr, {{"VendorID", "VendorNo"}}},
        {"APVENDORALIAS", "KEYVENDORID", "APDETAIL", nullptr, {{"VendorID", "CoPayee"}}},
        // A batch's invoices (the batch number kept as text), their lines and
        // the lines' shares of payments in the batch.
        {"APBATCH", "KeyBatchID", "APINVB", "KEYBATCHNO", {{"BatchID", "BatchNo"}}},
        {"APINVB", "KEYINVOICEID", "APDETB", "KEYINVOICEID", {{"InvoiceID", "InvoiceID"}}},
        {"APDETB", "KEYDETAILID", "APDETPMB", "KEYDETAILID", {{"DetailID", "DetailID"}}},
        // A posted invoice's lines and payments, and each line's share of a payment.
        {"APINV", "KEYINVOICEID", "APDETAIL", "KEYINVOICEID", {{"InvoiceID", "InvoiceID"}}},
        {"APINV", "KEYINVOICEID", "APINVPMT", "KEYINVOICEID", {{"InvoiceID", "InvoiceID"}}},
        {"APDETAIL", "KEYDETAILID", "APDETPMT", "KEYDETAILID", {{"DetailID", "DetailID"}}},
        {"APINVPMT", "KEYRECORDID", "APDETPMT", "KEYAPIPID", {{"RecordID", "APIPID"}}},
        // The job of an invoice; the lines of a purchase order.
        {"JCHEADER", "KEYJOBID", "APINV", "KEYJOBID", {{"JobID", "JobID"}}},
        {"POMASTER", "KEYPOID", "PODETAIL", "KEYPOID", {{"POID", "POID"}}},
    };
    return all;
}

// A vendor stays while rows that stand under its number do, so that none of
// them is left under a number no vendor has: its invoices, payments,
// purchase orders and 1099 figures, and what the other ledgers keep of it:
// the job cost codes it is the subcontractor of and the inventory items it
// supplies. Its own contacts, addresses and notes do not hold it, nor do
// invoice lines that name it as a co-payee.
struct Restriction {
    const char* parent;
    const char* child;
    const char* holds;  // what the child's rows are, to the user
    Links links{};      // for a child related from its own side only: the fields
};

const std::vector<Restriction>& restrictions() {
    static const std::vector<Restriction> all = {
        {"APVENDOR", "APINV", "posted invoices"},
        {"APVENDOR", "APINVB", "invoices in batches"},
        {"APVENDOR", "APINVPMT", "payments as co-payee"},
        {"APVENDOR", "POMASTER", "purchase orders"},
        {"APVENDOR", "APHIST", "1099 history"},
        {"APVENDOR", "JCCOST", "job cost codes", {{"VendorID", "VendorNo"}}},
        {"APVENDOR", "INVENDOR", "inventory items", {{"VendorID", "VendorID"}}},
    };
    return all;
}

auto managersOf(RelateFiles& files) {
    return std::array{
#define VLM_ADDRESS(name, ...) &files.name,
        VLM_MODULE_FILES(VLM_ADDRESS, VLM_ADDRESS)
#undef VLM_ADDRESS
    };
}

template <class Managers>
cl::RelationManager* named(const Managers& managers, std::string_view name) {
    const suite::data::ModuleFile* file = suite::data::moduleFile(name);
    return file ? managers[std::size_t(file - suite::data::moduleFiles().data())] : nullptr;
}

}  // namespace

RelateFiles::RelateFiles() {
    const auto managers = managersOf(*this);
    auto at = [&](const char* name) -> cl::RelationManager& {
        cl::RelationManager* manager = named(managers, name);
        if (!manager) throw std::logic_error(std::string(name) + " is not a file of the module");
        return *manager;
    };
    for (const Relation& r : relations()) {
        cl::RelationManager& parent = at(r.parent);
        cl::RelationManager& child = at(r.child);
        if (r.childKey) parent.AddRelation(child, child.Manager().File().key(r.childKey), r.links);
        Links up;
        for (const auto& [parentField, childField] : r.links) up.emplace_back(childField, parentField);
        child.AddRelation(parent, parent.Manager().File().key(r.parentKey), std::move(up));
    }
    for (const Restriction& r : restrictions()) {
        if (r.links.empty()) at(r.parent).RestrictDelete(at(r.child), r.holds);
        else at(r.parent).RestrictDelete(at(r.child), r.links, r.holds);
    }
}

thread_local RelateFiles Relate;

namespace suite::data {

cl::RelationManager* relationManager(std::string_view name) {
    thread_local const auto all = managersOf(Relate);
    return named(all, name);
}

}  // namespace suite::data
