// Form layouts (".vlmform" text): a text is read whole or refused with a
// LayoutError, and a layout that was read is written as a text that reads
// back to the same layout (written again, the same text).

#include <string>

#include "fuzz_input.h"
#include "kits/formmaker/form_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kits::formmaker::FormLayout layout;
    try {
        layout = kits::formmaker::parseLayout(text, "fuzz.vlmform");
    } catch (const kits::formmaker::LayoutError&) {
        return 0;
    }
    const std::string written = kits::formmaker::layoutText(layout);
    std::string again;
    try {
        again = kits::formmaker::layoutText(kits::formmaker::parseLayout(written, "written.vlmform"));
    } catch (const kits::formmaker::LayoutError& e) {
        fuzz::require(false, "a written layout reads back", std::string(e.what()) + "\n" + written);
    }
    fuzz::require(again == written, "a written layout reads back the same", written + "\n----\n" + again);
    return 0;
}
