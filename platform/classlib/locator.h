#pragma once
// Locators: what the user types to move a browse's highlight to the first
// row at or after it, in the browse's order.
//
//   cl::IncrementalLocatorClass locator;
//   locator.Init(window.number("?VendorLocator"), "APV:VendorName");
//   browse.AddSortOrder(APV.KEYVENDORNAME);
//   browse.AddLocator(locator);
//
// A step locator takes one character typed on the list; an incremental
// locator adds each character typed on the list to what it holds (Backspace
// takes the last off) and shows it in its entry; an entry locator takes what
// the user completes in its entry. The locator seeks on its field's term of
// the order in force (the first term when the order does not hold its field),
// the terms before it taking the values their ranges fix.

#include <string>
#include <string_view>

namespace cl {

class LocatorClass {
public:
    virtual ~LocatorClass() = default;

    // `control`: the entry that shows (or takes) the value; 0 none.
    void Init(int control, std::string field);

    int Control() const { return control_; }
    const std::string& Field() const { return field_; }
    void SetField(std::string field) { field_ = std::move(field); }
    const std::string& Value() const { return value_; }
    void Clear() { value_.clear(); }

    // A key typed on the list; true when the locator took it (the browse
    // then seeks its value).
    virtual bool TakeKey(int keyCode);
    // The locator's entry was completed with `text`; true when the browse
    // is to seek.
    virtual bool TakeAccepted(std::string_view text);
    // Whether moving the highlight another way (keys, clicks) clears it.
    virtual bool ClearsOnMove() const { return false; }

protected:
    std::string value_;

private:
    int control_ = 0;
    std::string field_;
};

// One character typed on the list.
class StepLocatorClass : public LocatorClass {
public:
    bool TakeKey(int keyCode) override;
    bool TakeAccepted(std::string_view) override { return false; }
};

// Characters typed on the list add up; the entry shows them.
class IncrementalLocatorClass : public LocatorClass {
public:
    bool TakeKey(int keyCode) override;
    bool ClearsOnMove() const override { return true; }
};

// What the user completes in the entry.
class EntryLocatorClass : public LocatorClass {};

// The character a key typed on a list stands for (letters, digits, Space);
// 0 for any other key.
char locatorCharacter(int keyCode);

}  // namespace cl
