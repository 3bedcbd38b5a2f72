#pragma once
// The invoices that may be voided and their tags. An invoice may be voided
// while it is open ('O'), nothing was paid or is pending on it, no retention
// was billed or is to be posted, its approved amount is not 0 and it is not
// a retention invoice. Its tag is its id in TAGQUE (vlmap/frame/tag_queue.h).

#include <cstdint>
#include <vector>

#include "vlmap/frame/tag_queue.h"

namespace vlmap {

// The list's filter over APINV, its range aside (API:PayStatusFlag 'O').
inline constexpr const char* kVoidableFilter =
    "(API:Payments=0 AND API:PendingPayments=0 AND API:RetentionBillingsApplied=0 AND API:RetentionToBePosted=0 "
    "AND API:ApprovedAmount NOT= 0 AND API:Type NOT= 'R')";

// The ids of every invoice that may be voided, ascending, read aside.
std::vector<uint32_t> VoidableInvoiceIds();

// Every invoice that may be voided tagged ("tag All").
void TagAllVoidable();
// Every invoice that may be voided and was not tagged, tagged; the others
// untagged ("Rev tags").
void ReverseVoidableTags();

}  // namespace vlmap
