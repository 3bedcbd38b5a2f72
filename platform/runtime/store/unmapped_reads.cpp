/*
 * Each scope makes one readUnmapped(true) call and one matching readUnmapped(false), keeping
 * nested scopes balanced.
 */
#include "runtime/store/unmapped_reads.h"

#include "runtime/store/connection.h"

namespace rt {

UnmappedReads::UnmappedReads() { store_detail::readUnmapped(true); }

UnmappedReads::~UnmappedReads() { store_detail::readUnmapped(false); }

}  // namespace rt
