#pragma once
// The pieces of an Internet message that the e-mailer writes: base64 bodies,
// header values that stay on their line, addresses and file-name parameters.

#include <string>
#include <string_view>

namespace kits::previewer::mime {

// The Date header's value for now, in local time: "Mon, 14 Dec 2026 09:30:00 +0000".
std::string dateHeader();

// Base64 in lines of 76 characters, each ended by CR LF.
std::string base64(std::string_view bytes);

// A header value on one line: control characters become blanks, trailing
// blanks go, and text outside ASCII is written as an encoded word (RFC 2047).
std::string headerText(std::string_view text);

// "Name" <address>, or the address alone when there is no name.
std::string mailbox(std::string_view name, std::string_view address);

// A parameter such as filename="Aging Report.pdf"; a value outside plain
// ASCII, or holding quotes or backslashes, is written as name*=UTF-8''...
// (RFC 2231).
std::string parameter(std::string_view name, std::string_view value);

}  // namespace kits::previewer::mime
