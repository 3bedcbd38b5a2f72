// GetBatchNumber and GetBatchNumber2: the batch (and reason) of a void
// posting.

#include "vlmap/voids/batch_dialogs.h"

#include <atomic>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/gl/lookups.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

namespace {

using cl::Level;

std::atomic<uint16_t> batchChosen{0};
std::atomic<bool> proceeded{false};
std::atomic<bool> placeCopy{false};

const rt::WindowDecl kSupplyBatch = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Supply Batch Number",
        .procedure = "GetBatchNumber",
        .icon = "Ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 240, 80},
        .controls = {
            {.kind = Prompt, .use = "?Instructions",
             .text = "One or more of the invoices to be voided will be placed in a current A/P Invoice Batch.  "
                     "Specify which batch should be used.",
             .at = {8, 6, 224, 24}},
            {.kind = Button, .use = "?CALLLOOKUP", .text = "...", .at = {52, 35, 12, 12}},
            {.kind = String, .use = "?APB:DESCRIPTION", .at = {68, 36, 120, 10}, .picture = "@s25"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {186, 60, 46, 14}, .flags = DefaultButton},
            {.kind = Entry, .use = "?APBATCHID", .at = {8, 36, 40, 10}, .picture = "@N_6b"},
        }};
}();

const rt::WindowDecl kVoidingOptions = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    const std::string group = "?GROUP1";
    return rt::WindowDecl{
        .title = "Voiding Options",
        .procedure = "GetBatchNumber2",
        .icon = "Ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 260, 110},
        .controls = {
            {.kind = Prompt, .use = "?GLTRANSDESC:Prompt", .text = "Reason for Void", .at = {8, 8, 60, 10}},
            {.kind = Entry, .use = "?GLTRANSDESC", .at = {72, 8, 150, 10}, .picture = "@s30"},
            {.kind = Group, .use = group, .at = {4, 40, 252, 24}},
            {.kind = Entry, .use = "?APBATCHID", .at = {8, 48, 40, 10}, .picture = "@n_6b", .parent = group},
            {.kind = Button, .use = "?CALLLOOKUP", .text = "...", .at = {52, 47, 12, 12}, .parent = group},
            {.kind = String, .use = "?APB:DESCRIPTION", .at = {68, 48, 120, 10}, .picture = "@s25", .parent = group},
            {.kind = Button, .use = "?Proceed", .text = "Proceed", .at = {150, 90, 50, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {204, 90, 50, 14}},
            {.kind = Check, .use = "?PLACECOPYINBATCH",
             .text = "Place an unposted copy of the invoice(s) in a current A/P Invoice Batch", .at = {8, 26, 248, 10}},
        }};
}();

// The body of both dialogs; `options` is the voiding options' variant.
class BatchDialog : public ModuleWindow {
public:
    explicit BatchDialog(bool options)
        : ModuleWindow(options ? kVoidingOptions : kSupplyBatch,
                       {.enterAsTab = true,
                        .enterTabExcluded = {options ? "?Proceed" : "?OK"},
                        .autoEntry = options ? std::vector<std::string>{"?GLTRANSDESC"} : std::vector<std::string>{}}),
          options_(options) {
        files.Add(Access.APBATCH);
    }

protected:
    Level SetUp() override {
        window.bind("?APBATCHID", batch_);
        window.bind("?APB:DESCRIPTION", APB.Description);
        if (options_) {
            window.bind("?GLTRANSDESC", GLTRANSDESC);
            window.bind("?PLACECOPYINBATCH", placeCopy_);
            placeCopy_ = placeCopy ? 1 : 0;
        }
        // The first batch of the file, by record id.
        APB.CLEAR();
        batch_ = APB.SET() == 0 && APB.NEXT() == 0 ? APB.BatchID : 0;
        if (batch_ == 0) APB.CLEAR();
        return Level::Benign;
    }

    void WindowOpened() override {
        if (options_) enableGroup();
    }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?CALLLOOKUP",
                 .entry = "?APBATCHID",
                 .procedure = [this] { options_ ? LookupAPBatch() : SELECTAPBATCH(); },
                 .seed = [this] { APB.BatchID = batch_; },
                 .takeBack = [this] { batch_ = APB.BatchID; }}};
    }

    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> table{{"?APBATCHID", [this] { return takeBatch(); }},
                                      {"?CALLLOOKUP", [this] { callLookup(); }}};
        if (options_) {
            table.push_back({"?PLACECOPYINBATCH", [this] { enableGroup(); }});
            table.push_back({"?Proceed", [this] { return proceed(); }});
            table.push_back({"?Cancel", [this] { SetResponse(cl::RequestCancelled); }});
        } else {
            table.push_back({"?OK", [this] { return ok(); }});
        }
        return table;
    }

    void Closing() override {
        batchChosen = batch_;
        if (options_) placeCopy = placeCopy_ != 0;
    }

private:
    void enableGroup() {
        window.control("?GROUP1").disabled = placeCopy_ == 0;
        window.display();
    }

    bool fetch() {
        APB.BatchID = batch_;
        return Access.APBATCH.TryFetch(APB.key("KeyBatchID")) == 0;
    }

    // A batch that does not exist opens the lookup; a cancelled lookup
    // keeps the entry.
    Level takeBatch() {
        if (window.inAcceptAll() || batch_ == 0) return Level::Benign;
        if (!fetch() && !lookUp("?CALLLOOKUP")) {
            window.select(control("?APBATCHID"));
            return Level::Notify;
        }
        window.display();
        return Level::Benign;
    }

    void callLookup() {
        Update();
        lookUp("?CALLLOOKUP");
        window.display();
    }

    // Copies go only into a batch that exists.
    bool batchStands() {
        Update();
        if (BatchExists(batch_)) return true;
        rt::MESSAGE("There is no invoice batch " + std::to_string(batch_) + ".|Please choose an existing batch.",
                    "Invalid Batch", rt::Icon::Exclamation);
        window.select(control("?APBATCHID"));
        return false;
    }

    Level ok() {
        if (!batchStands()) return Level::Notify;
        SetResponse(cl::RequestCompleted);
        return Level::Benign;
    }

    Level proceed() {
        Update();
        if (placeCopy_ != 0 && !batchStands()) return Level::Notify;
        proceeded = true;
        SetResponse(cl::RequestCompleted);
        return Level::Benign;
    }

    bool options_;
    uint16_t batch_ = 0;
    uint8_t placeCopy_ = 0;
};

}  // namespace

uint16_t VoidBatchID() { return batchChosen; }
bool VoidProceed() { return proceeded; }
void ClearVoidProceed() { proceeded = false; }
bool PlaceCopyInBatch() { return placeCopy; }
void SetPlaceCopyInBatch(bool on) { placeCopy = on; }

bool BatchExists(uint16_t batch) {
    if (batch == 0) return false;
    rt::File<APBATCHRecord> batches(APBATCHDeclaration(), "APBATCHVOIDS", "APBV");
    if (batches.OPEN() != 0) return false;
    batches.BatchID = batch;
    const bool found = batches.GET(batches.key("KeyBatchID")) == 0;
    batches.CLOSE();
    return found;
}

}  // namespace vlmap

void GetBatchNumber() { vlmap::BatchDialog(false).Run(); }
void GetBatchNumber2() { vlmap::BatchDialog(true).Run(); }
