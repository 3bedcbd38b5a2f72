// Printing bands into pages, and the run-time changes of a report.

#include "runtime/report/report.h"

#include <algorithm>
#include <set>

namespace rt {

namespace {

void collectUses(ReportBand& band, std::unordered_map<std::string, ReportControl*>& uses) {
    for (ReportControl& c : band.controls) {
        if (c.use.empty()) continue;
        if (!uses.emplace(c.use, &c).second) throw ReportError("two report controls are named " + c.use);
    }
}

}  // namespace

Report::Report(ReportLayout layout) : layout_(std::move(layout)) {
    std::set<std::string> names;
    forEachBand([&](ReportBand& b) {
        if (!b.name.empty() && !names.insert(b.name).second) throw ReportError("two report bands are named " + b.name);
        collectUses(b, uses_);
    });
    forEachBand([this](const ReportBand& b) {
        for (const ReportControl& c : b.controls)
            if (!c.group.empty() && (!uses_.contains(c.group) || uses_[c.group]->kind != ReportControlKind::Group))
                throw ReportError("a control of band " + b.name + " belongs to " + c.group +
                                  ", which is no group of the report");
    });
}

template <class F>
void Report::forEachBand(F&& f) {
    if (layout_.header) f(*layout_.header);
    if (layout_.footer) f(*layout_.footer);
    for (ReportBand& b : layout_.bands) f(b);
}

// ---- names ------------------------------------------------------------

ReportBand& Report::bandNamed(std::string_view name) {
    if (layout_.header && layout_.header->name == name) return *layout_.header;
    if (layout_.footer && layout_.footer->name == name) return *layout_.footer;
    for (ReportBand& b : layout_.bands)
        if (b.name == name) return b;
    throw ReportError("the report has no band " + std::string(name));
}

const ReportBand& Report::band(std::string_view name) const { return const_cast<Report*>(this)->bandNamed(name); }

ReportControl& Report::controlNamed(std::string_view use) {
    const auto it = uses_.find(std::string(use));
    if (it == uses_.end()) throw ReportError("the report has no control " + std::string(use));
    return *it->second;
}

const ReportControl& Report::control(std::string_view use) const {
    return const_cast<Report*>(this)->controlNamed(use);
}

bool Report::groupHidden(const std::string& use) const {
    const auto it = uses_.find(use);
    return it != uses_.end() && it->second->hidden;
}

// ---- run-time changes -------------------------------------------------

void Report::hide(std::string_view use) { controlNamed(use).hidden = true; }
void Report::unhide(std::string_view use) { controlNamed(use).hidden = false; }

void Report::setPosition(std::string_view use, int x, int y) {
    ReportControl& c = controlNamed(use);
    c.box.x = x;
    c.box.y = y;
}

void Report::setWidth(std::string_view use, int width) { controlNamed(use).box.width = width; }
void Report::setHeight(std::string_view use, int height) { controlNamed(use).box.height = height; }

void Report::setPicture(std::string_view use, std::string_view picture) {
    ReportControl& c = controlNamed(use);
    if (picture.empty())
        c.picture.reset();
    else
        c.picture = Picture::parse(picture);
}

void Report::setBandHeight(std::string_view band, int height) { bandNamed(band).height = height; }
void Report::setBackground(std::string_view band, Colour colour) { bandNamed(band).background = colour; }
void Report::turnLandscape() { rt::turnLandscape(layout_); }

// ---- printing ---------------------------------------------------------

LaidBand Report::lay(const ReportBand& band) {
    return layBand(band, layout_.font, layout_.area.width, fonts_,
                   [this](const std::string& use) { return groupHidden(use); });
}

void Report::startPage() {
    PageDrawing page;
    page.width = layout_.landscape ? layout_.paper.height : layout_.paper.width;
    page.height = layout_.landscape ? layout_.paper.width : layout_.paper.height;
    page_ = std::move(page);
    fixed_.clear();
    cursorY_ = 0;
    rowOpen_ = false;
    if (layout_.header) {
        const LaidBand header = lay(*layout_.header);
        paintBand(header, 0, 0, pagesWritten() + 1, *page_);
    }
}

void Report::endPage() {
    if (!page_) return;
    for (auto& [name, items] : fixed_)
        page_->items.insert(page_->items.end(), std::make_move_iterator(items.begin()),
                            std::make_move_iterator(items.end()));
    fixed_.clear();
    if (layout_.footer) {
        const LaidBand footer = lay(*layout_.footer);
        paintBand(footer, 0, 0, pagesWritten() + 1, *page_);
    }
    const std::string name = files_.write(pagesWritten() + 1, *page_);
    page_.reset();
    pages_.FILENAME = name;
    pages_.add();
}

void Report::closeRow() {
    if (rowOpen_) cursorY_ += rowHeight_;
    rowOpen_ = false;
}

// Starts the page when none is open, or a new one when a band of `height`
// does not fit below what the page holds.
void Report::breakIfFull(int height) {
    if (page_ && cursorY_ > 0 && cursorY_ + height > layout_.area.height) endPage();
    if (!page_) startPage();
}

void Report::print(std::string_view name) {
    const auto found = std::find_if(layout_.bands.begin(), layout_.bands.end(),
                                    [name](const ReportBand& b) { return b.name == name; });
    if (found == layout_.bands.end()) throw ReportError("the report has no detail band " + std::string(name));
    const ReportBand& band = *found;
    if (band.fixed) return printFixed(band);
    const LaidBand laid = lay(band);
    int x = 0;
    if (band.across && page_ && rowOpen_ && rowX_ + laid.width <= layout_.area.width) {
        x = rowX_;
    } else {
        closeRow();
        breakIfFull(laid.height);
        rowOpen_ = band.across;
        rowHeight_ = 0;
    }
    paintBand(laid, layout_.area.x + x, layout_.area.y + cursorY_, pagesWritten() + 1, *page_);
    if (band.across) {
        rowX_ = x + laid.width;
        rowHeight_ = std::max(rowHeight_, laid.height);
    } else {
        cursorY_ += laid.height;
    }
    if (band.pageBreakAfter) endPage();
}

// A fixed band drawn again on the page replaces its earlier drawing.
void Report::printFixed(const ReportBand& band) {
    if (!page_) startPage();
    PageDrawing drawing{page_->width, page_->height, {}};
    paintBand(lay(band), 0, 0, pagesWritten() + 1, drawing);
    const auto same = std::find_if(fixed_.begin(), fixed_.end(), [&](const auto& f) { return f.first == band.name; });
    if (same != fixed_.end())
        same->second = std::move(drawing.items);
    else
        fixed_.emplace_back(band.name, std::move(drawing.items));
    if (band.pageBreakAfter) endPage();
}

}  // namespace rt
