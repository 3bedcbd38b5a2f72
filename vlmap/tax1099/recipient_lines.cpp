/*
 * Turns a vendor record into the five lines of a recipient block: the name is put in printing
 * order first, then each finished line is cut to length.
 */
#include "vlmap/tax1099/recipient_lines.h"

#include "runtime/text.h"

namespace vlmap::tax1099 {

namespace {

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : rt::CLIP(s.substr(first));
}

std::string line(std::string_view s) { return std::string(rt::cutChars(s, 40)); }

}  // namespace

std::string PrintedName(std::string_view stored) {
    const std::string name = rt::CLIP(stored);
    const auto semicolon = name.find(';');
    if (semicolon == std::string::npos || semicolon == 0) return name;
    // Trimming drops a blank typed after the semicolon, so "Smith; John" also gives "John Smith".
    return trimmed(name.substr(semicolon + 1)) + " " + name.substr(0, semicolon);
}

std::array<std::string, 5> RecipientLines(const APVENDORRecord& v) {
    const std::string name = PrintedName(v.VendorName.str());
    std::array<std::string, 5> lines;
    if (v.DBA == 1) {
        lines[0] = line(v.DBAName.str());
        // The prefix counts toward the 40 characters, leaving 36 for the name. Without a DBA this
        // line stays empty and the address keeps its place.
        lines[1] = line("dba " + name);
    } else {
        lines[0] = line(name);
    }
    lines[2] = line(v.Address.str());
    lines[3] = line(v.Address2.str());
    lines[4] = line(rt::CLIP(v.City.str()) + ", " + v.State.str() + "  " + v.Zip.str());
    return lines;
}

}  // namespace vlmap::tax1099
