#pragma once
// One control of a live window: its kind, its number and use name, and the
// properties the program reads and sets while the window is open.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/picture.h"
#include "runtime/window/appearance.h"
#include "runtime/window/decl.h"
#include "runtime/window/list_box.h"
#include "runtime/window/use.h"

namespace rt {

class Window;

enum class CaseMode : unsigned char { AsTyped, Upper, Capitalise };

class Control {
public:
    Control(Window& window, int number, const ControlDecl& decl, int parent);

    int number() const { return number_; }
    ControlKind kind() const { return kind_; }
    const std::string& useName() const { return useName_; }
    int parent() const { return parent_; }  // the container's number; 0 none
    Window& window() const { return window_; }

    // Properties. `text` is the caption, or for controls that show a
    // variable (entries, strings, combos) the text on the screen.
    std::string text;
    std::string tip;
    std::string icon;
    bool hidden = false;
    bool disabled = false;
    bool readOnly = false;
    bool required = false;
    bool immediate = false;
    bool defaultButton = false;
    // A sheet in the wizard style: its tab headers are not shown, so the
    // user cannot choose a tab; the program moves through the tabs (with
    // the window's own Back and Next buttons).
    bool wizard = false;
    CaseMode caseMode = CaseMode::AsTyped;
    WindowFont font;  // blank parts: the window's
    Align align = Align::Left;  // a prompt's or string's text in its box
    Colour fg = kNoColour;
    Colour bg = kNoColour;
    Colour selectedFg = kNoColour;
    Colour selectedBg = kNoColour;
    std::vector<int> alerts;
    std::vector<std::string> dragIds;
    std::vector<std::string> dropIds;
    std::string value;     // a radio's value; a check box's value when on
    std::string offValue;  // a check box's value when off
    Range range;           // spins and progress bars
    int progress = 0;      // a progress bar's position
    bool checked = false;  // a check box's state
    int choice = 0;        // a sheet's tab, an option's radio: its position among them (from 1)
    int selStart = 0;      // an entry's selection: start (the caret) from 1 ...
    int selEnd = 0;        // ... to end; 0 when nothing is selected
    int zoom = 0;          // a report page image: percent of its printed size; kWholePage, kPageWidth
    static constexpr int kWholePage = 0;   // the page fitted whole into the control
    static constexpr int kPageWidth = -1;  // the page as wide as the control

    // Position and size in dialog units. A width or height marked default is
    // worked out from the control's text or picture each time it is read.
    int x = 0;
    int y = 0;
    int width() const;
    int height() const;
    bool defaultWidth() const { return defaultWidth_; }
    bool defaultHeight() const { return defaultHeight_; }
    void setWidth(int width);
    void setHeight(int height);
    void useDefaultWidth() { defaultWidth_ = true; }
    void useDefaultHeight() { defaultHeight_ = true; }
    Bounds bounds() const { return {x, y, width(), height()}; }
    // A total under a list's column (ControlDecl::under): the list's number
    // (0 none) and the column. A port draws it across that column, as wide
    // as the column is now, at the height of its own place.
    int underList = 0;
    int underColumn = 0;

    // Neither the control nor a container holding it is hidden (whichever
    // tab its sheet shows).
    bool present() const;
    // Present, and every tab holding it is the tab its sheet shows: the user
    // can see it.
    bool visible() const;
    // Neither the control nor a container holding it is disabled.
    bool enabled() const;
    // A tab whose header the user sees: its sheet is not in the wizard style.
    bool headerShown() const;

    bool alerted(int key) const;
    void alert(int key);
    void unalert(int key);

    const std::string& picture() const { return picture_; }
    // Throws PictureError for a picture that does not parse.
    void setPicture(std::string_view picture);
    const Picture* parsedPicture() const { return parsed_ ? &*parsed_ : nullptr; }

    Use& use() { return use_; }
    const Use& use() const { return use_; }

    bool hasList() const { return list_ != nullptr; }
    // The rows and columns of a list, drop list or combo; throws
    // std::logic_error for any other control.
    ListBox& list();
    const ListBox& list() const;

    // The font the control shows: its own, with the window's where blank.
    WindowFont effectiveFont() const;

private:
    friend class Window;  // renames it

    Window& window_;
    int number_;
    ControlKind kind_;
    std::string useName_;
    int parent_;
    bool defaultWidth_ = false;
    bool defaultHeight_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string picture_;
    std::optional<Picture> parsed_;
    Use use_;
    // The variable's value when the text on the screen did not read under
    // the picture: while the variable keeps it, DISPLAY leaves the text.
    std::optional<std::string> refusedOver_;
    std::unique_ptr<ListBox> list_;
};

// Does a control of this kind show rows (list, drop list, combo)?
bool showsRows(ControlKind kind);

}  // namespace rt
