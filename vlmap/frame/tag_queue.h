#pragma once
// The tags of a browse: the ids of the tagged rows in TAGQUE (one queue per
// thread), kept ascending without duplicates.

#include <cstdint>
#include <string>
#include <vector>

namespace vlmap {

bool IsTagged(uint32_t id);
// Tags or untags one id.
void SetTag(uint32_t id, bool on);
// The tags become exactly `ids`.
void TagOnly(const std::vector<uint32_t>& ids);
// Of `ids`, those not tagged become the tags ("Rev tags").
void ReverseTags(const std::vector<uint32_t>& ids);
// The tags as a filter's INSTRING reads them: ",3,17,".
std::string TaggedList();

}  // namespace vlmap
