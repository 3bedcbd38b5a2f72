#pragma once
// The view manager: reads a file, with files joined to it, in one of several
// sort orders, within the ranges of that order and under a filter.
//
//   ViewManager v;
//   v.Init(Relate.APINV, [](rt::View& view) { view.join(APV, APV.KEYVENDORID, {"API:VendorID"}); });
//   v.AddSortOrder(API.KEYVENDORID);
//   v.AddRange(Relate.APVENDOR);                  // the invoices of the vendor in the buffer
//   v.AddSortOrder(API.KEYINVOICEID);
//   v.SetFilter("API:Payments = 0");
//   v.SetOrder(1);
//   v.Reset();
//   while (v.Next() == cl::Level::Benign) ...
//
// Sort orders are numbered from 1 in the order they are added; order 0 is the
// file's own order. Ranges belong to the sort order added last; the filter
// to the whole view. Range values are read when the view is reset. Texts
// name fields "PREFIX:Field" and may read the thread's binds. The primary's
// file and the joined files must be open.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/relation_manager.h"
#include "runtime/store/filter.h"
#include "runtime/store/view.h"

namespace cl {

class ViewManager {
public:
    // Joins files to the view each time it is built.
    using Joins = std::function<void(rt::View&)>;

    ViewManager();
    ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    void Init(RelationManager& primary, Joins joins = {});
    // Closes the view and forgets its orders, ranges and filter.
    void Kill();

    // Adds a sort order by a key of the primary file (or none), makes it the
    // current one and answers its number.
    int AddSortOrder(rt::KeyRef key = {});
    // Order terms read within the last order's key ("+APL:ReportTitle").
    void AppendOrder(std::string_view text);
    void AddRange(std::string_view field, rt::FilterValue value);
    void AddRange(std::string_view field, rt::FilterValue low, rt::FilterValue high);
    // A range whose value is read each time the view is reset.
    void AddRange(std::string_view field, rt::FilterReader value);
    // The rows related to the record in `parent`'s buffer, by the relation
    // declared from `parent` to the primary file (std::logic_error when there
    // is none).
    void AddRange(RelationManager& parent);
    void SetFilter(std::string_view text);
    // Reads only these fields ("PREFIX:Field") of the view's files, and the
    // filter's: for a scan that reads few fields of many. The others are
    // left blank, and such a record is not written back.
    void Project(std::vector<std::string> fields);
    // Chooses the order the next reset reads in; std::out_of_range for a
    // number that was not added.
    void SetOrder(int order);

    // Reads the view from the start again, with the current order, ranges
    // and filter. A view that cannot be read is reported (Notify).
    Level Reset();
    // Resets the view so that the filter set last holds.
    Level ApplyFilter();
    // The next or previous row, into the buffers of the view's files: Benign,
    // or Notify at the end of the rows and after a reported error. A view not
    // yet read is reset first.
    Level Next();
    Level Previous();
    // Reads the view from the start (as Reset does) and hands every row to
    // `each` straight from the store (rt::View::READ), without filling the
    // buffers: Benign, or Notify after a reported error.
    Level Read(const std::function<void(const rt::View::Row&)>& each);
    // The same without a message: each answers the runtime's error code, 0
    // when it was done (TryNext and TryPrevious 33 at the end of the rows),
    // for a caller that reports a failure its own way.
    int TryReset();
    int TryNext();
    int TryPrevious();
    int TryRead(const std::function<void(const rt::View::Row&)>& each);
    void Close();

private:
    struct Range {
        std::string field;
        rt::FilterReader low, high;
    };
    struct SortOrder {
        rt::KeyRef key;
        std::string text;
        std::vector<Range> ranges;
    };

    RelationManager& primary() const;
    Level step(bool forward);
    int tryStep(bool forward);
    Level reported(int code, Msg failed);

    RelationManager* primary_ = nullptr;
    Joins joins_;
    std::vector<SortOrder> orders_;
    std::size_t current_ = 0;
    std::string filter_;
    std::vector<std::string> fields_;
    std::unique_ptr<rt::View> view_;
};

}  // namespace cl
