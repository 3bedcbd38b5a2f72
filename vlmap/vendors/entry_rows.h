#pragma once
// The rows a new vendor's entry adds before the vendor is saved: remit-to
// addresses, the EFT account, contacts, phones, expirations, notes, 1099
// years and attachments. The lists write them at once, under the number the
// entry carries (the one drawn, or a lower free one chosen); they follow the
// vendor to the number it is saved under, in the save's transaction, and go
// when the entry is cancelled. Rows under a number that another user has
// saved a vendor under meanwhile are that vendor's, and stay where they are.
// The vendor form's files must be open.

#include <cstdint>

namespace vlmap {

// Gives the rows standing under `from` the number `to`. False when a row
// could not be written.
bool MoveEntryRows(uint32_t from, uint32_t to);

// Removes the rows standing under `number`, attachments with their stored
// copies.
void RemoveEntryRows(uint32_t number);

}  // namespace vlmap
