#pragma once
// The rows that hang on an invoice, batch or posted: its lines (APDETB,
// APDETAIL by KEYINVOICEID), its payments (APINVPMB, APINVPMT by
// KEYINVOICEID), the shares of a line's payment (APDETPMB, APDETPMT by
// KEYDETAILID), its notes (NOTES by file name and the id as text) and its
// attachments (IMAGES by type and id). Each reader positions on the key and
// reads while the key matches, calling `each` with the row in the buffer; an
// answer of false stops the read. The file must be open. Each answers how
// many rows it read; equal keys come in the order the rows were added.

#include <concepts>
#include <cstdint>
#include <string>

#include "runtime/store/file.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

// The text a note's EntityID holds for invoice `id`.
inline std::string InvoiceEntityID(uint32_t id) { return std::to_string(id); }

// Reads `file` along `key` (set up by the caller in the buffer) while
// `matches` holds; with `fields`, only those and the key's of each row,
// which is then written back by PUT(fields).
template <class R, class Matches, class Each>
    requires std::predicate<Matches&> && std::predicate<Each&>
int ReadRowsWhile(rt::File<R>& file, const rt::KeyRef& key, Matches matches, Each each,
                  const rt::FieldList* fields = nullptr) {
    int read = 0;
    if ((fields ? file.SET(key, key, *fields) : file.SET(key, key)) != 0) return read;
    while (RowRead(file.NEXT()) && matches()) {
        ++read;
        if (!each()) break;
    }
    return read;
}

template <class R>
concept InvoiceOwned = requires(R row) {
    { row.InvoiceID } -> std::convertible_to<uint32_t>;
};

// Lines of an invoice (APDETB, APDETAIL) or its payments (APINVPMB, APINVPMT).
// With `fields`, each row is read in part (see ReadRowsWhile).
template <InvoiceOwned R, class Each>
int ReadInvoiceRows(rt::File<R>& file, uint32_t invoiceID, Each each, const rt::FieldList* fields = nullptr) {
    const rt::KeyRef key = file.key("KEYINVOICEID");
    file.CLEAR();
    file.InvoiceID = invoiceID;
    return ReadRowsWhile(file, key, [&] { return file.InvoiceID == invoiceID; }, each, fields);
}

// The shares of one line's payment (APDETPMB, APDETPMT).
template <class R, class Each>
int ReadLinePayments(rt::File<R>& file, uint32_t detailID, Each each) {
    const rt::KeyRef key = file.key("KEYDETAILID");
    file.CLEAR();
    file.DetailID = detailID;
    return ReadRowsWhile(file, key, [&] { return file.DetailID == detailID; }, each);
}

// Notes of a batch invoice ("APInvB") or a posted one ("APInv").
template <class Each>
int ReadInvoiceNotes(rt::File<NOTESRecord>& file, const std::string& owner, uint32_t invoiceID, Each each) {
    const rt::KeyRef key = file.key("KEYENTITYID");
    const std::string entity = InvoiceEntityID(invoiceID);
    file.CLEAR();
    file.FileName = owner;
    file.EntityID = entity;
    return ReadRowsWhile(file, key, [&] { return file.FileName == owner && file.EntityID == entity; }, each);
}

// Attachments of a batch invoice ("APInvB") or a posted one ("APInv").
template <class Each>
int ReadInvoiceAttachments(rt::File<IMAGESRecord>& file, const std::string& owner, uint32_t invoiceID, Each each) {
    const rt::KeyRef key = file.key("KEYTYPENUMERICID");
    file.CLEAR();
    file.Type = owner;
    file.NumericID = invoiceID;
    return ReadRowsWhile(file, key, [&] { return file.Type == owner && file.NumericID == invoiceID; }, each);
}

}  // namespace vlmap
