// Reading a layout's text: one item per line, a keyword and its values.

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "kits/formmaker/form_layout.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace kits::formmaker {

// Turns the text of a layout into a FormLayout, or throws LayoutError at the first mistake.
// parseLayout takes the text line by line, has Reader split each line into tokens and goes by the
// first one: BAND starts a band, an object keyword adds to the latest band, and the rest are
// header items. The order is fixed: the version line, then the header, then the bands with their
// objects. The same Reader is handed to the helpers, so a failure deep in an option still names
// the file and the current line.
LayoutError::LayoutError(std::string_view file, int line, std::string_view what)
    : std::runtime_error(std::string(file) + ", line " + std::to_string(line) + ": " + std::string(what)),
      line_(line) {}

namespace {

// The quoted flag is kept because keywords and numbers must be bare: a quoted "SUM" is text and is
// refused where a total's kind is due.
struct Token {
    std::string text;
    bool quoted = false;
};

// parseLayout advances `line`; the helpers get the reader as const and only use it to report where
// they are.
struct Reader {
    std::string_view file;
    int line = 0;

    // Callers rely on this not returning: valueAfter, for one, indexes past the current token
    // right after its check.
    [[noreturn]] void fail(std::string_view what) const { throw LayoutError(file, line, what); }

    // Splits a line into bare words and "quoted texts" (a doubled quote stands for one).
    std::vector<Token> tokens(std::string_view s) const {
        std::vector<Token> out;
        std::size_t i = 0;
        while (true) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            // The only way out without an error. Trailing blanks add no token, a blank line gives
            // an empty list, and a bare token has at least one character.
            if (i == s.size()) return out;
            Token t;
            if (s[i] == '"') {
                t.quoted = true;
                // The loop has no end condition of its own: it stops at the closing quote or fails
                // at the end of the line, so a quoted text cannot run over several lines.
                for (++i;; ++i) {
                    if (i == s.size()) fail("a quoted text is not closed");
                    if (s[i] == '"') {
                        // A quote followed by another is part of the text: "a ""b"" c" is read as
                        // a "b" c. The extra step skips the second quote, which would otherwise
                        // close the text.
                        if (i + 1 < s.size() && s[i + 1] == '"') {
                            t.text += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    t.text += s[i];
                }
                // Refuses "abc"def, which would otherwise split silently into two tokens.
                if (i < s.size() && s[i] != ' ' && s[i] != '\t') fail("a blank must follow a quoted text");
            } else {
                while (i < s.size() && s[i] != ' ' && s[i] != '\t') t.text += s[i++];
            }
            out.push_back(std::move(t));
        }
    }

    // The whole token has to be the number: "12x" stops before the end, "+5" and an empty text do
    // not parse, and a value too large for int sets the error code. Both limits are themselves
    // allowed.
    int number(const Token& t, std::string_view what, int low, int high) const {
        int v = 0;
        const char* end = t.text.data() + t.text.size();
        auto [p, ec] = std::from_chars(t.text.data(), end, v);
        if (t.quoted || ec != std::errc() || p != end || v < low || v > high)
            fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not \"" + t.text + "\"");
        return v;
    }

    // Sizes are whole points although the field is a double. 0 cannot be written, since it stands
    // for the report's own size; leaving SIZE out gives that.
    double points(const Token& t) const {
        const int v = number(t, "SIZE", 1, 200);
        return v;
    }
};

// Keywords are compared in upper case, so "Band" and "BAND" mean the same.
std::string upper(std::string s) { return rt::UPPER(s); }

// Keys here and in the maps below must be in upper case, because choice looks up the upper-case
// form of the token.
const std::map<std::string, BandKind> kBandKinds = {
    {"PAGEHEADER", BandKind::PageHeader},     {"PAGEFOOTER", BandKind::PageFooter},
    {"REPORTHEADER", BandKind::ReportHeader}, {"SUMMARY", BandKind::Summary},
    {"GROUPHEADER", BandKind::GroupHeader},   {"GROUPFOOTER", BandKind::GroupFooter},
    {"DETAIL", BandKind::Detail}};
// parseLayout also uses these keys to tell an object line from a header item, so a keyword added
// here is no longer taken for a header item.
const std::map<std::string, ObjectKind> kObjectKinds = {
    {"LABEL", ObjectKind::Label}, {"FIELD", ObjectKind::Field}, {"TOTAL", ObjectKind::Total},
    {"LINE", ObjectKind::Line},   {"BOX", ObjectKind::Box},     {"IMAGE", ObjectKind::Image}};
const std::map<std::string, TotalKind> kTotalKinds = {
    {"SUM", TotalKind::Sum}, {"COUNT", TotalKind::Count}, {"MIN", TotalKind::Min}, {"MAX", TotalKind::Max}};
const std::map<std::string, TotalReset> kResets = {
    {"GROUP", TotalReset::Group}, {"PAGE", TotalReset::Page}, {"REPORT", TotalReset::Report}};
const std::map<std::string, rt::Align> kAligns = {
    {"LEFT", rt::Align::Left}, {"RIGHT", rt::Align::Right}, {"CENTER", rt::Align::Center}};

// `what` goes into the message only. The message quotes the token as it was typed, not its
// upper-case form.
template <class T>
T choice(const Reader& r, const std::map<std::string, T>& choices, const Token& t, std::string_view what) {
    auto it = choices.find(upper(t.text));
    if (t.quoted || it == choices.end()) r.fail("unknown " + std::string(what) + " \"" + t.text + "\"");
    return it->second;
}

// Parts joined by "+" are combined as bits: "bold+italic" gives kBold and kItalic on top of
// kRegular. REGULAR is accepted and adds nothing; an empty part, as in "BOLD++ITALIC", is refused.
unsigned styleOf(const Reader& r, const Token& t) {
    unsigned style = rt::kRegular;
    std::stringstream parts(upper(t.text));
    for (std::string part; std::getline(parts, part, '+');) {
        if (part == "BOLD") style |= rt::kBold;
        else if (part == "ITALIC") style |= rt::kItalic;
        else if (part == "UNDERLINE") style |= rt::kUnderline;
        else if (part != "REGULAR") r.fail("unknown style \"" + part + "\"");
    }
    return style;
}

// The six digits are read as one hexadecimal number and cut into bytes: #FF8000 gives red 255,
// green 128, blue 0.
rt::Colour colourOf(const Reader& r, const Token& t) {
    unsigned v = 0;
    const char* end = t.text.data() + t.text.size();
    // A token of the wrong length or without "#" gets a made-up failed result, so the one check
    // below covers it together with bad digits.
    auto [p, ec] = t.text.size() == 7 && t.text[0] == '#' ? std::from_chars(t.text.data() + 1, end, v, 16)
                                                           : std::from_chars_result{t.text.data(), std::errc::invalid_argument};
    if (ec != std::errc() || p != end) r.fail("a colour is written #RRGGBB, not \"" + t.text + "\"");
    return rt::rgb(int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF));
}

// Moves `i` onto the value, so the caller's own ++i lands on the next keyword: in FONT Arial SIZE
// 12 it goes from FONT to Arial, then to SIZE. The reference points into `t`.
const Token& valueAfter(const Reader& r, const std::vector<Token>& t, std::size_t& i) {
    if (i + 1 >= t.size()) r.fail(upper(t[i].text) + " needs a value");
    return t[++i];
}

// The options after an object's place: PICTURE, FONT, SIZE, STYLE, ALIGN, WIDTH, BORDER, FILL, RESET.
void readOptions(const Reader& r, const std::vector<Token>& t, std::size_t i, FormObject& o) {
    const bool text = o.kind == ObjectKind::Label || o.kind == ObjectKind::Field || o.kind == ObjectKind::Total;
    // Needed because `reset` already holds Report by default, so the field alone cannot show that
    // RESET was left out.
    bool resetGiven = false;
    for (; i < t.size(); ++i) {
        const std::string key = upper(t[i].text);
        // Ties each option to the kinds that may carry it; a known option on the wrong kind is
        // refused just like an unknown word.
        const bool ok = !t[i].quoted &&
                        ((text && (key == "FONT" || key == "SIZE" || key == "STYLE" || key == "ALIGN")) ||
                         (key == "PICTURE" && o.kind != ObjectKind::Label && text) ||
                         (key == "RESET" && o.kind == ObjectKind::Total) ||
                         (key == "WIDTH" && o.kind == ObjectKind::Line) ||
                         ((key == "BORDER" || key == "FILL") && o.kind == ObjectKind::Box));
        if (!ok) r.fail("unexpected \"" + t[i].text + "\"");
        const Token& v = valueAfter(r, t, i);
        // The chain's last branch takes FILL without naming it, so an option newly allowed above
        // needs a branch of its own here.
        if (key == "FONT") o.font = v.text;
        else if (key == "SIZE") o.size = r.points(v);
        else if (key == "STYLE") o.style = styleOf(r, v);
        else if (key == "ALIGN") o.align = choice(r, kAligns, v, "alignment");
        else if (key == "PICTURE") o.picture = v.text;
        else if (key == "RESET") o.reset = choice(r, kResets, v, "reset"), resetGiven = true;
        else if (key == "WIDTH" || key == "BORDER") o.pen = r.number(v, key, 0, 500);
        else o.fill = colourOf(r, v);
    }
    if (o.kind == ObjectKind::Total && !resetGiven) r.fail("a total needs RESET GROUP, PAGE or REPORT");
}

// Reads by position up to the text, then by keyword. In TOTAL 0 0 900 200 SUM "Amount" RESET GROUP
// the place is tokens 1 to 4, SUM is 5, the expression 6, and the options start at 7.
FormObject readObject(const Reader& r, const std::vector<Token>& t) {
    FormObject o;
    o.kind = choice(r, kObjectKinds, t[0], "item");
    o.line = r.line;
    // Must precede the reads of t[1] to t[4].
    if (t.size() < 5) r.fail("an object needs its place: x y width height");
    o.box = {r.number(t[1], "x", -20000, 20000), r.number(t[2], "y", -20000, 20000),
             r.number(t[3], "width", 0, 20000), r.number(t[4], "height", 0, 20000)};
    std::size_t i = 5;
    if (o.kind == ObjectKind::Total) {
        if (i >= t.size()) r.fail("a total needs SUM, COUNT, MIN or MAX");
        o.total = choice(r, kTotalKinds, t[i++], "total");
    }
    if (o.kind != ObjectKind::Line && o.kind != ObjectKind::Box) {
        if (i >= t.size() || !t[i].quoted) r.fail("a quoted text must follow the place");
        o.text = t[i++].text;
        // A label may be empty; a field, total or image needs its expression or file.
        if (o.text.empty() && o.kind != ObjectKind::Label) r.fail("the quoted text is empty");
    }
    // Set before the options so that WIDTH can replace it. A box without BORDER keeps the pen of
    // 0.
    if (o.kind == ObjectKind::Line) o.pen = 10;
    readOptions(r, t, i, o);
    return o;
}

FormBand readBand(const Reader& r, const std::vector<Token>& t) {
    if (t.size() < 2) r.fail("BAND needs its kind");
    FormBand b;
    b.kind = choice(r, kBandKinds, t[1], "band");
    b.line = r.line;
    // HEIGHT 0 is valid and also the default, so only this flag tells a missing height from a
    // given one.
    bool heightGiven = false;
    const bool group = b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter;
    for (std::size_t i = 2; i < t.size(); ++i) {
        const std::string key = upper(t[i].text);
        if (!t[i].quoted && key == "HEIGHT") {
            b.height = r.number(valueAfter(r, t, i), "HEIGHT", 0, 20000);
            heightGiven = true;
        } else if (!t[i].quoted && key == "BREAK" && group) {
            b.breakOn = valueAfter(r, t, i).text;
        } else if (!t[i].quoted && key == "PAGEBREAK" && b.kind == BandKind::Detail) {
            b.pageBreakAfter = true;
        } else {
            r.fail("unexpected \"" + t[i].text + "\"");
        }
    }
    if (!heightGiven) r.fail("BAND needs HEIGHT");
    // Also catches BREAK with an empty quoted text, which the loop lets through.
    if (group && b.breakOn.empty()) r.fail("a group band needs BREAK and its expression");
    return b;
}

// Fills one header field per call; parseLayout has already made sure that the keyword was not
// given before.
void readHeaderItem(const Reader& r, const std::vector<Token>& t, FormLayout& f) {
    const std::string key = upper(t[0].text);
    auto one = [&]() -> const Token& {
        if (t.size() != 2) r.fail(key + " takes one value");
        return t[1];
    };
    // A text no longer than the report's field for it.
    auto fitting = [&](std::size_t width) -> const std::string& {
        const std::string& text = one().text;
        // Counts characters, not bytes, so letters of several bytes do not use up the limit
        // faster. A name of 64 characters passes and one of 65 is refused.
        if (rt::charCount(text) > width)
            r.fail(key + " has " + std::to_string(rt::charCount(text)) + " characters; it may have at most " +
                   std::to_string(width));
        return text;
    };
    if (key == "TYPE") f.reportType = fitting(kTypeWidth);
    else if (key == "NAME") f.reportName = fitting(kNameWidth);
    else if (key == "FILTER") f.filter = fitting(kFilterWidth);
    else if (key == "ORDER") f.order = fitting(kOrderWidth);
    else if (key == "PRINTER") {
        const Token& p = one();
        // A bare DEFAULT clears the name, which stands for the installation's printer; in quotes
        // it is taken as the name of a queue.
        if (!p.quoted && upper(p.text) == "DEFAULT") f.printer.clear();
        else if (p.text.empty() || p.text[0] == '-' ||
                 p.text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.") !=
                     std::string::npos)
            r.fail("a printer is DEFAULT or the name of a print queue (letters, digits, \"_\", \"-\", \".\")");
        else f.printer = p.text;
    } else if (key == "COPIES") f.copies = r.number(one(), "COPIES", 1, 999);
    else if (key == "ORIENTATION") {
        const std::string v = upper(one().text);
        if (v != "PORTRAIT" && v != "LANDSCAPE") r.fail("ORIENTATION is PORTRAIT or LANDSCAPE");
        f.landscape = v == "LANDSCAPE";
    } else if (key == "PAPER") {
        // Empty unless there is exactly one value, so a width and a height fall through to the
        // check for three tokens.
        const std::string v = t.size() == 2 ? upper(t[1].text) : "";
        if (v == "LETTER") f.paper = rt::kLetter;
        else if (v == "LEGAL") f.paper = rt::kLegal;
        else if (t.size() == 3) f.paper = {r.number(t[1], "the paper's width", 1000, 20000), r.number(t[2], "the paper's height", 1000, 20000)};
        else r.fail("PAPER is LETTER, LEGAL or a width and a height");
    } else if (key == "MARGINS") {
        if (t.size() != 5) r.fail("MARGINS takes left, top, right and bottom");
        f.marginLeft = r.number(t[1], "a margin", 0, 5000);
        f.marginTop = r.number(t[2], "a margin", 0, 5000);
        f.marginRight = r.number(t[3], "a margin", 0, 5000);
        f.marginBottom = r.number(t[4], "a margin", 0, 5000);
    } else {
        r.fail("unknown item \"" + t[0].text + "\"");
    }
}

}  // namespace

FormLayout parseLayout(std::string_view text, std::string_view file) {
    Reader r{file};
    FormLayout f;
    bool versionSeen = false;
    std::vector<std::string> headerSeen;
    std::size_t start = 0;
    // Without this skip the mark would become part of the first keyword and the version line would
    // not be recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // a byte-order mark
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view s = text.substr(start, end - start);
        // When the last line has no line break, `end` is the text's size and this steps past it,
        // which ends the loop.
        start = end + 1;
        ++r.line;
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        const std::vector<Token> t = r.tokens(s);
        // The first character is looked at only for a bare token, as a quoted one can be empty.
        if (t.empty() || (!t[0].quoted && t[0].text[0] == ';')) continue;  // blank line or comment
        if (t[0].quoted) r.fail("a line begins with a keyword");
        const std::string key = upper(t[0].text);
        if (!versionSeen) {
            if (key != "VLMFORM" || t.size() != 2 || t[1].text != "1")
                r.fail("a layout begins with \"VLMFORM 1\"");
            versionSeen = true;
        } else if (key == "BAND") {
            f.bands.push_back(readBand(r, t));
        } else if (kObjectKinds.count(key)) {
            if (f.bands.empty()) r.fail("an object stands in a band: BAND comes first");
            // The object goes to the band read last, so its place among the lines decides which
            // band owns it.
            f.bands.back().objects.push_back(readObject(r, t));
        } else {
            if (!f.bands.empty()) r.fail("\"" + t[0].text + "\" belongs before the first band");
            // A repeated header item is refused rather than letting the later value win.
            for (const std::string& seen : headerSeen)
                if (seen == key) r.fail(key + " is given twice");
            headerSeen.push_back(key);
            readHeaderItem(r, t, f);
        }
    }
    // Reached when the text is empty or holds only blank lines and comments; for an empty text the
    // line is 0.
    if (!versionSeen) throw LayoutError(file, r.line, "a layout begins with \"VLMFORM 1\"");
    return f;
}

FormLayout readLayoutFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LayoutError(path, 0, "the file cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseLayout(text.str(), path);
}

}  // namespace kits::formmaker
