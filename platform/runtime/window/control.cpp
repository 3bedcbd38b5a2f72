#include "runtime/window/control.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/window/caption.h"
#include "runtime/window/text_measure.h"
#include "runtime/window/window.h"

namespace rt {

std::string shownCaption(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        if (text[i] == '&') ++i;
        if (i < text.size()) shown += text[i];
    }
    return shown;
}

namespace {

// Room around a caption: the box of a check box or radio, a button's edges.
int captionMargin(ControlKind kind) {
    switch (kind) {
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Button: return 12;
        default: return 0;
    }
}

bool isEntry(ControlKind kind) {
    switch (kind) {
        case ControlKind::Entry:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::DropCombo: return true;
        default: return false;
    }
}

}  // namespace

bool showsRows(ControlKind kind) {
    return kind == ControlKind::List || kind == ControlKind::DropList || kind == ControlKind::Combo ||
           kind == ControlKind::DropCombo;
}

Control::Control(Window& window, int number, const ControlDecl& decl, int parent)
    : text(decl.text),
      tip(decl.tip),
      icon(decl.icon),
      hidden(has(decl.flags, ControlFlag::Hidden)),
      disabled(has(decl.flags, ControlFlag::Disabled)),
      readOnly(has(decl.flags, ControlFlag::ReadOnly)),
      required(has(decl.flags, ControlFlag::Required)),
      immediate(has(decl.flags, ControlFlag::Immediate)),
      defaultButton(has(decl.flags, ControlFlag::DefaultButton)),
      wizard(has(decl.flags, ControlFlag::Wizard)),
      caseMode(has(decl.flags, ControlFlag::Upper)        ? CaseMode::Upper
               : has(decl.flags, ControlFlag::Capitalise) ? CaseMode::Capitalise
                                                          : CaseMode::AsTyped),
      font(decl.font),
      align(decl.align),
      alerts(decl.alerts),
      dragIds(decl.drag),
      dropIds(decl.drop),
      value(decl.value),
      offValue(decl.offValue),
      range(decl.range),
      x(decl.at.x),
      y(decl.at.y),
      window_(window),
      number_(number),
      kind_(decl.kind),
      useName_(decl.use),
      parent_(parent),
      defaultWidth_(decl.at.width == 0),
      defaultHeight_(decl.at.height == 0),
      width_(decl.at.width),
      height_(decl.at.height) {
    if (kind_ == ControlKind::Check) {
        if (value.empty()) value = "1";
        if (offValue.empty()) offValue = "0";
    }
    setPicture(decl.picture);
    if (showsRows(kind_)) {
        list_ = std::make_unique<ListBox>(ListBox::fromDecl(decl));
        list_->lineHeight = textMeasure().lineHeight(effectiveFont(), window_.font);
    }
}

int Control::width() const {
    if (!defaultWidth_) return width_;
    const TextMeasure& measure = textMeasure();
    WindowFont f = effectiveFont();
    if (isEntry(kind_) && parsed_) return measure.width(std::string(parsed_->width(), '0'), f, window_.font) + 4;
    switch (kind_) {
        case ControlKind::Prompt:
        case ControlKind::String:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Button:
        case ControlKind::Tab: return measure.width(shownCaption(text), f, window_.font) + captionMargin(kind_);
        default: return 0;
    }
}

int Control::height() const {
    if (!defaultHeight_) return height_;
    int line = textMeasure().lineHeight(effectiveFont(), window_.font);
    switch (kind_) {
        case ControlKind::Prompt:
        case ControlKind::String:
        case ControlKind::Check:
        case ControlKind::Radio: return line;
        case ControlKind::Button: return line + 4;
        default: return isEntry(kind_) ? line + 4 : 0;
    }
}

void Control::setWidth(int width) {
    width_ = width;
    defaultWidth_ = false;
}

void Control::setHeight(int height) {
    height_ = height;
    defaultHeight_ = false;
}

bool Control::present() const {
    for (const Control* c = this; c; c = window_.find(c->parent_))
        if (c->hidden) return false;
    return true;
}

bool Control::visible() const {
    if (!present() || window_.hidden) return false;
    for (const Control* c = this; c; c = window_.find(c->parent_)) {
        if (c->kind_ != ControlKind::Tab) continue;
        const Control* sheet = window_.find(c->parent_);
        if (sheet && window_.itemAt(sheet->number(), sheet->choice) != c->number_) return false;
    }
    return true;
}

bool Control::enabled() const {
    for (const Control* c = this; c; c = window_.find(c->parent_))
        if (c->disabled) return false;
    return true;
}

bool Control::headerShown() const {
    const Control* sheet = kind_ == ControlKind::Tab ? window_.find(parent_) : nullptr;
    return sheet && !sheet->wizard;
}

bool Control::alerted(int key) const { return std::find(alerts.begin(), alerts.end(), key) != alerts.end(); }

void Control::alert(int key) {
    if (!alerted(key)) alerts.push_back(key);
}

void Control::unalert(int key) { std::erase(alerts, key); }

void Control::setPicture(std::string_view picture) {
    picture_ = picture;
    if (picture.empty())
        parsed_.reset();
    else
        parsed_.emplace(Picture::parse(picture));
}

ListBox& Control::list() {
    if (!list_) throw std::logic_error("control " + std::to_string(number_) + " " + useName_ + " has no rows");
    return *list_;
}

const ListBox& Control::list() const { return const_cast<Control*>(this)->list(); }

WindowFont Control::effectiveFont() const {
    WindowFont f = font;
    const WindowFont& w = window_.font;
    if (f.name.empty()) f.name = w.name;
    if (f.size == 0) f.size = w.size;
    if (f.colour == kNoColour) f.colour = w.colour;
    if (f.style == 0) f.style = w.style;
    if (f.charset == 0) f.charset = w.charset;
    return f;
}

}  // namespace rt
