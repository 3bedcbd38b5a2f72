#pragma once
// The data library's view manager of the procedures' local views: the scans
// that fill a work queue or look something up (a vendor's invoices, the
// vendor numbers in use, the rows of an aging report) by reading a view to
// its end.
//
//   LocalViewManager invoices;
//   invoices.Init(Relate.APINV, [](rt::View& v) { v.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"}); });
//   invoices.AddSortOrder(API.key("KEYVENDORID"));
//   invoices.SetFilter(filter);
//   invoices.Reset();
//   while (invoices.Next() == cl::Level::Benign) ...   // not Benign at the end
//   invoices.Kill();
//
// Next and Previous read a row into the buffers of the view's files and, when
// their flag is set (the default), hand it to TakeRecord, whose answer they
// give back: a TakeRecord that answers other than Benign ends the caller's
// scan there. A row read with the flag clear is not taken.

#include "classlib/view_manager.h"

namespace suite::data {

class LocalViewManager : private cl::ViewManager {
public:
    LocalViewManager() = default;
    virtual ~LocalViewManager() = default;

    using cl::ViewManager::AddSortOrder;
    using cl::ViewManager::AppendOrder;
    using cl::ViewManager::Close;
    using cl::ViewManager::Init;
    using cl::ViewManager::Kill;
    using cl::ViewManager::Project;
    using cl::ViewManager::Read;
    using cl::ViewManager::Reset;
    using cl::ViewManager::SetFilter;
    // Without a message, and without TakeRecord: the runtime's error code.
    using cl::ViewManager::TryNext;
    using cl::ViewManager::TryPrevious;
    using cl::ViewManager::TryRead;
    using cl::ViewManager::TryReset;

    // The next or previous row: Benign when it was read (and taken), Notify at
    // the end of the rows and after a reported error, else what TakeRecord
    // answered.
    cl::Level Next(bool take = true);
    cl::Level Previous(bool take = true);

    // What is done with each row read: nothing more than reading it here.
    virtual cl::Level TakeRecord() { return cl::Level::Benign; }

private:
    cl::Level taken(cl::Level read, bool take);
};

}  // namespace suite::data
