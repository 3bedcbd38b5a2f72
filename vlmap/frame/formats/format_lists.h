#pragma once
// A format's lists (LIMLIST rows under the format's file label and number):
// whether one holds a vendor by number or a job or account by text. LIMLIST
// must be open; its buffer is used.

#include <cstdint>
#include <string>
#include <vector>

namespace vlmap {

bool ListHoldsNumber(const std::string& label, std::uint32_t id, const char* list, std::uint32_t number);
// The numbers of one list, in the list's key order.
std::vector<std::uint32_t> ListNumbers(const std::string& label, std::uint32_t id, const char* list);
bool ListHoldsText(const std::string& label, std::uint32_t id, const char* list, const std::string& text);

}  // namespace vlmap
