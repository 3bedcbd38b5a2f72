// The field dictionary's text, captions and pictures.

#include "vlmap/formmaker/field_dictionary.h"

#include <algorithm>
#include <cctype>

#include "runtime/store/field_type.h"

namespace vlmap::formmaker {

namespace {

// Appends one entry in place and escapes nothing, so no part may hold a "|" itself. The "@Data"
// call in text() adds "@Data|2|-1| ||", the last part being empty.
void entry(std::string& out, std::string_view label, int kind, int level, std::string_view name,
           std::string_view picture) {
    out.append(label).append("|").append(std::to_string(kind)).append("|").append(std::to_string(level));
    out.append("|").append(name).append("|").append(picture).append("|");
}

// The cast matters in all three tests: the ctype functions are undefined for negative values,
// which a plain char can hold for bytes above 127.
bool upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string FieldDictionary::text() const {
    std::string out;
    entry(out, "@ProcessedFiles", 1, 0, reportType, "");
    for (const DictionaryFile& file : files) {
        // A kind set on the file wins; 0 falls back to the depth: 1 gives 2, 2 gives 3 and the
        // rest 4.
        const int kind = file.kind ? file.kind : file.depth == 1 ? 2 : file.depth == 2 ? 3 : 4;
        // Depth 2 writes the file at level -2 and its fields at level 3.
        entry(out, "'" + file.name + "'", kind, -file.depth, file.name, "");
        for (const DictionaryField& f : file.fields) entry(out, f.caption, 5, file.depth + 1, f.name, f.picture);
    }
    entry(out, "@Others", 1, 0, " ", "");
    entry(out, "@Data", 2, -1, " ", "");
    for (const DictionaryField& f : values) entry(out, f.caption, 5, 2, f.name, f.picture);
    return out;
}

std::vector<std::string> FieldDictionary::names() const {
    std::vector<std::string> out;
    for (const DictionaryFile& file : files)
        for (const DictionaryField& f : file.fields) out.push_back(f.name);
    // The values must come after every file field, in their own order: bindNames pairs the names
    // it finds in no file with the bound values by position.
    for (const DictionaryField& f : values) out.push_back(f.name);
    return out;
}

std::string captionOf(std::string_view boundName) {
    const std::size_t colon = boundName.find(':');
    const std::string_view name = colon == std::string_view::npos ? boundName : boundName.substr(colon + 1);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char before = name[i - 1];
            // In "DiscBkchg5" the first test splits before "B" and the second before "5". The
            // third turns "ABARouting" into "ABAR outing"; its i > 1 keeps name[i - 2] inside the
            // name.
            const bool split = (upper(c) && (lower(before) || digit(before))) ||
                               (digit(c) && (upper(before) || lower(before))) ||
                               (lower(c) && i > 1 && upper(before) && upper(name[i - 2]));
            if (split) out += ' ';
        }
        out += c;
    }
    return out;
}

std::string wordCaptionOf(std::string_view boundName) {
    const std::size_t colon = boundName.find(':');
    const std::string_view name = colon == std::string_view::npos ? boundName : boundName.substr(colon + 1);
    // The size test keeps a bare "UD" out, since all_of is true for an empty range.
    if (name.size() > 2 && name.starts_with("UD") && std::all_of(name.begin() + 2, name.end(), digit))
        return "User Defined Field " + std::string(name.substr(2));
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char before = name[i - 1];
            // In "DBAName" the "N" follows a capital and precedes "a", so the blank goes before
            // it. In "UserID" nothing follows the "D", and the run stays whole.
            const bool lastCapital = i + 1 < name.size() && upper(before) && lower(name[i + 1]);
            const bool split = (upper(c) && (lower(before) || digit(before) || lastCapital)) ||
                               (digit(c) && (upper(before) || lower(before)));
            if (split) out += ' ';
        }
        out += c;
    }
    return out;
}

std::string pictureOf(const rt::FieldType& type) {
    using rt::Kind;
    switch (type.kind) {
        case Kind::Text: return "@s" + std::to_string(type.width);
        case Kind::Date: return "@d17";
        case Kind::Byte: return "@n3";
        case Kind::Short:
        case Kind::UShort: return "@n6";
        case Kind::ULong: return "@n13";
        case Kind::Decimal: {
            const int p = type.width, s = type.places;
            if (p == 3 && s == 0) return "@n2";
            if (p == 5 && s == 2) return "@n5.2";
            if (p == 9 && s == 2) return "@n12.2";
            if (p == 9 && s == 4) return "@n-11.4";
            if (p == 15 && s == 2) return "@n14.2";
            // The width is the digits, one more for each full three of them, and two: 7.2 gives 7
            // + 2 + 2, so "@n-11.2".
            return "@n-" + std::to_string(p + p / 3 + 2) + "." + std::to_string(s);
        }
        default: return "";
    }
}

}  // namespace vlmap::formmaker
