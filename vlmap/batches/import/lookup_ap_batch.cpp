// LookupAPBatch: "Select an Invoice Batch", every batch in number order with
// the number of its unposted invoices; a batch with invoices shows in bold.

#include "classlib/browse_shading.h"
#include "classlib/locator.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/relate.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/frame/module_browse_window.h"

namespace vlmap::batchio {

namespace {

const rt::WindowDecl kLookupWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Select an Invoice Batch",
        .procedure = "LookupAPBatch",
        .icon = "ap.ico",
        .help = "SelectAIABatch",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 240, 200},
        .controls = {
            {.kind = List, .use = "?Browse:1", .at = {8, 8, 224, 164},
             .columns = {{.header = "Batch ID", .width = 40, .align = Align::Right, .picture = "@n_10",
                          .flags = Colours},
                         {.header = "Description", .width = 110, .picture = "@s25", .flags = Colours | Resizable},
                         {.header = "Invoices", .width = 50, .align = Align::Right, .picture = "@n13",
                          .flags = Colours}}},
            {.kind = Button, .use = "?Select:2", .text = "&Select", .at = {8, 178, 50, 14}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {188, 178, 44, 14}},
        }};
}();

// The number of unposted invoices of the batch being filled goes to
// BatchQuantity; its row is bold when there are any. Rows are shaded by
// their place on the page.
class BatchBrowse : public HeaderSortedBrowse {
public:
    BatchBrowse(cl::LocatorClass& locator, uint32_t& quantity) : HeaderSortedBrowse(locator), quantity_(quantity) {}

    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(List());
    }

    void SetQueueRecord() override {
        const std::string number = BatchNoText(APB.BatchID);
        APIB1.CLEAR();
        APIB1.BatchNo = number;
        quantity_ = uint32_t(ReadRowsWhile(APIB1, APIB1.key("KEYBATCHNO"), [&] { return APIB1.BatchNo == number; },
                                           [] { return true; }));
        BrowseClass::SetQueueRecord();
        for (rt::ListCell& cell : QueueRow()) cell.style = quantity_ ? 2 : 1;
        cl::ShadeRow(QueueRow(), CurrentChoice() ? CurrentChoice() : 1);
    }

private:
    uint32_t& quantity_;
};

class LookupWindow : public ModuleBrowseWindow {
public:
    LookupWindow()
        : ModuleBrowseWindow(kLookupWindow, {.helpTopic = "SelectAIABatch", .callersRecord = &Access.APBATCH}, browse,
                             {.list = "?Browse:1", .file = &Relate.APBATCH,
                              .columnFields = {"APB:BatchID", "APB:Description", ""}, .select = "?Select:2"}) {
        files.Add(Access.APBATCH);
        files.Add(Access.APIBALIAS);
    }

protected:
    cl::Level SetUp() override {
        browse.AddSortOrder(APB.key("KEYBATCHID"));
        locator.Init(0, "APB:BatchID");
        browse.AddLocator(locator);
        browse.AddField(APB.BatchID, 1);
        browse.AddField(APB.Description, 2);
        browse.AddField(BatchQuantity, 3);
        return cl::Level::Benign;
    }

    void WindowOpened() override {
        rt::ListBox& rows = window.control(list()).list();
        rows.styles[1] = {.name = "Segoe UI", .size = 9, .style = rt::WindowFont::kRegular};
        rows.styles[2] = {.name = "Segoe UI", .size = 9, .style = rt::WindowFont::kBold};
        toolbar.AddTarget({.list = list(), .select = control("?Select:2")});
    }

    std::vector<OnAccepted> Accepted() override { return {{"?Close", [this] { closeBrowse(); }}}; }

private:
    uint32_t BatchQuantity = 0;
    cl::StepLocatorClass locator;
    BatchBrowse browse{locator, BatchQuantity};
};

}  // namespace

}  // namespace vlmap::batchio

void LookupAPBatch() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::LookupWindow().Run()); }
