// Turning a layout into report bands and printing them row by row.

#include "kits/formmaker/form_print.h"

#include <algorithm>
#include <map>

#include "kits/formmaker/form_files.h"
#include "kits/formmaker/runtime_report.h"
#include "kits/image_file.h"
#include "runtime/picture.h"

namespace kits::formmaker {

// A total's running value.
struct Accumulator {
    // Evaluated afresh at each add, so it reads the values of the row that is live at that moment.
    std::shared_ptr<rt::Filter> expression;
    TotalKind kind = TotalKind::Sum;
    // Decides when the total counts a row and who clears it: printBand clears page totals,
    // footersFrom clears group totals, and report totals run on to the end.
    TotalReset reset = TotalReset::Report;
    // Counted from 1 at the outermost group, so level 1 belongs to groups_[0].
    std::size_t level = 0;  // the group it starts again with
    rt::FilterValue value;
    long long rows = 0;

    // Takes the live row into the total. A row whose expression fails still raises the row count,
    // so Count includes it.
    void add() {
        const rt::FilterValue v = evaluated(*expression);
        switch (kind) {
            case TotalKind::Sum: value = rt::FilterValue(value.number() + v.number()); break;
            case TotalKind::Count: break;
            case TotalKind::Min:
                // The first row is taken without a comparison, since value holds nothing real yet.
                // Rows of 7, 3 and 5 leave 7, then 3, then 3.
                if (rows == 0 || rt::compareFilterValues(v, value) < 0) value = v;
                break;
            case TotalKind::Max:
                if (rows == 0 || rt::compareFilterValues(v, value) > 0) value = v;
                break;
        }
        ++rows;
    }
    // Setting rows to 0 also makes Min and Max take the next row's value as their first.
    void clear() {
        value = rt::FilterValue();
        rows = 0;
    }
    rt::FilterValue shown() const { return kind == TotalKind::Count ? rt::FilterValue(rt::Decimal(rows)) : value; }

    // An expression that fails on a row (a division by zero) counts as blank there.
    static rt::FilterValue evaluated(const rt::Filter& f) {
        try {
            return f.evaluate();
        } catch (const rt::FilterError&) {
            return rt::FilterValue(std::string());
        }
    }
};

namespace {

// Text passes through the hook, including the blank that stands for a failed expression. A number
// shown with a date or time picture is handed on as a whole number, other numbers as decimals.
rt::ReportValue reportValue(const rt::FilterValue& v, const std::optional<rt::Picture>& picture,
                            CRuntimeReport& hooks) {
    if (v.isText()) return hooks.ProcessTrailingText(v.text());
    const bool whole = picture && (picture->kind() == rt::Picture::Kind::Date || picture->kind() == rt::Picture::Kind::Time);
    if (whole) return static_cast<long long>(v.number().toInt());
    return v.number();
}

// What the images of one layout may hold together, every placement counted:
// the pixels of one letter page scanned at 600 dots per inch in colour.
constexpr std::uint64_t kLayoutPixels = kits::ImageLimits{}.maxPixels;

// Compiles expressions and loads images for one run of the FormPrint constructor, turning their
// errors into LayoutErrors that carry the file and line. It holds references to the constructor's
// arguments, so it must not outlive that call.
struct Compiler {
    const std::string& file;
    const std::string& folder;
    const std::vector<std::string>& folders;
    const rt::FilterNames* names;
    // Each image is decoded once, however often the layout places it.
    std::map<std::string, std::shared_ptr<const rt::ReportBitmap>> images = {};
    std::uint64_t pixels = 0;  // placed so far

    std::shared_ptr<rt::Filter> expression(const std::string& text, int line) const {
        try {
            return std::make_shared<rt::Filter>(rt::Filter::compile(text, names));
        } catch (const rt::FilterError& e) {
            throw LayoutError(file, line, std::string("\"") + text + "\": " + e.what());
        }
    }

    // Finds the image inside the allowed folders, decodes it at its first use and charges its
    // pixels at every placement. An image of 2000 by 3000 placed three times is decoded once but
    // adds 18,000,000 pixels.
    std::shared_ptr<const rt::ReportBitmap> bitmap(const std::string& name, int line) {
        const auto path = fileInside(name, folders, folder);
        if (!path) throw LayoutError(file, line, "the image \"" + name + "\" is not inside the allowed form folders");
        // A path not met before gets an empty entry here, and the reference lets the next line
        // fill it in place.
        std::shared_ptr<const rt::ReportBitmap>& decoded = images[*path];
        if (!decoded) decoded = decode(*path, line);
        pixels += static_cast<std::uint64_t>(decoded->width) * static_cast<std::uint64_t>(decoded->height);
        // A repeated image skips decode and the limit set there, so the sum has to be checked here
        // as well.
        if (pixels > kLayoutPixels)
            throw LayoutError(file, line, "the image \"" + name + "\" brings the layout's images to " +
                                              std::to_string(pixels) + " pixels, more than the " +
                                              std::to_string(kLayoutPixels) + " a layout may place");
        return decoded;
    }

    std::shared_ptr<const rt::ReportBitmap> decode(const std::string& path, int line) const {
        try {
            // No picture is decoded that would take the layout past its budget.
            const kits::Image image = kits::decodeImage(path, {.maxPixels = kLayoutPixels - pixels});
            auto out = std::make_shared<rt::ReportBitmap>();
            out->width = image.width;
            out->height = image.height;
            out->rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
            // Copies red, green and blue from each group of four bytes and drops the fourth.
            for (std::size_t i = 0; i + 4 <= image.rgba.size(); i += 4)
                out->rgb.insert(out->rgb.end(), image.rgba.begin() + i, image.rgba.begin() + i + 3);
            return out;
        } catch (const kits::ImageError& e) {
            throw LayoutError(file, line, e.what());
        }
    }
};

// Copies the object's font and alignment to the control and parses its picture. A blank picture
// leaves the control's picture as it was.
void applyText(rt::ReportControl& c, const FormObject& o, const std::string& file) {
    c.font.name = o.font;
    c.font.size = o.size;
    c.font.style = o.style;
    c.align = o.align;
    if (o.picture.empty()) return;
    try {
        c.picture = rt::Picture::parse(o.picture);
    } catch (const rt::PictureError& e) {
        throw LayoutError(file, o.line, "the picture \"" + o.picture + "\": " + e.what());
    }
}

}  // namespace

FormPrint::~FormPrint() = default;

// Goes through the bands once, in layout order. Each band gets a name, goes into the list for its
// kind, and has its objects turned into controls. Expressions and images are dealt with here, so
// an error in them stops the layout before anything prints.
FormPrint::FormPrint(const FormLayout& f, const std::string& file, const std::string& layoutFolder,
                     const std::vector<std::string>& folders, CRuntimeReport& hooks, const rt::FilterNames* names)
    : hooks_(hooks), bands_(f.bands) {
    Compiler compile{file, layoutFolder, folders, names};
    layout_.paper = f.paper;
    layout_.landscape = f.landscape;
    layout_.title = f.reportName;
    layout_.copies = f.copies;
    // Landscape swaps the sides: paper of 210 by 297 gives a page 297 wide and 210 high.
    const int pageWidth = f.landscape ? f.paper.height : f.paper.width;
    const int pageHeight = f.landscape ? f.paper.width : f.paper.height;

    // The groups, outermost first, in the order their break expressions first appear.
    auto groupOf = [&](const FormBand& b) -> Group& {
        // Bands with the same break text share one group, which is how a header and its footer
        // come together.
        for (Group& g : groups_)
            if (g.breakOn->text() == b.breakOn) return g;
        groups_.push_back({compile.expression(b.breakOn, b.line), {}, {}, {}});
        // The reference points into a vector that may move when the next group is added, so it
        // must be used before then.
        return groups_.back();
    };
    for (std::size_t i = 0; i < f.bands.size(); ++i) {
        const FormBand& b = f.bands[i];
        rt::ReportBand band;
        // Numbered from 1 over all the bands, page header and footer included. printBand gets the
        // band back from this number, so the two must change together.
        band.name = "band" + std::to_string(i + 1);
        band.height = b.height;
        if (b.pageBreakAfter) breaksAfter_.push_back(band.name);  // ended here, once page totals count the row
        std::size_t level = groups_.size();  // totals reset per group follow the innermost group
        switch (b.kind) {
            case BandKind::PageHeader:
            case BandKind::PageFooter: {
                auto& slot = b.kind == BandKind::PageHeader ? layout_.header : layout_.footer;
                if (slot) throw LayoutError(file, b.line, "a layout has one page header and one page footer");
                band.x = f.marginLeft;
                // The footer is placed up from the bottom edge: a page 297 high with a margin of
                // 10 and a footer of 15 puts it at 272.
                band.y = b.kind == BandKind::PageHeader ? f.marginTop : pageHeight - f.marginBottom - b.height;
                slot = band;
                break;
            }
            case BandKind::ReportHeader: reportHeaders_.push_back(band.name); break;
            case BandKind::Summary: summaries_.push_back(band.name); break;
            case BandKind::Detail: details_.push_back(band.name); break;
            case BandKind::GroupHeader:
            case BandKind::GroupFooter: {
                Group& g = groupOf(b);
                (b.kind == BandKind::GroupHeader ? g.headers : g.footers).push_back(band.name);
                // The group's place in the vector plus one, so a total in a band of the second
                // group gets level 2 even when more groups are already known.
                level = static_cast<std::size_t>(&g - groups_.data()) + 1;
                break;
            }
        }
        // Controls must go into the band stored in layout_; the local one has already been copied
        // and is not used again.
        rt::ReportBand& target = b.kind == BandKind::PageHeader   ? *layout_.header
                                 : b.kind == BandKind::PageFooter ? *layout_.footer
                                                                  : layout_.bands.emplace_back(band);
        for (const FormObject& o : b.objects) {
            rt::ReportControl c;
            switch (o.kind) {
                case ObjectKind::Label: c = rt::caption(o.text); break;
                case ObjectKind::Field: {
                    c = rt::caption("");
                    // Must come before the source is made, because the lambda keeps its own copy
                    // of c.picture.
                    applyText(c, o, file);
                    auto e = compile.expression(o.text, o.line);
                    c.source = [e, picture = c.picture, &hooks] {
                        return reportValue(Accumulator::evaluated(*e), picture, hooks);
                    };
                    break;
                }
                case ObjectKind::Total: {
                    // Only the group bands already met count, so the order of bands in the layout
                    // matters here.
                    if (o.reset == TotalReset::Group && groups_.empty())
                        throw LayoutError(file, o.line, "RESET GROUP needs a group band before it");
                    auto a = std::make_shared<Accumulator>();
                    a->expression = compile.expression(o.text, o.line);
                    a->kind = o.total;
                    a->reset = o.reset;
                    // Past the check above a group total has a level of at least 1 already. The
                    // floor only touches page and report totals, whose level is not read.
                    a->level = std::max<std::size_t>(level, 1);
                    // The list and the control's source share one accumulator, so what count adds
                    // and the resets clear is what the control shows.
                    totals_.push_back(a);
                    c = rt::caption("");
                    applyText(c, o, file);
                    c.source = [a, picture = c.picture, &hooks] { return reportValue(a->shown(), picture, hooks); };
                    break;
                }
                case ObjectKind::Line: c = rt::line(o.pen); break;
                case ObjectKind::Box:
                    c = rt::box();
                    c.pen = o.pen;
                    c.fill = o.fill;
                    break;
                case ObjectKind::Image: {
                    // The hook is given a copy, and the image name is then read from that copy, so
                    // the layout's own object keeps its text.
                    CTextObject image = o;
                    hooks.SetImage(image);
                    c = rt::image(compile.bitmap(image.text, o.line));
                    break;
                }
            }
            if (o.kind == ObjectKind::Label) applyText(c, o, file);
            // Set after the switch, because each case replaces the whole control.
            c.box = o.box;
            target.controls.push_back(std::move(c));
        }
    }
    const int headerHeight = layout_.header ? layout_.header->height : 0;
    const int footerHeight = layout_.footer ? layout_.footer->height : 0;
    // What is left for the other bands: a page 297 high with margins of 10 and 10, a header of 20
    // and a footer of 15 leaves 242.
    layout_.area = {f.marginLeft, f.marginTop + headerHeight, pageWidth - f.marginLeft - f.marginRight,
                    pageHeight - f.marginTop - f.marginBottom - headerHeight - footerHeight};
    if (layout_.area.width <= 0 || layout_.area.height <= 0)
        throw LayoutError(file, 1, "the margins and page bands leave no room on the paper");
}

void FormPrint::printBand(rt::Report& report, const std::string& band) {
    // The digits after "band" count from 1, so "band12" is bands_[11].
    const FormBand& b = bands_[std::stoul(band.substr(4)) - 1];
    hooks_.ProcessBand(b);
    for (const FormObject& o : b.objects) hooks_.ProcessObject(o);
    report.print(band);
    // If no page was written since the last check, the page totals run on. Otherwise they start
    // again here. row adds its row to them after this call, so a row that moved to a new page
    // counts there.
    if (report.pagesWritten() == totalsPage_) return;
    totalsPage_ = report.pagesWritten();
    for (auto& a : totals_)
        if (a->reset == TotalReset::Page) a->clear();
}

void FormPrint::printBands(rt::Report& report, const std::vector<std::string>& bands) {
    for (const std::string& band : bands) printBand(report, band);
}

// With true the page totals take the row, with false the group and report totals do. row calls it
// once each way, at different moments.
void FormPrint::count(bool pageTotals) {
    for (auto& a : totals_)
        if ((a->reset == TotalReset::Page) == pageTotals) a->add();
}

// The footers of the groups from `level` inward, innermost first, each
// group's totals starting again after its footer.
void FormPrint::footersFrom(rt::Report& report, std::size_t level) {
    // The test comes before the step down, so with three groups and level 1 it visits 2, then 1. A
    // level equal to the number of groups visits none.
    for (std::size_t g = groups_.size(); g-- > level;) {
        printBands(report, groups_[g].footers);
        for (auto& a : totals_)
            if (a->reset == TotalReset::Group && a->level == g + 1) a->clear();
    }
}

void FormPrint::row(rt::Report& report, const std::function<void()>& previous, const std::function<void()>& current) {
    std::vector<rt::FilterValue> values;
    values.reserve(groups_.size());
    // All break values are taken while the new row is live, before previous puts the old one back.
    for (const Group& g : groups_) values.push_back(Accumulator::evaluated(*g.breakOn));
    // The number of groups stands for no break at all.
    std::size_t broken = groups_.size();
    if (!started_) {
        printBands(report, reportHeaders_);
        // The first row opens every group and has no footers to print before it.
        broken = 0;
        started_ = true;
    } else {
        // Finds the outermost group that changed; those inside it break too, even if their own
        // values stayed the same. A change between text and number is a break even where the
        // comparison finds them equal.
        for (std::size_t g = 0; g < groups_.size(); ++g)
            if (rt::compareFilterValues(values[g], groups_[g].last) != 0 || values[g].isText() != groups_[g].last.isText()) {
                broken = g;
                break;
            }
        if (broken < groups_.size()) {
            previous();
            footersFrom(report, broken);
            current();
        }
    }
    for (std::size_t g = broken; g < groups_.size(); ++g) {
        groups_[g].last = values[g];
        printBands(report, groups_[g].headers);
    }
    // Counted after the footers have cleared the broken groups, so the row goes to its new group.
    // The headers just printed do not include it yet.
    count(false);
    bool pageCounted = false;
    for (const std::string& band : details_) {
        printBand(report, band);
        if (std::find(breaksAfter_.begin(), breaksAfter_.end(), band) == breaksAfter_.end()) continue;
        // The row must be counted before endPage for this page to include it, and only once even
        // when several detail bands end their page.
        if (!pageCounted) count(true);
        pageCounted = true;
        report.endPage();
    }
    if (!pageCounted) count(true);
}

void FormPrint::finish(rt::Report& report) {
    // Without rows nothing prints, not even the report header or the summary.
    if (!started_) return;
    footersFrom(report, 0);
    // Report totals are not cleared by the footers, so they are still complete here.
    printBands(report, summaries_);
}

}  // namespace kits::formmaker
