// E-mail headers: whatever the name, address and subject, a header stays
// one header (lines end only in folds), no line passes 998 characters, and
// an address is taken only when it is exactly one address.
// Input: display name 0x1F address 0x1F subject.

#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "kits/previewer/mime.h"

namespace {

namespace mime = kits::previewer::mime;

// Line breaks only as folds (CR LF and a blank), none at the end; lines of
// at most 998 characters.
void oneHeader(const std::string& value) {
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c != '\r' && c != '\n') continue;
        fuzz::require(c == '\r' && value.compare(i, 3, "\r\n ") == 0, "breaks only as folds", value);
        fuzz::require(i - lineStart <= 998, "lines of at most 998 characters", value);
        lineStart = i + 2;
        ++i;  // past the LF
    }
    fuzz::require(value.size() - lineStart <= 998, "lines of at most 998 characters", value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::fields(data, size, 3);
    std::string subject = mime::header("Subject", in[2]);
    fuzz::require(subject.size() >= 2 && subject.ends_with("\r\n"), "a header ends its line", subject);
    oneHeader(subject.substr(0, subject.size() - 2));
    try {
        std::string to = mime::mailbox(in[0], in[1]);
        oneHeader("To: " + to);
        if (!to.empty()) {
            std::size_t open = to.rfind(" <");
            std::string address = to.ends_with('>') && open != std::string::npos
                                      ? to.substr(open + 2, to.size() - open - 3) : to;
            fuzz::require(mime::oneAddress(address), "the address is one address", to);
        }
    } catch (const std::invalid_argument&) {
    }
    oneHeader("Content-Disposition: attachment; " + mime::parameter("filename", in[0]));
    return 0;
}
