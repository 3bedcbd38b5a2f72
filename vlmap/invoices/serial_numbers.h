#pragma once
// The serial numbers received on a purchase-order line of a serialized
// item, as the reconciliation form collects them: one entry when the
// invoice's quantity comes to exactly one stock unit, a list of the line's
// PODETSER rows edited in place when it comes to more, neither below one.
//
// Rows edited in the list are written as each edit ends. Rows of a line
// whose count drops to one unit or less are deleted only when OK writes the
// line, so Cancel keeps them.
//
// EditSerialNo: "Inserting a Serial Number", one serial number edited in
// ModSerialNo; Cancel blanks it.

#include <cstdint>

#include "classlib/browse_class.h"
#include "classlib/edit_in_place.h"
#include "classlib/level.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace rt {
class Window;
}
namespace cl {
class WindowManager;
}

namespace vlmap {

// The value EditSerialNo edits, for the thread that runs it.
extern thread_local rt::Text<40> ModSerialNo;

// A count written plainly: 12, 2.5.
std::string PlainNumber(const rt::Decimal& value);

class SerialNumberArea {
public:
    // The controls: "?SerialList", "?SerialInsert", "?SerialChange",
    // "?SerialDelete", "?LOC:SerialNo" and its prompt. The list is of the
    // line in the PODETAIL buffer.
    void Init(rt::Window& window, cl::WindowManager& manager);
    // The form is closing: the cell's auto-entry registration is given up.
    void Close();

    // The controls for `count` stock units as the form opens.
    void ShowAtOpening(const rt::Decimal& count);
    // The controls for a new count; `opening` when the form is still opening
    // (the list is not read then, so nothing is to be deleted).
    void CountChanged(const rt::Decimal& count, bool opening = false);
    // The checks of OK: Notify, with its message shown, when the serial
    // numbers do not match the count. Sets POD:SerialID for one unit.
    cl::Level CheckOnOK(const rt::Decimal& count);
    // The line was written: rows of a count dropped to one unit or less go.
    void LineWritten();
    // The Insert key: "&Insert" of the list, while it is shown and enabled
    // and no row is being edited.
    void PressInsert();

    rt::Text<40> serialNo;  // the single serial number

private:
    class CellEditor : public cl::BrowseEIPManager {
    public:
        void TakeAction(cl::EipAction action) override;
        rt::Window* window = nullptr;
    };

    void showList(bool list);
    int rows();

    rt::Window* window_ = nullptr;
    cl::BrowseClass list_;
    cl::EditEntryClass cell_;
    CellEditor editor_;
    uint32_t detail_ = 0;
    bool dropRows_ = false;  // the count fell to one unit or less: the rows go when the line is written
    bool cellRegistered_ = false;  // the cell's auto entry is registered until Close
};

}  // namespace vlmap

void EditSerialNo();
