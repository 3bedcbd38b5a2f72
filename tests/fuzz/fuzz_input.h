#pragma once
// Helpers the fuzz targets share: the input cut into fields, and a check
// that stops the run (a finding) when a property does not hold.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input cut at each unit separator (0x1F) into at least `count` fields;
// fields past the input are empty.
inline std::vector<std::string_view> fields(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        std::size_t cut = rest.find('\x1f');
        if (cut == std::string_view::npos) break;
        out.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    out.push_back(rest);
    out.resize(count);
    return out;
}

// A property that must hold: when it does not, say which and stop.
inline void require(bool holds, const char* what, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n%s\n", what, std::string(detail).c_str());
    std::abort();
}

}  // namespace fuzz
