// Greedy line breaking by measured widths.

#include "runtime/report/text_wrap.h"

#include "runtime/utf8.h"

namespace rt {

namespace {

void dropTrailingBlanks(std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
}

// Adds `word` to the lines, breaking it between characters where one line
// cannot hold it; `line` is the open line it continues.
void placeLongWord(std::string_view word, int width, const DrawFont& font, std::string& line,
                   std::vector<std::string>& lines) {
    for (std::size_t pos = 0; pos < word.size();) {
        std::size_t next = pos;
        nextCodePoint(word, next);
        const std::string_view ch = word.substr(pos, next - pos);
        if (!line.empty() && font.width(line + std::string(ch)) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += ch;
        pos = next;
    }
}

void wrapParagraph(std::string_view para, int width, const DrawFont& font, std::vector<std::string>& lines) {
    std::string line;
    std::size_t pos = 0;
    while (pos < para.size()) {
        const std::size_t wordStart = para.find_first_not_of(' ', pos);
        if (wordStart == std::string_view::npos) break;
        std::size_t wordEnd = para.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = para.size();
        const std::string_view gap = para.substr(pos, wordStart - pos);
        const std::string_view word = para.substr(wordStart, wordEnd - wordStart);
        pos = wordEnd;
        // Blanks before the paragraph's first word stay; blanks at a break go.
        const bool atBreak = line.empty() && wordStart != para.find_first_not_of(' ');
        std::string candidate = atBreak ? std::string(word) : line + std::string(gap) + std::string(word);
        if (font.width(candidate) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        if (font.width(word) <= width)
            line = word;
        else
            placeLongWord(word, width, font, line, lines);
    }
    dropTrailingBlanks(line);
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width, const DrawFont& font) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrapParagraph(para, width, font, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace rt
