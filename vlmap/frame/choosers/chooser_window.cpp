#include "vlmap/frame/choosers/chooser_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "classlib/file_manager.h"
#include "classlib/locator.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "vlmap/frame/module_browse_window.h"

namespace vlmap {

namespace {

constexpr int kMargin = 8;
constexpr int kScrollRoom = 14;  // the list's vertical scroll bar and frame
constexpr int kListHeight = 160;

rt::WindowDecl chooserWindow(const ChooserDecl& decl) {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    int columnsWidth = 0;
    std::vector<rt::ColumnDecl> columns;
    for (const ChooserColumn& c : decl.columns) {
        columns.push_back({.header = c.header, .width = c.width, .align = c.align, .picture = c.picture,
                           .flags = Resizable, .headerAlign = c.align});
        columnsWidth += c.width;
    }
    const int listWidth = std::max(columnsWidth + kScrollRoom, 180);
    const int width = listWidth + 2 * kMargin;
    const int buttons = 20 + kListHeight + 6;
    return rt::WindowDecl{
        .title = decl.title,
        .procedure = decl.procedure,
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, width, buttons + 20},
        .controls = {
            {.kind = Prompt, .use = "?Locator:Prompt", .text = "&Locate:", .at = {kMargin, 7, 32, 10}},
            {.kind = Entry, .use = "?Locator", .at = {kMargin + 34, 6, 100, 11}, .picture = "@s30",
             .tip = "Type the start of what you look for"},
            {.kind = List, .use = "?List", .at = {kMargin, 20, listWidth, kListHeight}, .columns = columns},
            {.kind = Button, .use = "?Select", .text = "&Select", .at = {kMargin, buttons, 50, 14},
             .flags = rt::ControlFlag::DefaultButton, .tip = "Choose the highlighted row"},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {width - kMargin - 44, buttons, 44, 14}},
        }};
}

std::vector<std::string> columnFields(const ChooserDecl& decl) {
    std::vector<std::string> fields;
    for (const ChooserColumn& c : decl.columns) fields.push_back(c.field);
    return fields;
}

class ChooserWindow : public ModuleBrowseWindow {
public:
    explicit ChooserWindow(const ChooserDecl& decl)
        : ModuleBrowseWindow(chooserWindow(decl), {.callersRecord = decl.record}, browse_,
                             {.list = "?List", .file = decl.file, .columnFields = columnFields(decl),
                              .select = "?Select"}),
          decl_(decl) {
        files.Add(*decl.record);
    }

protected:
    cl::Level SetUp() override {
        window.bind("?Locator", locatorText_);
        browse_.AddSortOrder(decl_.order);
        locator_.Init(control("?Locator"), decl_.columns.front().field);
        browse_.AddLocator(locator_);
        if (decl_.narrow) decl_.narrow(browse_);
        for (std::size_t i = 0; i < decl_.columns.size(); ++i) decl_.columns[i].add(browse_, int(i) + 1);
        return cl::Level::Benign;
    }

    void WindowOpened() override {
        toolbar.AddTarget({.list = list(), .select = control("?Select"), .locator = control("?Locator")});
    }

    // The window stands where the caller placed it, in the caller's units
    // (so once the user's font is on), and the list opens on the row whose
    // key the caller primed, when it is on file.
    void Ready() override {
        if (decl_.place > 0) {
            window.x = int(decl_.place);
            window.y = int(std::lround((decl_.place - window.x) * 1000));
        }
        if (decl_.onCallersRow && decl_.record->TryFetch(decl_.order) == 0) browse_.ResetFromFile();
        window.select(list());
    }

    std::vector<OnAccepted> Accepted() override { return {{"?Close", [this] { closeBrowse(); }}}; }

private:
    const ChooserDecl& decl_;
    rt::Text<30> locatorText_;
    cl::IncrementalLocatorClass locator_;
    HeaderSortedBrowse browse_{locator_};
};

}  // namespace

void RunChooser(const ChooserDecl& decl) { GLOBALRESPONSE = static_cast<std::uint8_t>(ChooserWindow(decl).Run()); }

}  // namespace vlmap
