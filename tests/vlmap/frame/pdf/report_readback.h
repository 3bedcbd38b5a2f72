#pragma once
// Reading a report's output back with outside tools: its export by Python's
// csv module, its PDF by qpdf, pdffonts and pdftotext -bbox.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "vlmap/frame/pdf/pdf_tools.h"

namespace pdftest {

// The export's rows as Python's csv module reads them, one line each,
// cells joined by "|".
inline std::vector<std::string> exportRows(const std::string& file) {
    const ToolRun read = runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    for row in csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE):
        print('|'.join(row))
)",
                                  file});
    std::vector<std::string> rows;
    std::string::size_type at = 0, end;
    while ((end = read.output.find('\n', at)) != std::string::npos) {
        rows.push_back(read.output.substr(at, end - at));
        at = end + 1;
    }
    return rows;
}
// The PDF sound to qpdf, its fonts embedded.
inline void expectSoundPdf(const std::string& pdf) {
    EXPECT_EQ(runTool({"qpdf", "--check", pdf}).status, 0);
    const ToolRun fonts = runTool({"pdffonts", pdf});
    EXPECT_EQ(fonts.status, 0);
    EXPECT_NE(fonts.output.find("LiberationSansNarrow"), std::string::npos) << fonts.output;
}
// On one page's words, its lines from the top down: on every line where
// the words `label` stand, the words to their right, each group's joined by
// a blank; the groups joined by "|".
inline std::string wordsRightOf(const std::vector<Word>& words, const std::vector<std::string>& label,
                                std::vector<Word>* found) {
    std::vector<std::pair<double, std::vector<Word>>> lines;
    for (std::size_t i = 0; i + label.size() <= words.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < label.size() && match; ++k) match = words[i + k].text == label[k];
        if (!match) continue;
        const Word& last = words[i + label.size() - 1];
        std::vector<Word> right;
        for (const Word& w : words)
            if (std::abs(w.yMin - words[i].yMin) < 2 && w.xMin > last.xMax) right.push_back(w);
        std::sort(right.begin(), right.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        lines.emplace_back(words[i].yMin, std::move(right));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string groups;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string group;
        for (const Word& w : lines[l].second) {
            group += (group.empty() ? "" : " ") + w.text;
            if (found) found->push_back(w);
        }
        groups += (l ? "|" : "") + group;
    }
    return groups;
}
// The same on every page of the PDF, the pages' groups joined by "|".
inline std::string wordsRightOf(const std::string& pdf, const std::vector<std::string>& label,
                                std::vector<Word>* found = nullptr) {
    std::string groups;
    for (int page = 1; page <= pageCount(pdf); ++page) {
        const std::string more = wordsRightOf(pageWords(pdf, page), label, found);
        groups += (groups.empty() || more.empty() ? "" : "|") + more;
    }
    return groups;
}

}  // namespace pdftest
