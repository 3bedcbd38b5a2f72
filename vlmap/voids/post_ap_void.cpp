// PostAPVoid: the void posting list on the report road.

#include "vlmap/voids/post_ap_void.h"

#include <string>

#include "runtime/report/control.h"
#include "runtime/report/layout.h"
#include "runtime/report/report.h"
#include "runtime/store/view.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "vlmap/frame/road/report_road.h"

namespace vlmap {

namespace {

// The inherited Run drives the listing; this class supplies the file, the view, the layout and the
// band printed per record. REPORTFILTER is read once, at construction, so a caller sets it before
// calling PostAPVoid.
class VoidList : public ReportRoad {
public:
    // REPORTFILTER becomes the view's filter: compiled by the store's filter
    // language over the APVOID fields, never pasted into a query.
    VoidList()
        : ReportRoad({.procedure = "PostAPVoid",
                      .variant = RoadVariant::AskedPreview,
                      .progress = ProgressBy::Records,
                      .emptyNotice = EmptyNotice::DisplayTexts,
                      .drivingLabel = "APVoid",
                      .viewFilter = rt::CLIP(REPORTFILTER.str())},
                     layout(*this)) {
        // Ordered here and not in the base's arguments, because view_ is a member and is built
        // only after the base.
        view_.order(APVD.key("KEYRECORDID"));
    }

protected:
    void OpenFiles() override { Access.APVOID.Open(); }
    void CloseFiles() override { Access.APVOID.Close(); }
    rt::FileBase& DrivingFile() override { return APVD; }
    rt::View& DrivingView() override { return view_; }
    void TakeRecord() override { ThisReport().print("DETAILBAND"); }

private:
    static rt::ReportLayout layout(VoidList& report) {
        rt::ReportLayout layout;
        layout.area = {500, 1000, 7500, 9500};
        layout.header =
            report.RunHeader({rt::caption("Page:").at(6200, 0, 500), rt::pageNumber("N4").at(6720, 0, 600)});
        // The band holds no controls, so a record adds 200 of blank height and none of its values.
        layout.bands.push_back(rt::ReportBand{.name = "DETAILBAND", .height = 200});
        return layout;
    }

    rt::View view_{APVD};
};

}  // namespace

}  // namespace vlmap

// A new list for each call, so the filter is taken afresh every time.
void PostAPVoid() { vlmap::VoidList().Run(); }
