// The import source form and its pickers: the built-in source saved
// unchanged keeps its layout, a new source's lists become its layout, items
// moved and deleted are numbered again, a cancelled change leaves the item.

#include "vlmap/batches/import/batch_io.h"

#include <gtest/gtest.h>

#include "batch_io_fixture.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/batches/import/import_fields.h"
#include "vlmap/batches/import/import_layout.h"

namespace batchiotest {
namespace {

using namespace vlmap::batchio;

constexpr const char* kPicker = "Changing an Import Item";

std::vector<std::string> listed(rt::Window& w, const char* list) {
    std::vector<std::string> rows;
    for (const rt::ListRow& row : w.control(list).list().rows) {
        std::string text;
        for (const rt::ListCell& cell : row) text += (text.empty() ? "" : "|") + rt::CLIP(cell.text);
        rows.push_back(text);
    }
    return rows;
}

class SourceForm : public BatchIo {
protected:
    void SetUp() override {
        BatchIo::SetUp();
        closeFiles();
        HeaderFieldQueue.clear();
        DetailFieldQueue.clear();
    }
    static JCLIMITSRecord stored(uint32_t id) {
        EXPECT_EQ(JCL.OPEN(), 0);
        JCL.LimitID = id;
        EXPECT_EQ(JCL.GET(JCL.key("KEYLIMITID")), 0);
        JCLIMITSRecord row = JCL;
        JCL.CLOSE();
        return row;
    }
};

TEST_F(SourceForm, TheBuiltInSourceSavedUnchangedKeepsItsLayout) {
    ASSERT_EQ(JCL.OPEN(), 0);
    JCL.CLEAR();
    JCL.Report = kImportReport;
    JCL.ReportTitle = builtInTitle(false, "");
    JCL.Layout = builtInLayout(false);
    JCL.Skip = 1;
    JCL.PrintOrder = "C";
    ASSERT_EQ(JCL.ADD(), 0);
    const uint32_t id = JCL.LimitID;
    JCL.CLOSE();
    Access.JCLIMITS.Open();  // the import window has the source read
    JCL.LimitID = id;
    ASSERT_EQ(JCL.GET(JCL.key("KEYLIMITID")), 0);
    GLOBALREQUEST = 2;
    user.window("Changing an AP Invoice Import Source  (*Invoices Exported from Velmora)")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w, "?HeaderList").front(), "1|Record Type (H)");
            EXPECT_EQ(listed(w, "?DetailList").back(), "10|Description");
            EXPECT_TRUE(w.control("?HeaderGroup").disabled);
            EXPECT_TRUE(w.control("?DetailTab").disabled);
        })
        .press("?OK");
    UpdateAPInvImport();
    Access.JCLIMITS.Close();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(stored(id).Layout, builtInLayout(false));
}

TEST_F(SourceForm, ANewFixedSourceTakesItsListsInOrder) {
    GLOBALREQUEST = 1;
    user.window("Adding an AP Invoice Import Source  (New)")
        .type("?JCL:ReportTitle", "Supplier feed")
        .choose("?JCL:PrintOrder", 3)  // fixed position
        .press("?InsertHeader")
        .window(kPicker)
        .choose("?Contents", "Vendor ID")
        .type("?Length", "6")
        .press("?OK")
        .window("Adding an AP Invoice Import Source  (New)")
        .press("?InsertHeader")
        .window(kPicker)
        .type("?Length", "5")  // Unused
        .press("?OK")
        .window("Adding an AP Invoice Import Source  (New)")
        .press("?InsertHeader")
        .window(kPicker)
        .choose("?Contents", "Total Amount")
        .type("?Length", "10")
        .press("?OK")
        .window("Adding an AP Invoice Import Source  (New)")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w, "?HeaderList"),
                      (std::vector<std::string>{"1|Vendor ID|6|1", "2|Unused|5|7", "3|Total Amount|10|12"}));
        })
        .press("?MoveTop")  // the first item is highlighted: it stays
        .choose("?HeaderList", 3)
        .press("?MoveTop")
        .choose("?HeaderList", 2)
        .press("?DeleteHeader")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w, "?HeaderList"), (std::vector<std::string>{"1|Total Amount|10|1", "2|Unused|5|11"}));
        })
        .choose("?HeaderList", 2)
        .press("?ChangeHeader")
        .window(kPicker)
        .choose("?Contents", "Vendor ID")
        .press("?Cancel")
        .window("Adding an AP Invoice Import Source  (New)")
        .press("?OK");
    UpdateAPInvImport();
    ASSERT_EQ(GLOBALRESPONSE, 1);
    ASSERT_EQ(JCL.OPEN(), 0);
    JCL.SET();
    ASSERT_EQ(JCL.NEXT(), 0);
    EXPECT_EQ(JCL.ReportTitle, "Supplier feed");
    EXPECT_EQ(JCL.Report, kImportReport);
    EXPECT_EQ(JCL.PrintOrder, "F");
    EXPECT_EQ(JCL.Layout, "A10005###");  // an empty detail part still ends the header's
    JCL.CLOSE();
}

}  // namespace
}  // namespace batchiotest
