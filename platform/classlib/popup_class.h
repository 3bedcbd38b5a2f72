#pragma once
// A popup menu built item by item and shown through the user port.
//
//     cl::PopupClass popup;
//     popup.Init(window);
//     popup.AddItem("&Insert");                      // named "Insert"
//     if (popup.GetItems() > 0) popup.AddItem("-");
//     popup.AddItemMimic("SendTo", window.number("?SendTo"));
//     std::string chosen = popup.Ask();              // "SendTo"; empty when dismissed
//
// An item's text may start with "~" (shown disabled) and "+" (shown
// checked); "-" alone is a separator. An item that mimics a button is shown
// disabled while the button cannot be pressed, and choosing it presses the
// button (its Accepted event is posted to the window).

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Window;
}

namespace cl {

class PopupClass {
public:
    // The window whose buttons the mimicking items press.
    void Init(rt::Window& window) { window_ = &window; }
    // Forgets every item.
    void Kill() { items_.clear(); }

    // Adds an item at the end and answers its name: `name`, or the text
    // without its marks and "&". Separators have no name. Throws
    // std::invalid_argument for a name the menu has already.
    std::string AddItem(std::string_view text, std::string_view name = {});
    // An item named `name` that presses button `control`; its text is the
    // button's caption (its tip when it has none) unless `text` is given.
    std::string AddItemMimic(std::string_view name, int control, std::string_view text = {});
    // Items in the menu, separators included.
    int GetItems() const { return static_cast<int>(items_.size()); }

    // These throw std::invalid_argument for a name the menu does not have.
    void SetItemEnable(std::string_view name, bool enabled);
    bool GetItemEnabled(std::string_view name) const;
    void SetItemCheck(std::string_view name, bool checked);
    bool GetItemChecked(std::string_view name) const;

    // Shows the menu and answers the name of the item chosen; empty when
    // the menu was dismissed.
    std::string Ask();

private:
    struct Item {
        std::string name;
        std::string text;
        bool separator = false;
        bool disabled = false;
        bool checked = false;
        int mimic = 0;  // the button it presses; 0 none
    };

    std::string add(Item item);
    Item& item(std::string_view name);
    const Item& item(std::string_view name) const;
    bool shownDisabled(const Item& item) const;

    rt::Window* window_ = nullptr;
    std::vector<Item> items_;
};

}  // namespace cl
