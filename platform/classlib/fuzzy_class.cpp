#include "classlib/fuzzy_class.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/text.h"
#include "runtime/utf8.h"

namespace cl {

namespace {

using Chars = std::u32string;

// Code points of UTF-8 text (an invalid byte counts as one character).
Chars decode(std::string_view s) {
    Chars out;
    for (std::size_t i = 0; i < s.size();) out += rt::nextCodePoint(s, i);
    return out;
}

// Letters and digits; every character outside ASCII counts as a letter.
bool isWordChar(char32_t c) {
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::vector<Chars> words(const Chars& s) {
    std::vector<Chars> out;
    Chars word;
    for (char32_t c : s) {
        if (isWordChar(c)) {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// Edits that turn `q` into all of `t`, or (anywhere) into the stretch of `t`
// closest to it.
std::size_t editDistance(const Chars& q, const Chars& t, bool anywhere) {
    std::vector<std::size_t> row(t.size() + 1), next(t.size() + 1);
    for (std::size_t j = 0; j <= t.size(); ++j) row[j] = anywhere ? 0 : j;
    for (std::size_t i = 1; i <= q.size(); ++i) {
        next[0] = i;
        for (std::size_t j = 1; j <= t.size(); ++j)
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (q[i - 1] == t[j - 1] ? 0 : 1)});
        std::swap(row, next);
    }
    return anywhere ? *std::min_element(row.begin(), row.end()) : row.back();
}

bool foundWhole(const Chars& query, const Chars& text, bool wordOnly) {
    for (std::size_t at = text.find(query); at != Chars::npos; at = text.find(query, at + 1)) {
        if (!wordOnly) return true;
        std::size_t end = at + query.size();
        bool startsWord = at == 0 || !isWordChar(text[at - 1]) || !isWordChar(query.front());
        bool endsWord = end == text.size() || !isWordChar(text[end]) || !isWordChar(query.back());
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

void FuzzyClass::Init() {
    ignoreCase_ = false;
    wordOnly_ = false;
}

void FuzzyClass::Kill() { Init(); }

void FuzzyClass::SetOption(int option, int value) {
    switch (option) {
    case IgnoreCase: ignoreCase_ = value != 0; break;
    case WordOnly: wordOnly_ = value != 0; break;
    default: throw std::invalid_argument("the fuzzy matcher has no option " + std::to_string(option));
    }
}

int FuzzyClass::Match(std::string_view query, std::string_view text) const {
    Chars q = decode(ignoreCase_ ? rt::UPPER(rt::CLIP(query)) : rt::CLIP(query));
    Chars t = decode(ignoreCase_ ? rt::UPPER(text) : std::string(text));
    if (q.empty() || foundWhole(q, t, wordOnly_)) return 100;

    std::vector<Chars> textWords = words(t);
    double weighted = 0, total = 0;
    for (const Chars& w : words(q)) {
        double best = 0;
        for (const Chars& tw : textWords) {
            std::size_t edits = editDistance(w, tw, !wordOnly_);
            std::size_t length = wordOnly_ ? std::max(w.size(), tw.size()) : w.size();
            best = std::max(best, 1.0 - double(std::min(edits, length)) / double(length));
        }
        weighted += best * double(w.size());
        total += double(w.size());
    }
    return total == 0 ? 0 : int(99 * weighted / total + 1e-9);
}

}  // namespace cl
