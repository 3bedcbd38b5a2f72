#pragma once
// Numbers and defaults of a new vendor: the company's standard terms and
// accounts, and the numbers the user may give the vendor (the next number,
// which the record already carries, or a lower one that no vendor uses).

#include <cstdint>
#include <vector>

namespace vlmap {

// The most lower numbers offered; the next number comes on top.
inline constexpr std::size_t kMostFreeVendorNumbers = 10000;

// Reads the company row (the first SYSTEMS row) into SYS; a cleared record
// when there is none or it cannot be read.
void ReadCompanyRow();

// Sets the APV buffer's defaults for a new vendor: a vendor (not a
// subcontractor), active, printing a 1099-MISC in box 7, on the mailing list,
// with the due and discount terms, tax rate and payable accounts of the
// first SYSTEMS row (blank and zero when it cannot be read).
void PrimeVendorDefaults();

// The numbers a new vendor may take, ascending: the lowest free numbers below
// `next` (at most kMostFreeVendorNumbers), then `next` itself. A number is
// free when no vendor has it and no rows of a deleted vendor stand under it
// (remit-to addresses, bank accounts, contacts, phones, expirations, notes,
// 1099 history, purchase orders, invoices, attachments, the contact row), so
// a new vendor never inherits another's. It reads the vendors in number
// order only up to the last number offered, and the other files only where a
// number is offered. When a file cannot be read only `next` is offered.
std::vector<uint32_t> FreeVendorNumbers(uint32_t next);

// Whether rows stand under `number` in a file that FreeVendorNumbers looks
// at; false also when a file cannot be read.
bool RowsStandUnder(uint32_t number);

// The list of numbers of a vendor form, kept for as long as its window: built
// at the first priming, then only shrinking as vendors are added.
class VendorNumbers {
public:
    // After the record was primed with the next number `next`: builds the
    // list the first time, else takes the number added last out of it.
    // Answers the position of `next` in the list, or -1 when it is not there.
    int Primed(uint32_t next);
    // The number the vendor just saved was given.
    void Added(uint32_t number) { lastAdded_ = number; }
    const std::vector<uint32_t>& Available() const { return available_; }

private:
    std::vector<uint32_t> available_;
    uint32_t lastAdded_ = 0;
};

}  // namespace vlmap
