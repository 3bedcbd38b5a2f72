/*
 * Builds the text parts of an e-mail message: the date, base64 bodies, header lines, mailboxes and
 * parameters. Values bound for a header go through oneLine first, and plainAscii then helps decide
 * whether they stay readable or are encoded. Header text and display names share encodedWords,
 * while parameter values use percent escapes and numbered sections. No state is kept between
 * calls.
 */
#include "kits/previewer/mime.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "runtime/text.h"
#include "runtime/utf8.h"

namespace kits::previewer::mime {

std::string dateHeader() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so concurrent calls do not share localtime's
    // static buffer.
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &local);
    return text;
}

namespace {

// Header lines are folded to this length where they can be; the hard limit
// of a line is 998 characters.
constexpr std::size_t kLineLength = 78;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n input bytes give n + 1 characters and the rest is padding: the single byte "M" (0x4D)
        // makes v 0x4D0000 and yields "TQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// True for empty text. The cast matters where char is signed, since bytes from 0x80 up would
// otherwise compare as negative.
bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F;
    });
}

// Each control character becomes a blank, so a CR or LF in the input cannot end a header line
// early. Bytes from 0x80 up stay for the encoders.
std::string oneLine(std::string_view text) {
    std::string value(text);
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return rt::CLIP(value);
}

// Encoded words of at most 75 characters; a word never splits a character.
std::string encodedWords(std::string_view text) {
    constexpr std::size_t kMaxBytes = 45;  // 60 base64 characters, within 75 with the markers
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        // Takes whole characters while they fit: with two-byte characters a word stops at 44
        // bytes, because the next one would reach 46.
        for (std::size_t next; end < text.size() && (next = rt::charEnd(text, end)) - i <= kMaxBytes;) end = next;
        if (end == i) end = std::min(text.size(), i + kMaxBytes);  // not UTF-8: cut anywhere
        // Readers drop the white space between adjacent encoded words, so this fold adds no blank
        // to the decoded text.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + encode(text.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

}  // namespace

std::string base64(std::string_view bytes) {
    const std::string text = encode(bytes);
    std::string out;
    // 76 characters carry 57 input bytes. The last line also ends in CRLF, and empty input gives
    // an empty string.
    for (std::size_t i = 0; i < text.size(); i += 76) out += text.substr(i, 76) + "\r\n";
    return out;
}

std::string header(std::string_view name, std::string_view text) {
    const std::string value = oneLine(text);
    std::string out = std::string(name) + ":";
    if (!plainAscii(value)) return out + " " + encodedWords(value) + "\r\n";
    // Pieces of blanks and the word after them; a line is folded before a
    // piece, so the blanks start the next line and unfolding restores them.
    std::vector<std::string_view> pieces;
    // The leading blank becomes part of the first piece and so separates the colon from the value;
    // "a b" gives the pieces " a" and " b".
    const std::string rest = " " + value;
    for (std::size_t at = 0; at < rest.size();) {
        std::size_t word = rest.find_first_not_of(' ', at);
        std::size_t end = word == std::string::npos ? rest.size() : rest.find(' ', word);
        if (end == std::string::npos) end = rest.size();
        pieces.push_back(std::string_view(rest).substr(at, end - at));
        at = end;
    }
    for (std::string_view piece : pieces)
        if (piece.size() > kLineLength - 1) return out + " " + encodedWords(value) + "\r\n";  // a word too long to fold
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The first piece always stays on the line of the header name. lineStart is set after the
        // CRLF, so only the current line is measured.
        if (i > 0 && out.size() - lineStart + pieces[i].size() > kLineLength) {
            out += "\r\n";
            lineStart = out.size();
        }
        out += pieces[i];
    }
    return out + "\r\n";
}

// Checks form only: one @ with something on both sides, at most 254 bytes, no blanks or list and
// quoting characters. "a@b,c" fails on the comma.
bool oneAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (address.size() > 254 || at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos)
        return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || std::string_view("<>()[]\\,;:\"").find(c) != std::string_view::npos;
    });
}

std::string mailbox(std::string_view name, std::string_view address) {
    std::string to = oneLine(address);
    // For an all-blank address find_first_not_of returns npos, which erases everything, and the
    // caller gets an empty string, not an exception.
    to.erase(0, to.find_first_not_of(' '));
    if (to.empty()) return to;
    if (!oneAddress(to)) throw std::invalid_argument("\"" + to + "\" is not one e-mail address");
    const std::string shown = oneLine(name);
    if (shown.empty()) return to;
    // A quoted name is written without folds, so names over 39 characters go as encoded words,
    // which can fold.
    if (!plainAscii(shown) || shown.size() > kLineLength / 2) return encodedWords(shown) + " <" + to + ">";
    std::string quoted = "\"";
    for (char c : shown) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + to + ">";
}

std::string parameter(std::string_view name, std::string_view value) {
    // Values longer than a section go as numbered sections (RFC 2231), one
    // per folded line, so that no line grows with the value; a section
    // never splits a character or its escape.
    constexpr std::size_t kSection = 60;
    const std::string text = oneLine(value);
    // One choice for the whole value: a single quote mark, backslash or non-ASCII byte switches
    // every section to percent escapes.
    const bool quoted = plainAscii(text) && text.find_first_of("\"\\") == std::string::npos;
    constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<std::string> sections(1);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(rt::charEnd(text, i), i + 4);  // bytes outside UTF-8 one by one
        std::string piece;
        for (; i < end; ++i) {
            const char c = text[i];
            auto u = static_cast<unsigned char>(c);
            const bool plain = quoted || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                               (u >= 'a' && u <= 'z') || c == '.' || c == '-' || c == '_';
            if (plain) {
                piece += c;
            } else {
                piece += '%';
                piece += kHex[u >> 4];
                piece += kHex[u & 0xF];
            }
        }
        // The piece is a whole escaped character, so it moves to the next section intact. A
        // two-byte character takes six characters, hence ten fill a section.
        if (sections.back().size() + piece.size() > kSection && !sections.back().empty()) sections.emplace_back();
        sections.back() += piece;
    }
    std::string out;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (k > 0) out += ";\r\n ";
        out += name;
        if (sections.size() > 1) out += "*" + std::to_string(k);
        if (quoted) {
            out += "=\"" + sections[k] + "\"";
        } else {
            // Only the first section names the character set; an escaped value in one section
            // becomes name*=UTF-8''..., in several name*0*=UTF-8''... and name*1*=...
            out += k == 0 ? "*=UTF-8''" : "*=";
            out += sections[k];
        }
    }
    return out;
}

}  // namespace kits::previewer::mime
