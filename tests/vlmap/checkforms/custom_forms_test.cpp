// The two custom check layouts: face over stub, their own hides, no
// currency pictures.

#include "check_forms_fixture.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/custom_forms.h"
#include "vlmap/checkforms/form_globals.h"

namespace checkformtest {
namespace {

struct Layout {
    const char* name;
    void (*procedure)();
};
const Layout kLayouts[] = {{"custom", vlmap::PrintAPCkCustom}, {"custom-qx", vlmap::PrintAPCkCustomQX}};

TEST_F(CheckFormsTest, EachCustomLayoutPrintsTheFaceOverItsStub) {
    company(1, 1);  // the custom forms take no currency pictures
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        expectGoldenPages(l.name, checkAndVoucherPages(l.procedure, 4, 1));
    }
}

TEST_F(CheckFormsTest, TheCustomLayoutsShowTheirOwnLinesAndNumbers) {
    struct Case {
        const char* name;
        void (*procedure)();
        bool line15, line16, line17;  // of the full stub
        int numbers[3];               // "1001" (check, full stub), "1002" (check, summary), "1003" (void, full stub)
        int hidden[3];                // with SYS:PrintCheckNumbers 0
        int zeroTotals;               // "$0.00" on the void page: zero totals of the stub
    };
    const Case cases[] = {
        {"custom", vlmap::PrintAPCkCustom, true, false, false, {2, 2, 2}, {0, 1, 1}, 4},
        {"custom-qx", vlmap::PrintAPCkCustomQX, true, true, true, {1, 1, 1}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases)
        for (int setting : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (setting ? " numbers printed" : " numbers hidden"));
            company(setting, 0);
            fill(kCheckRows);
            const std::vector<std::string> pages = previewPages(c.procedure, 4);
            ASSERT_EQ(pages.size(), 4u);
            EXPECT_EQ(countOf(pages[0], "INV-115"), c.line15 ? 1 : 0);
            EXPECT_EQ(countOf(pages[0], "INV-116"), c.line16 ? 1 : 0);
            EXPECT_EQ(countOf(pages[0], "INV-117"), c.line17 ? 1 : 0);
            const int* want = setting ? c.numbers : c.hidden;
            EXPECT_EQ(countOf(pages[0], "1001"), want[0]);
            EXPECT_EQ(countOf(pages[1], "1002"), want[1]);
            EXPECT_EQ(countOf(pages[2], "1003"), want[2]);
            // The void face's own amount prints as an amount; totals as the stub says.
            EXPECT_EQ(countOf(pages[2], "$0.00"), 1 + c.zeroTotals) << pages[2];
            EXPECT_EQ(countOf(pages[2], "VOID**VOID**VOID**") + countOf(pages[2], "VOID**VOID**VOID**VOID**"), 1);
        }
}

}  // namespace
}  // namespace checkformtest
