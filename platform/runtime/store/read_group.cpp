#include "runtime/store/read_group.h"

#include "runtime/store/connection.h"

namespace rt {

namespace {

thread_local int openGroups = 0;

}  // namespace

ReadGroup::ReadGroup() { ++openGroups; }

ReadGroup::~ReadGroup() {
    if (--openGroups == 0) store_detail::endSharedReads();
}

namespace store_detail {

bool readGroupOpen() { return openGroups > 0; }

}  // namespace store_detail

}  // namespace rt
