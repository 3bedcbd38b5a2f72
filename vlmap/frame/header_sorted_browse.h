#pragma once
// A vendor list sorted by its column headers: the browse and its header
// sorter, each keeping the other in step. An order from the headers replaces
// the browse's own, with the locator moved onto its first column; no order
// gives the browse its own back. A list without a locator sorts all the
// same. When the browse's own sort order changes
// (its first sort included), the headers lose their marks.

#include <string_view>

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

}  // namespace vlmap
