// The view manager of the procedures' local views: a scan in a sort order
// under a filter, and Next and Previous handing each row to TakeRecord when
// their flag is set.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "managers_fixture.h"
#include "suite/data/local_view_manager.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"

namespace datatest {
namespace {

using cl::Level;
using suite::data::LocalViewManager;

// Records the vendors taken; answers `stopAt`'s row with Notify.
class Recorder : public LocalViewManager {
public:
    Level TakeRecord() override {
        taken.push_back(APVA.VendorName.str());
        return taken.back() == stopAt ? Level::Notify : Level::Benign;
    }
    std::vector<std::string> taken;
    std::string stopAt;
};

// Vendors read through the alias buffer, in name order, the inactive one
// filtered out: Acme, Cole, Dunn.
class LocalViewManagerTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        create({"APVENDORALIAS"});
        ASSERT_EQ(Access.APVENDORALIAS.Open(), Level::Benign);
        struct Vendor {
            uint32_t id;
            const char* name;
            uint8_t active;
        };
        for (const Vendor& v : {Vendor{1, "Cole", 1}, Vendor{2, "Acme", 1}, Vendor{3, "Baker", 0}, Vendor{4, "Dunn", 1}}) {
            APVA.CLEAR();
            APVA.VendorID = v.id;
            APVA.VendorName = v.name;
            APVA.Active = v.active;
            ASSERT_EQ(Access.APVENDORALIAS.Insert(), Level::Benign);
        }
    }

    void scan(LocalViewManager& view) {
        view.Init(Relate.APVENDORALIAS);
        view.AddSortOrder(APVA.key("KEYVENDORNAME"));
        view.SetFilter("APVA:Active = 1");
        ASSERT_EQ(view.Reset(), Level::Benign);
    }
};

TEST_F(LocalViewManagerTest, ReadsItsRowsInOrderUntilTheEnd) {
    Recorder view;
    scan(view);
    std::vector<std::string> read;
    while (view.Next() == Level::Benign) read.push_back(APVA.VendorName.str());
    EXPECT_EQ(read, (std::vector<std::string>{"Acme", "Cole", "Dunn"}));
    EXPECT_EQ(view.taken, read);  // the end of the rows is no row to take
    EXPECT_NE(view.Next(), Level::Benign);
    view.Kill();
}

TEST_F(LocalViewManagerTest, HandsARowToTakeRecordWhenItsFlagIsSet) {
    struct Step {
        bool forward;
        bool take;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> taken;
        const char* inBuffer;  // after the last step
    };
    const Case cases[] = {
        {"next, taking", {{true, true}, {true, true}}, {"Acme", "Cole"}, "Cole"},
        {"next, passing one over", {{true, false}, {true, true}}, {"Cole"}, "Cole"},
        {"next, taking none", {{true, false}, {true, false}}, {}, "Cole"},
        {"previous, taking", {{false, true}, {false, true}}, {"Dunn", "Cole"}, "Cole"},
        {"previous, passing one over", {{false, true}, {false, false}}, {"Dunn"}, "Cole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder view;
        scan(view);
        for (const Step& s : c.steps) EXPECT_EQ(s.forward ? view.Next(s.take) : view.Previous(s.take), Level::Benign);
        EXPECT_EQ(view.taken, c.taken);
        EXPECT_EQ(APVA.VendorName.str(), c.inBuffer);
        view.Kill();
    }
}

TEST_F(LocalViewManagerTest, ATakeRecordAnsweringNotifyEndsTheScan) {
    Recorder view;
    view.stopAt = "Cole";
    scan(view);
    EXPECT_EQ(view.Next(), Level::Benign);
    EXPECT_EQ(view.Next(), Level::Notify);
    EXPECT_EQ(APVA.VendorName.str(), "Cole");
    EXPECT_EQ(view.taken, (std::vector<std::string>{"Acme", "Cole"}));
    view.Kill();
}

}  // namespace
}  // namespace datatest
