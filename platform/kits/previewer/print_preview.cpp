// The previewer's window and its loop.

#include "kits/previewer/print_preview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace kits::previewer {

namespace {

using enum rt::ControlKind;

constexpr int kMaxButtons = 3;

const rt::WindowDecl kPreviewWindow{
    .title = "Print Preview",
    .procedure = "PRINTPREVIEW",
    .at = {0, 0, 420, 322},
    .controls = {
        {.kind = Image, .use = "?Page", .at = {4, 4, 412, 280}},
        {.kind = String, .use = "?PageOf", .at = {4, 288, 80, 10}},
        {.kind = String, .use = "?Zoom", .at = {88, 288, 60, 10}},
        {.kind = Prompt, .text = "&Copies:", .at = {300, 288, 30, 10}},
        {.kind = Spin, .use = "?Copies", .at = {332, 287, 30, 11}, .picture = "@n2", .range = {1, 99}},
        {.kind = Button, .use = "?Previous", .text = "&Previous", .at = {4, 304, 44, 14}},
        {.kind = Button, .use = "?Next", .text = "&Next", .at = {52, 304, 44, 14}},
        {.kind = Button, .use = "?Extra:1", .text = "", .at = {104, 304, 70, 14}, .flags = rt::ControlFlag::Hidden},
        {.kind = Button, .use = "?Extra:2", .text = "", .at = {178, 304, 70, 14}, .flags = rt::ControlFlag::Hidden},
        {.kind = Button, .use = "?Extra:3", .text = "", .at = {252, 304, 70, 14}, .flags = rt::ControlFlag::Hidden},
        {.kind = Button, .use = "?Print", .text = "&Print", .at = {326, 304, 44, 14},
         .flags = rt::ControlFlag::DefaultButton},
        {.kind = Button, .use = "?Close", .text = "&Close", .at = {372, 304, 44, 14}},
    }};

// The page control's zoom; a zoom of no size is 100%.
int pageZoom(const PreviewOptions& options) {
    if (options.options & kZoomPageWidth) return rt::Control::kPageWidth;
    if (options.options & kZoomWholePage) return rt::Control::kWholePage;
    return options.zoom > 0 ? options.zoom : 100;
}

std::string zoomText(const PreviewOptions& options) {
    if (options.options & kZoomPageWidth) return "Page Width";
    if (options.options & kZoomWholePage) return "Whole Page";
    return std::to_string(pageZoom(options)) + "%";
}

class Preview {
public:
    Preview(std::vector<std::string> files, rt::Report& report, const PreviewOptions& options)
        : files_(std::move(files)), report_(report), options_(options), window_(kPreviewWindow) {}

    int run();

private:
    void showPage(std::size_t index);
    int extraButton(int control) const;

    std::vector<std::string> files_;
    rt::Report& report_;
    const PreviewOptions& options_;
    rt::Window window_;
    std::size_t page_ = 0;
    int copies_ = 1;
};

void Preview::showPage(std::size_t index) {
    page_ = index;
    window_.control("?Page").text = files_[page_];
    window_.control("?PageOf").text = "Page " + std::to_string(page_ + 1) + " of " + std::to_string(files_.size());
    window_.control("?Previous").disabled = page_ == 0;
    window_.control("?Next").disabled = page_ + 1 == files_.size();
}

// The extra button a control is (0 to 2), or -1.
int Preview::extraButton(int control) const {
    for (int i = 0; i < kMaxButtons; ++i)
        if (control == window_.number("?Extra:" + std::to_string(i + 1))) return i;
    return -1;
}

int Preview::run() {
    const std::string& title = report_.layout().title;
    if (!title.empty()) window_.title += " - " + title;
    copies_ = std::max(1, report_.layout().copies);
    window_.bind("?Copies", copies_);
    window_.control("?Zoom").text = zoomText(options_);
    window_.control("?Page").zoom = pageZoom(options_);
    window_.control("?Print").hidden = (options_.options & kNoPrinting) != 0;
    const std::size_t shown = std::min<std::size_t>(options_.buttons.size(), kMaxButtons);
    for (std::size_t i = 0; i < shown; ++i) {
        rt::Control& button = window_.control("?Extra:" + std::to_string(i + 1));
        button.text = options_.buttons[i].caption;
        button.icon = options_.buttons[i].icon;
        button.hidden = false;
    }
    showPage(0);
    window_.display();

    int answer = kNotPrinted;
    window_.open();
    while (window_.accept()) {
        const rt::Event& e = window_.event();
        if (e.code != rt::ev::Accepted) continue;
        if (e.control == window_.number("?Next") && page_ + 1 < files_.size()) {
            showPage(page_ + 1);
        } else if (e.control == window_.number("?Previous") && page_ > 0) {
            showPage(page_ - 1);
        } else if (e.control == window_.number("?Print")) {
            // The printer is confirmed first; given up, the pages stay in view.
            if (!rt::PRINTERDIALOG("Print", options_.printer)) continue;
            window_.update();
            report_.setCopies(std::clamp(copies_, 1, 99));
            answer = kPrinted;
            window_.post(rt::ev::CloseWindow);
        } else if (e.control == window_.number("?Close")) {
            window_.post(rt::ev::CloseWindow);
        } else if (int i = extraButton(e.control); i >= 0 && i < static_cast<int>(shown)) {
            if (options_.buttons[i].flag) *options_.buttons[i].flag = 1;
            window_.control(e.control).disabled = true;
        }
    }
    window_.close();
    return answer;
}

}  // namespace

int PRINTPREVIEW(rt::PreviewPageQueue& pages, rt::Report& report, const PreviewOptions& options) {
    std::vector<std::string> files;
    for (std::size_t i = 1; pages.get(i); ++i) files.push_back(pages.FILENAME);
    if (files.empty()) return kNotPrinted;
    return Preview(std::move(files), report, options).run();
}

}  // namespace kits::previewer
