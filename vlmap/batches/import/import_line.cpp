#include "vlmap/batches/import/import_line.h"

#include <algorithm>
#include <cctype>

#include "runtime/text.h"
#include "runtime/utf8.h"

namespace vlmap::batchio {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A quoted field's text without its quotes, a doubled quote inside as one.
std::string unquoted(std::string_view field) {
    field = field.substr(1, field.size() < 2 ? 0 : field.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return text;
}

// One comma field from `at`: its text and the start of the next field
// (npos when the line ends with it). False for a quote not closed; `junk`
// set when text follows the closing quote.
bool commaField(std::string_view line, std::size_t& at, std::string& value, bool& junk) {
    if (at < line.size() && line[at] == '"') {
        std::size_t i = at + 1;
        for (;;) {
            if (i >= line.size()) return false;
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    value += '"';
                    i += 2;
                    continue;
                }
                break;
            }
            value += line[i++];
        }
        std::size_t comma = line.find(',', i + 1);
        junk = (comma == std::string_view::npos ? line.size() : comma) > i + 1;
        at = comma == std::string_view::npos ? comma : comma + 1;
        return true;
    }
    std::size_t comma = line.find(',', at);
    value = line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    at = comma == std::string_view::npos ? comma : comma + 1;
    return true;
}

// The byte `count` characters on from `at`, or the line's end.
std::size_t charactersOn(std::string_view line, std::size_t at, std::size_t count) {
    for (; count > 0 && at < line.size(); --count) at = rt::charEnd(line, at);
    return std::min(at, line.size());
}

}  // namespace

LineFields splitLine(std::string_view line, const std::vector<LayoutItem>& items, char format) {
    LineFields fields;
    fields.values.resize(items.size());
    if (rt::charCount(line) > kLongestLine) {
        fields.problem = "Line longer than " + std::to_string(kLongestLine) + " characters";
        return fields;
    }
    std::size_t at = 0;
    std::size_t read = 0;
    for (std::size_t n = 0; n < items.size(); ++n) {
        std::string& value = fields.values[n];
        if (format == 'F') {
            const std::size_t end = charactersOn(line, at, std::size_t(std::max(items[n].length, 0)));
            value = line.substr(at, end - at);
            at = end;
        } else if (at == std::string_view::npos) {
            break;
        } else if (format == 'T') {
            ++read;
            std::size_t tab = line.find('\t', at);
            value = line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
            at = tab == std::string_view::npos ? tab : tab + 1;
        } else {
            ++read;
            bool junk = false;
            if (!commaField(line, at, value, junk)) {
                fields.problem = "Missing closing quote in field " + std::to_string(n + 1);
                return fields;
            }
            if (junk && fields.note.empty()) fields.note = "Text after closing quote in field " + std::to_string(n + 1);
            continue;  // the quotes are gone already
        }
        if (value.starts_with('"')) value = unquoted(value);
    }
    if (format != 'F' && read < items.size())
        fields.problem = "Short line: " + std::to_string(read) + " of " + std::to_string(items.size()) + " fields";
    return fields;
}

bool readDate(std::string_view field, std::string_view format, rt::Date& date) {
    field = trimmed(field);
    date = 0;
    if (field.empty()) return true;
    if (format.empty()) format = "MM/DD/YYYY";
    std::string_view parts[3];
    if (format.find_first_of("/-") != std::string_view::npos) {
        std::size_t first = field.find_first_of("/-");
        std::size_t second = first == std::string_view::npos ? first : field.find_first_of("/-", first + 1);
        if (second == std::string_view::npos) return false;
        parts[0] = field.substr(0, first);
        parts[1] = field.substr(first + 1, second - first - 1);
        parts[2] = field.substr(second + 1);
    } else {
        if (field.size() < 5) return false;
        parts[0] = field.substr(0, 2);  // ASCII: digits of a date
        parts[1] = field.substr(2, 2);  // ASCII
        parts[2] = field.substr(4);
    }
    long numbers[3];
    for (int i = 0; i < 3; ++i) {
        std::string_view p = trimmed(parts[i]);
        if (p.empty() || p.size() > 4) return false;
        numbers[i] = 0;
        for (char c : p) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            numbers[i] = numbers[i] * 10 + (c - '0');
        }
    }
    const bool dayFirst = format.starts_with("DD");
    long year = numbers[2];
    if (trimmed(parts[2]).size() <= 2) year += year < 50 ? 2000 : 1900;
    date = rt::DATE(dayFirst ? numbers[1] : numbers[0], dayFirst ? numbers[0] : numbers[1], year);
    return date != 0;
}

bool readId(std::string_view field, uint32_t& value) {
    rt::Decimal n;
    value = 0;
    if (!readNumber(field, n) || !n.fits(10, 0)) return false;
    n = n.rounded(0);
    if (n.sign() < 0 || n.toInt() > 4294967295LL) return false;
    value = static_cast<uint32_t>(n.toInt());
    return true;
}

bool readNumber(std::string_view field, rt::Decimal& value) {
    std::string clean;
    for (char c : field)
        if (c != ',' && c != '$' && c != '"' && c != ' ' && c != '\t') clean += c;
    value = rt::Decimal();
    if (clean.empty()) return true;
    return rt::Decimal::tryFromText(clean, value);
}

}  // namespace vlmap::batchio
