#pragma once
// The tag buttons of a browse whose rows are tagged by id (TAGQUE, see
// tag_queue.h): the list shown again after each change of the tags, and the
// list mode that shows all rows ("Show All"), the tagged ones only ("Showing
// Tagged") or the untagged ones ("Showing UnTagged"), named on its button.
//
// The tags are emptied when the buttons are made (the window opens) and when
// they go (it has closed), so they live only while the window is open.
//
// The browse's filter admits the rows of the mode through Filter(), read
// under the names the tag buttons were given; the mode is a reset field of
// the browse (AddResetField(tags.mode)).

#include <cstdint>
#include <string>

#include "classlib/browse_class.h"
#include "classlib/window_manager.h"
#include "runtime/store/bind.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "vlmap/frame/header_sorted_browse.h"

namespace vlmap {

// A browse whose first column shows each row's tag: "*" and icon 2 when the
// row's id is tagged, blank and icon 1 when not; every second row shaded.
class TaggedBrowse : public HeaderSortedBrowse {
public:
    using HeaderSortedBrowse::HeaderSortedBrowse;

    void SetQueueRecord() override;
    void Fetch(int direction) override;

    rt::Text<1> tag;

protected:
    // The id of the row in the buffers.
    virtual uint32_t RowId() const = 0;
    // What else the row shows, set before it is built.
    virtual void FillRow() {}
};

class TagButtons {
public:
    // `modeName` and `listName` are the names the filter reads the mode and
    // the tags by; `showButton` the button that cycles the mode.
    TagButtons(cl::WindowManager& window, cl::BrowseClass& browse, std::string modeName, std::string listName,
               std::string showButton);
    ~TagButtons();
    TagButtons(const TagButtons&) = delete;
    TagButtons& operator=(const TagButtons&) = delete;

    // The event is a left click on the icon column (the first) of a row of
    // list `listControl`, which tags or untags the row as the Tag button does;
    // the row clicked is made the highlighted one. Asked in the window's
    // TakeEvent, before the list's header sorter takes the click.
    bool IconClicked(int listControl);

    // The filter text admitting the rows of the mode, by their id field.
    std::string Filter(const std::string& idField) const;
    // The highlighted row's id tagged or untagged; `idOf` reads the id of the
    // row in the buffers.
    template <class IdOf>
    void ToggleHighlighted(IdOf idOf) {
        window_.Update();
        if (browse_.Records() == 0 || browse_.UpdateViewRecord() != cl::Level::Benign) return;
        const uint32_t id = idOf();
        toggle(id);
    }
    // The tags changed by `change`, the list shown again.
    template <class F>
    void Retag(F change) {
        window_.Update();
        rt::SETCURSOR("wait");
        change();
        rt::SETCURSOR();
        Refill();
    }
    // The next list mode.
    void CycleMode();
    // The list shown again with the same row current.
    void Refill();

    uint8_t mode = 0;

private:
    void toggle(uint32_t id);

    cl::WindowManager& window_;
    cl::BrowseClass& browse_;
    std::string modeName_, listName_, showButton_;
    std::string tagged_ = ",";
    rt::BindScope binds_;
};

}  // namespace vlmap
