#pragma once
// A list sorted by its column headers: the browse and its header sorter,
// each keeping the other in step. Every browse of a module window stands on
// it (ModuleBrowseWindow), the tagged lists, the saved-format browses, the
// vendor form's lists and the list editor. An order from the headers replaces
// the browse's own, with the locator moved onto its first column; no order
// gives the browse its own back. A list without a locator sorts all the
// same. When the browse's own sort order changes
// (its first sort included), the headers lose their marks.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/browse_class.h"
#include "classlib/locator.h"
#include "vlmap/frame/sort_header.h"

namespace vlmap {

class HeaderSortedBrowse : public cl::BrowseClass {
public:
    class Headers : public SortHeaderClass {
    public:
        Headers(HeaderSortedBrowse& browse, cl::LocatorClass* locator) : browse_(browse), locator_(locator) {}
        void SetSortOrder(std::string_view order) override {
            if (order.empty()) {
                browse_.RestoreSort();
                browse_.ResetSort(true);
            } else {
                browse_.ReplaceSort(order, locator_);
                if (locator_) browse_.SetLocatorFromSort();
            }
        }

    private:
        HeaderSortedBrowse& browse_;
        cl::LocatorClass* locator_;
    };

    explicit HeaderSortedBrowse(cl::LocatorClass& locator) : headers(*this, &locator) {}
    HeaderSortedBrowse() : headers(*this, nullptr) {}

    bool SetSort(int order, bool force = false) override {
        if (order != sortedBy_) {
            headers.ClearSort();
            sortedBy_ = order;
        }
        return BrowseClass::SetSort(order, force);
    }

    Headers headers;

private:
    int sortedBy_ = -1;
};

// The header sorters of a window's lists, each with the fields its columns
// show (HeaderSortedBrowse::Headers::Init): set up with their alerts once the
// window is open, given each event first, ended as the window closes.
inline void InitHeaders(rt::Window& window, const std::vector<HeaderSortedBrowse*>& lists,
                        const std::vector<std::vector<std::string>>& fields) {
    for (std::size_t k = 0; k < lists.size() && k < fields.size(); ++k) {
        lists[k]->headers.Init(window, lists[k]->ListControl(), fields[k]);
        lists[k]->headers.SetAlerts();
    }
}
// True when one of the sorters took the event.
inline bool TakeHeaderEvent(const std::vector<HeaderSortedBrowse*>& lists) {
    for (HeaderSortedBrowse* list : lists)
        if (list->headers.TakeEvent()) return true;
    return false;
}
inline void KillHeaders(const std::vector<HeaderSortedBrowse*>& lists) {
    for (HeaderSortedBrowse* list : lists) list->headers.Kill();
}

}  // namespace vlmap
