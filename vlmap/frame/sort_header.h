#pragma once
// Sorting a browse list by clicking its column headers.
//
// A left click on a header sorts the list by that column alone, ascending;
// another click on it turns the order round. Ctrl+left click adds the column
// to a multi-column order, or turns it round when it is part of it already.
// Shift+left click gives the browse back its own order. The sorted columns
// are marked in their headers: "Name[-]", or in a multi-column order with
// their place, "Name[+1]" and "City[-2]". While the button is down on a
// header, a region laid over the header cell gives it the pressed look. The
// region follows the mouse: moved off the cell with the button still down,
// the header looks released; moved back, pressed again. The click counts
// only when the button comes up while the header looks pressed; released
// away from it, the order stays as it was.
//
// The order reaches the browse as an order text such as
// "+UPPER(APV:VendorName),-APV:DueDate" through SetSortOrder, which each
// procedure overrides; an empty text asks for the browse's own order:
//
//     class VendorSort : public vlmap::SortHeaderClass {
//         void SetSortOrder(std::string_view order) override {
//             if (order.empty()) {
//                 browse.RestoreSort();
//                 browse.ResetSort(true);
//             } else {
//                 browse.ReplaceSort(order, &locator);
//                 browse.SetLocatorFromSort();
//             }
//         }
//     };
//
// In the window manager: Init once the browse is set up, SetAlerts after the
// library's, TakeEvent first of all (a non-zero answer ends the event),
// ClearSort from the browse's SetSort when its sort order changes, Kill
// after the library's Kill.
//
// Given a settings file and a section (Init or SetStorage), the order is
// read back at Init and kept at Kill, under "SortHeader_" and the list's
// control number, as the fields in precedence order, upper case, "-" before
// a descending one: "APV:VENDORNAME,-APV:PHONE". A storage name that is a
// registry root key number keeps nothing: there is no registry here.
//
// With ForceFindRecord set, the row the user had highlighted is found again
// after a resort by the value of its primary sort column (FindRecord).

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Window;
}

namespace vlmap {

class SortHeaderClass {
public:
    virtual ~SortHeaderClass() = default;

    // `columnFields` names, column by column, the field of the browse's view
    // that each column shows ("APV:VendorName"); an empty name for a column
    // that shows anything else (such a column does not sort). Once; nothing
    // happens again until Kill.
    void Init(rt::Window& window, int listControl, std::vector<std::string> columnFields,
              std::string_view settingsFile = {}, std::string_view procedureName = {});
    // Alerts Shift+left click and Ctrl+left click on the window.
    void SetAlerts();
    // 0 not handled, 1 handled, 2 handled with a new selection posted to the
    // list (a click on one of its rows). 0 before Init and after Kill.
    int TakeEvent();
    // The marks removed and the header order forgotten; the browse's order
    // is not touched.
    void ClearSort();
    // ClearSort, and the browse back to its own order.
    void RestoreDefaultSort();
    // Keeps the order where it is stored, forgets it, and removes the region.
    void Kill();

    // 0 before Init; with no header order the column pressed last; otherwise
    // the primary column, negative when it sorts descending.
    int GetSortColumn() const;
    // The row of the list holding `FirstSortField` in the primary sort
    // column, or where such a row would stand; at most the last row.
    int FindRecord() const;

    // Where the order is kept; nothing is kept while either name is empty.
    void SetStorage(std::string_view settingsFile, std::string_view procedureName);
    void RestoreSortOrder();
    void SaveSortOrder();
    // The header order as stored, and the header order set from such a text
    // (items naming no column are skipped; an empty text clears the order).
    std::string SortOrderToString() const;
    void SortOrderFromString(std::string_view text);

    // After a resort, reselect the row that has the primary sort column's
    // value of the row highlighted before.
    bool ForceFindRecord = false;
    std::string FirstSortField;

    // One term of the order text: the sign and the field, the field inside
    // "UPPER(...)" unless the column's picture shows a number, date, time or
    // exponent.
    virtual std::string MakeOrderField(std::string_view sign, std::string_view field, std::string_view picture);
    // Hands the order text to the browse ("" for its own order).
    virtual void SetSortOrder(std::string_view order) = 0;
    // Whether a column showing `field` (in upper case) may sort.
    virtual bool FieldInView(std::string_view field);

private:
    struct Sorted {
        int column;
        int signedColumn;  // negative: descending
    };

    // Where the button is while a header is pressed.
    enum class Press : unsigned char {
        None,  // no header pressed
        Over,  // pressed, the mouse over the header cell: it looks pressed
        Away,  // pressed, the mouse moved off it: it looks released
    };

    bool onHeader() const;
    bool mouseInRegion() const;
    void takeRegionEvent(int code);
    void takeHeaderPressed(int column);
    void takeHeaderClicked();
    void changeSortOrder();
    void applySortOrder();
    void showPressed(int column, int direction);
    void restoreHeaders();
    std::string fieldOf(int column) const;
    std::string columnFieldName(int column) const;
    bool columnShown(int column) const;
    void keepFirstSortField(int row);
    std::string storageKey() const;
    bool storageUsable() const;

    rt::Window* window_ = nullptr;
    int list_ = 0;
    int region_ = 0;                     // from Init to Kill
    std::vector<std::string> headers_;   // the header texts as found at Init
    std::vector<std::string> fields_;
    std::vector<Sorted> sorted_;         // the primary column first
    int sortOrder_ = 0;                  // the column pressed last
    int prevSortOrder_ = 0;              // the column clicked last, negative when left descending
    int pressed_ = 0;                    // the column pressed while the button is down; 0 none
    Press press_ = Press::None;
    int lastKeyCode_ = 0;
    std::string settingsFile_;
    std::string procedureName_;
};

}  // namespace vlmap
