// UpdateAPInvImportItem and UpdateAPDetailImportItem: "Changing an Import
// Item", one field of the header or detail list of a source chosen by name,
// with its length for a fixed-position source.

#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/import_fields.h"
#include "vlmap/frame/module_window.h"

namespace vlmap::batchio {

namespace {

using cl::Level;

rt::WindowDecl pickerWindow(const char* procedure) {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Changing an Import Item",
        .procedure = procedure,
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 200, 70},
        .controls = {
            {.kind = Prompt, .use = "?Contents:Prompt", .text = "Contents of Field", .at = {8, 8, 60, 10}},
            {.kind = DropList, .use = "?Contents", .at = {72, 7, 120, 11}},
            {.kind = Prompt, .use = "?Length:Prompt", .text = "Field Length", .at = {8, 24, 60, 10}},
            {.kind = Entry, .use = "?Length", .at = {72, 23, 30, 11}, .picture = "@n3b"},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {88, 50, 50, 14}},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {142, 50, 50, 14}},
        }};
}

const rt::WindowDecl kHeaderPicker = pickerWindow("UpdateAPInvImportItem");
const rt::WindowDecl kDetailPicker = pickerWindow("UpdateAPDetailImportItem");

class PickerWindow : public ModuleWindow {
public:
    explicit PickerWindow(bool detail) : ModuleWindow(detail ? kDetailPicker : kHeaderPicker, {.toolbar = false}), detail_(detail) {}

protected:
    Level SetUp() override {
        std::vector<FieldItem>& queue = detail_ ? DetailFieldQueue : HeaderFieldQueue;
        if (ItemRequest == "C" && ItemIndex < queue.size()) {
            field_ = queue[ItemIndex].FQFIELD.str();
            length_ = queue[ItemIndex].FQLENGTH;
        }
        window.bind("?Contents", field_);
        window.bind("?Length", length_);
        OkControl = 0;
        CancelControl = control("?Cancel");
        return Level::Benign;
    }

    void WindowOpened() override {
        const bool generic = GENERIC() != 0;
        rt::ListBox& items = window.control("?Contents").list();
        for (const std::string& name : detail_ ? detailChoices(JCL.Skip, generic) : headerChoices(JCL.Skip, generic))
            items.rows.push_back({{name}});
        const bool fixed = JCL.PrintOrder == "F";
        window.control("?Length").hidden = !fixed;
        window.control("?Length:Prompt").hidden = !fixed;
        window.display();
    }

    std::vector<OnAccepted> Accepted() override { return {{"?OK", [this] { return ok(); }}}; }

private:
    Level ok() {
        window.update();
        if (length_ > 99) {
            rt::MESSAGE("The length of a field can be at most 99.", "Field Length", rt::Icon::Exclamation);
            window.select(control("?Length"));
            return Level::Notify;
        }
        std::vector<FieldItem>& queue = detail_ ? DetailFieldQueue : HeaderFieldQueue;
        FieldItem item;
        item.FQFIELD = field_;
        item.FQLENGTH = uint8_t(length_);
        if (ItemRequest == "C" && ItemIndex < queue.size()) {
            item.FQNUMBER = queue[ItemIndex].FQNUMBER;
            queue[ItemIndex] = item;
        } else {
            item.FQNUMBER = detail_ ? NextDetailItemNumber : NextHeaderItemNumber;
            queue.push_back(item);
        }
        SetResponse(cl::RequestCompleted);
        return Level::Benign;
    }

    bool detail_;
    std::string field_ = "Unused";
    uint16_t length_ = 0;
};

}  // namespace

}  // namespace vlmap::batchio

void UpdateAPInvImportItem() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::PickerWindow(false).Run()); }
void UpdateAPDetailImportItem() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::PickerWindow(true).Run()); }
