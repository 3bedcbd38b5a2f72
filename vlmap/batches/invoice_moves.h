#pragma once
// Moving invoices to another batch, or copying them there with their lines,
// payments, notes and attachments, all under new ids. The files APINVB,
// APDETB, APINVPMB, APDETPMB, NOTES and IMAGES must be open; the work is
// one transaction over them (5 seconds' wait), committed at the end.
//
// A copy is refused for an invoice that reconciles a purchase order or
// releases retention (its lines would be reconciled or released twice). A
// copy whose numbering or insert fails is abandoned whole: whatever of it
// was written goes again, and the user is told which invoice was not
// copied.

#include <cstdint>
#include <string>
#include <vector>

namespace vlmap {

enum class InvoiceAction { Move, Copy };

// Whether the batch in the APBATCH buffer may take invoices: not another
// owner's secured batch ("Unable to Move Invoices"), and, when another
// signed-on user has it in use, only after Proceed in "Batch In Use".
bool BatchTakesInvoices();

void MoveInvoicesToBatch(InvoiceAction action, const std::vector<uint32_t>& invoices, uint16_t target);

}  // namespace vlmap
