// Page files: any bytes decode to a page or a ReportError, and a decoded
// page encodes to a file that decodes to the same page.

#include <vector>

#include "fuzz_input.h"
#include "runtime/report/page_file.h"
#include "runtime/report/style.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    rt::PageDrawing page;
    try {
        page = rt::decodePageFile(bytes);
    } catch (const rt::ReportError&) {
        return 0;
    }
    const std::vector<std::uint8_t> encoded = rt::encodePageFile(page);
    const std::vector<std::uint8_t> again = rt::encodePageFile(rt::decodePageFile(encoded));
    fuzz::require(encoded == again, "a decoded page encodes and decodes to itself");
    return 0;
}
