#include "vlmap/frame/road/report_readback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "runtime/report/page_dump.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"

namespace reporttest {

void ReportReadback::readPreviewPages(rt::ScriptedUser& user, int pages, std::vector<std::string>& shown) {
    shown.clear();
    auto dump = [&shown](rt::Window& w) { shown.push_back(rt::dumpPageFile(w.control("?Page").text)); };
    user.inspect([dump, pages](rt::Window& w) {
        EXPECT_EQ(w.control("?PageOf").text, "Page 1 of " + std::to_string(pages));
        dump(w);
    });
    for (int page = 2; page <= pages; ++page) user.press("?Next").inspect(dump);
}

void ReportReadback::savePreview(rt::ScriptedUser& user, const std::string& pdf, const std::string& exported) {
    user.press("?Extra:2");
    if (!exported.empty()) user.press("?Extra:3");
    user.press("?Close")
        .answerFile(pdf)
        .answer(2, "Do you wish to view the PDF file when it is created?")
        .window("Generating PDF");
    if (!exported.empty()) user.answerFile(exported);
}

void ReportReadback::exportPreview(rt::ScriptedUser& user, const std::string& exported, bool emailed) {
    if (emailed) user.press("?Extra:1");
    user.press("?Extra:3").press("?Close");
    if (emailed) user.window("Generating PDF");
    user.answerFile(exported);
}

std::vector<std::string> ReportReadback::exportRows(const std::string& file) {
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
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

void ReportReadback::expectSoundPdf(const std::string& pdf) {
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    const pdftest::ToolRun fonts = pdftest::runTool({"pdffonts", pdf});
    EXPECT_EQ(fonts.status, 0);
    EXPECT_NE(fonts.output.find("LiberationSansNarrow"), std::string::npos) << fonts.output;
}

std::string ReportReadback::wordsRightOf(const std::string& pdf, const std::vector<std::string>& label,
                                         std::vector<pdftest::Word>* found) {
    std::string groups;
    for (int page = 1; page <= pdftest::pageCount(pdf); ++page) {
        const std::string more = wordsRightOf(pdftest::pageWords(pdf, page), label, found);
        groups += (groups.empty() || more.empty() ? "" : "|") + more;
    }
    return groups;
}

std::string ReportReadback::wordsRightOf(const std::vector<pdftest::Word>& words,
                                         const std::vector<std::string>& label,
                                         std::vector<pdftest::Word>* found) {
    std::vector<std::pair<double, std::vector<pdftest::Word>>> lines;
    for (std::size_t i = 0; i + label.size() <= words.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < label.size() && match; ++k) match = words[i + k].text == label[k];
        if (!match) continue;
        const pdftest::Word& last = words[i + label.size() - 1];
        std::vector<pdftest::Word> right;
        for (const pdftest::Word& w : words)
            if (std::abs(w.yMin - words[i].yMin) < 2 && w.xMin > last.xMax) right.push_back(w);
        std::sort(right.begin(), right.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        lines.emplace_back(words[i].yMin, std::move(right));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string groups;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string group;
        for (const pdftest::Word& w : lines[l].second) {
            group += (group.empty() ? "" : " ") + w.text;
            if (found) found->push_back(w);
        }
        groups += (l ? "|" : "") + group;
    }
    return groups;
}

}  // namespace reporttest
