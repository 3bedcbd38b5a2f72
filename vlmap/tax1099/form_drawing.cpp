/*
 * Supplies the shared parts of the 1099 and 1096 form runs: their report settings, the read of the
 * settings record, the bands between forms, and helpers that place texts and lines.
 * InstructionColumn builds on Text and measures words in the same Arial it prints them in, so its
 * line breaks match the paper. The functions that build controls only return them; the caller puts
 * them into a band.
 */
#include "vlmap/tax1099/form_drawing.h"

#include "runtime/report/draw_font.h"
#include "runtime/report/text_wrap.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"

namespace vlmap::tax1099 {

FormatReportSettings FormRunSettings(const char* procedure, const char* pdfName, rt::ReportBox area,
                                     std::optional<EmptyNotice> emptyNotice, rt::FileBase* counted) {
    return {.road = {.procedure = procedure, .emptyNotice = emptyNotice, .pdfName = pdfName, .exportButton = false},
            .format = GLLimitsFormat(),
            .body = FormatBody::First,
            .counted = counted,
            .parameters = ParameterLines::None,
            .rowBand = false,
            .formArea = area};
}

void ReadFormSettings() {
    APL.CLEAR();
    // A filter that is not a number becomes 0, and the lookup is then made with 0. The clear comes
    // first so that no field of an earlier record is left over.
    APL.LimitID = FormatNumberIn(rt::CLIP(REPORTFILTER.str())).value_or(0);
    APL.GET(APL.key("KEYLIMITID"));
}

std::vector<rt::ReportBand> WithSpacers(std::vector<rt::ReportBand> bands, int height) {
    bands.push_back({.name = kSpaceBand, .height = height, .minHeight = height});
    bands.push_back({.name = kPageBreakBand, .pageBreakAfter = true});
    return bands;
}

rt::ReportControl Text(std::string text, int x, int y, double points, unsigned style) {
    return rt::caption(std::move(text)).at(x, y).face("Arial", points, style);
}

rt::ReportControl Across(int x1, int x2, int y) { return rt::line(10).at(x1, y, x2 - x1, 0); }
rt::ReportControl Down(int x, int y1, int y2) { return rt::line(10).at(x, y1, 0, y2 - y1); }

std::vector<rt::ReportControl> InstructionColumn(std::span<const InstructionParagraph> paragraphs, int x, int y,
                                                 int width, int step, double points, int* lastY) {
    const rt::DrawFont plain(rt::ReportFont{"Arial", points, rt::kRegular, rt::kBlack});
    const rt::DrawFont bold(rt::ReportFont{"Arial", points, rt::kBold, rt::kBlack});
    std::vector<rt::ReportControl> lines;
    // Starts one step above y because each paragraph first moves down a step; the first then lands
    // on y itself. Without paragraphs, lastY gets y - step.
    int top = y - step;
    for (const InstructionParagraph& p : paragraphs) {
        top += step;
        std::string_view rest = p.text;
        int indent = 0;
        if (!p.head.empty()) {
            lines.push_back(Text(std::string(p.head), x, top, points, rt::kBold));
            indent = bold.width(p.head) + plain.width(" ");
            // The words that fit beside the head.
            std::size_t end = 0;
            // Tries ever longer runs of whole words. For "aa bb cc" the cuts are 2, 5 and 8; if
            // the text up to 5 is too wide, end stays 2 and "bb cc" goes below. If not even the
            // first word fits, end stays 0 and all the text goes below the head.
            for (std::size_t next = rest.find(' '); ; next = rest.find(' ', next + 1)) {
                const std::size_t cut = next == std::string_view::npos ? rest.size() : next;
                if (plain.width(rest.substr(0, cut)) > width - indent) break;
                end = cut;
                if (cut == rest.size()) break;
            }
            if (end > 0) lines.push_back(Text(std::string(rest.substr(0, end)), x + indent, top, points));
            rest = rest.substr(end);
            const std::size_t start = rest.find_first_not_of(' ');
            rest = start == std::string_view::npos ? std::string_view() : rest.substr(start);
            // Moves down only when text is left over, so a paragraph that fits beside its head
            // takes one line and leaves no gap.
            if (!rest.empty()) top += step;
        }
        const std::vector<std::string> wrapped = rest.empty() ? std::vector<std::string>() : rt::wrapText(rest, width, plain);
        for (std::size_t i = 0; i < wrapped.size(); ++i) {
            // The first wrapped line uses the current top, which is already on a free line; only
            // later ones move down.
            if (i > 0) top += step;
            lines.push_back(Text(wrapped[i], x, top, points));
        }
    }
    if (lastY) *lastY = top;
    return lines;
}

}  // namespace vlmap::tax1099
