#pragma once
// The removal of a batch invoice's payment: its row in APINVPMB, its lines'
// shares in APDETPMB, and the lines' paid amounts (APDB:Payments) back to 0.
// The invoice forms' save rebuilds the payment after it, the deletion of an
// invoice takes it with the invoice. APIPB, APDPB and APDB must be open.

#include <cstdint>

namespace vlmap {

// A failed delete or save is reported and the removal goes on; false when
// one failed.
bool RemoveBatchPayment(uint32_t invoiceID);

}  // namespace vlmap
