#include "vlmap/frame/tag_buttons.h"

#include "classlib/browse_shading.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals_queues.h"
#include "vlmap/frame/tag_queue.h"

namespace vlmap {

namespace {
constexpr const char* kShowCaptions[] = {"Show All", "Showing Tagged", "Showing UnTagged"};
}  // namespace

void TaggedBrowse::SetQueueRecord() {
    const bool tagged = IsTagged(RowId());
    tag = tagged ? "*" : "";
    FillRow();
    BrowseClass::SetQueueRecord();
    QueueRow()[0].icon = tagged ? 2 : 1;
}

void TaggedBrowse::Fetch(int direction) {
    BrowseClass::Fetch(direction);
    cl::ShadeRows(List());
}

TagButtons::TagButtons(cl::WindowManager& window, cl::BrowseClass& browse, std::string modeName,
                       std::string listName, std::string showButton)
    : window_(window),
      browse_(browse),
      modeName_(std::move(modeName)),
      listName_(std::move(listName)),
      showButton_(std::move(showButton)) {
    TAGQUE.free();
    rt::BIND(modeName_, mode);
    rt::BIND(listName_, tagged_);
}

TagButtons::~TagButtons() { TAGQUE.free(); }

bool TagButtons::IconClicked(int listControl) {
    rt::Window& window = browse_.Window();
    if (window.event().code != rt::ev::AlertKey || window.event().control != listControl ||
        window.keyCode() != rt::keys::MouseLeft || window.mouse().column != 1 || window.mouse().row <= 0)
        return false;
    browse_.SetChoice(window.mouse().row);
    return true;
}

std::string TagButtons::Filter(const std::string& idField) const {
    const std::string found = "INSTRING(',' & " + idField + " & ',', " + listName_ + ", 1, 1)";
    return "(" + modeName_ + " = 0 OR (" + modeName_ + " = 1 AND " + found + " > 0) OR (" + modeName_ + " = 2 AND " +
           found + " = 0))";
}

void TagButtons::toggle(uint32_t id) {
    SetTag(id, !IsTagged(id));
    Refill();
}

void TagButtons::CycleMode() {
    window_.Update();
    mode = uint8_t((mode + 1) % 3);
    rt::Control& button = browse_.Window().control(showButton_);
    button.text = kShowCaptions[mode];
    button.tip = kShowCaptions[mode];
    Refill();
}

void TagButtons::Refill() {
    tagged_ = TaggedList();
    const int row = browse_.Records() > 0 ? browse_.CurrentChoice() : 0;
    browse_.ResetSort(true);
    window_.Reset(true);
    if (row > 0 && row <= browse_.Records()) browse_.SetChoice(row);
    browse_.Window().display();
}

}  // namespace vlmap
