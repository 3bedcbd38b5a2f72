#pragma once
// The report previewer: a window that shows a report's pages one at a time
// and lets the user print them, choose the number of copies, and press the
// caller's own extra buttons (e-mail, PDF, export).
//
//     std::uint8_t email = 0;
//     kits::previewer::PreviewOptions options;
//     options.buttons.push_back({"Email Report (pdf)", "eml.ico", &email});
//     if (kits::previewer::PRINTPREVIEW(report.pageQueue(), report, options) == kits::previewer::kPrinted)
//         kits::previewer::HANDLECOPIES(report.pageQueue(), report.layout().copies, ...);
//
// The previewer itself prints nothing: it answers kPrinted when the user
// chose to print and confirmed the printer dialog ("Print"), and the caller
// prints (print_copies.h). A printer dialog given up leaves the pages in view. An extra button
// sets its flag to 1 and is greyed; the preview stays open, so the user may
// press several before printing or closing it. The caller acts on the flags
// once the previewer has returned.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/report/page_files.h"
#include "runtime/report/report.h"

namespace kits::previewer {

// Answers of PRINTPREVIEW.
inline constexpr int kPrinted = 1;
inline constexpr int kNotPrinted = 2;

// Option bits. The zoom is the page control's (rt::Control::zoom): a port
// that draws pages shows them at it.
inline constexpr int kZoomPageWidth = 0x10;  // open at the page's width
inline constexpr int kZoomWholePage = 0x08;  // open with the whole page in view
inline constexpr int kNoPrinting = 0x40;     // no Print button

// A button of the caller's own; at most three are shown.
struct ExtraButton {
    std::string caption;  // "Email Report (pdf)"
    std::string icon;     // "eml.ico"
    std::uint8_t* flag = nullptr;  // set to 1 when the button is pressed
};

struct PreviewOptions {
    int zoom = 100;  // percent, unless an option bit chooses a zoom mode
    int options = 0;
    std::vector<ExtraButton> buttons{};
    std::string printer{};  // the printer Print offers in its printer set-up
};

// Shows the pages of the queue in order. The copies the user chooses become
// the report's copies. Answers kPrinted when the user chose Print, else
// kNotPrinted (also at once, without a window, for an empty queue).
int PRINTPREVIEW(rt::PreviewPageQueue& pages, rt::Report& report, const PreviewOptions& options);

}  // namespace kits::previewer
