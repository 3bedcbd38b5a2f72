#include "vlmap/batches/batch_number.h"

#include <limits>

namespace vlmap {

std::string BatchNoText(uint16_t number) { return std::to_string(number); }

std::optional<uint16_t> BatchNumberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint32_t(c - '0');
        if (value > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    }
    return uint16_t(value);
}

bool NamesBatch(std::string_view batchNo, uint16_t number) { return batchNo == BatchNoText(number); }

}  // namespace vlmap
