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

// The header "Name: value" with its line end. Control characters in the
// value become blanks and trailing blanks go; the value is folded at blanks
// into lines of at most 78 characters. A value outside ASCII, or with a word
// too long to fold, is written as encoded words (RFC 2047), which fold
// anywhere, so no line passes the limit of 998 characters.
std::string header(std::string_view name, std::string_view value);

// Is `address` exactly one address (local@domain, at most 254 characters),
// with nothing that could start another: no blanks, control characters,
// "<", ">", ",", ";", ":", quotes, brackets, parentheses or a second "@"?
bool oneAddress(std::string_view address);

// "Name" <address>, or the address alone when there is no name; "" for a
// blank address. A name outside ASCII or longer than a short line is
// written as encoded words. Throws std::invalid_argument for an address
// that is not exactly one address.
std::string mailbox(std::string_view name, std::string_view address);

// A parameter such as filename="Aging Report.pdf"; a value outside plain
// ASCII, or holding quotes or backslashes, is written as name*=UTF-8''...
// (RFC 2231). A long value is cut into numbered sections (name*0, name*1,
// ...) on folded lines, so no header line grows with it.
std::string parameter(std::string_view name, std::string_view value);

}  // namespace kits::previewer::mime
