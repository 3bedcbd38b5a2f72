#pragma once
// How the text typed into an entry is cased (as typed, capitalised, all
// capitals), chosen per record field with a Ctrl + left click on the entry
// and kept by the suite's case service (GETCASE), so every window showing
// the same field opens with the same choice.
//
//   TextCase cases(window, {{"?APV:VendorName", "APV:VendorName"}, ...});
//   cases.Apply();                               // when the window opens
//   ... in TakeFieldEvent: cases.TakeEvent();    // the popup on an alerted click

#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/control.h"

namespace rt {
class Window;
}

namespace vlmap {

// A case code as the service keeps it: "DEF" as typed, "CAP" capitalised,
// "UPR" all capitals.
std::string CaseCode(rt::CaseMode mode);

// The three items, the one of `code` marked with a bullet, each 44 characters.
std::string TextCaseMenu(std::string_view code);

class TextCase {
public:
    struct Field {
        std::string use;    // the entry, "?APV:VendorName"
        std::string name;   // the record field it shows, "APV:VendorName"
        bool popup = true;  // the Ctrl + left click offers the choice
    };
    // `defaultCode` stands where nothing is stored for a field: blank takes
    // the mode the control has (as the window design made it, at open).
    TextCase(rt::Window& window, std::vector<Field> fields, std::string defaultCode = "");

    // Sets each field's entry to its stored case, else to the default; a
    // code other than the three leaves the entry as it is. Alerts the
    // Ctrl + left click on the fields that offer the popup.
    void Apply();
    // The popup for an alerted Ctrl + left click on one of the fields:
    // answers whether it was one. The choice sets the entry's mode at once
    // and is stored when it differs from the code the menu marked.
    bool TakeEvent();

private:
    rt::Window& window_;
    std::vector<Field> fields_;
    std::string defaultCode_;
};

}  // namespace vlmap
