#pragma once
// The family of the invoice proof list's saved formats: their browse (the
// batch browse opens it by name over the tagged batches), their form and the
// report.

#include "vlmap/frame/formats/format_family.h"

// BrowseAPProofLimits: the proof list's formats over the batches of TAGQUE.
void BrowseAPProofLimits();
void UpdateAPProofLimits();

namespace vlmap::reports {

inline constexpr const char* kProofReport = "Invoice Proof Listing";

const FormatFamily& ProofFamily();

// A new or reset proof format: the family's, owned by the signed-on user,
// non-job invoices listed, every type, in entry order.
void SetProofDefaults();

}  // namespace vlmap::reports
