#include "vlmap/vendors/limit_list_form.h"

#include <string>
#include <utility>
#include <vector>

#include "classlib/file_manager.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/update_form.h"

namespace vlmap {

namespace {

using cl::Level;

rt::WindowDecl listRowWindow(const ListKind& kind) {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    rt::WindowDecl decl{.title = kind.noun,
                        .procedure = kind.names ? "UPDATELIMLIST" : "BROWSELIMLISTUD",
                        .icon = "ap.ico",
                        .font = {.name = "Segoe UI", .size = 9}};
    if (kind.names) {
        decl.at = {0, 0, 260, 48};
        decl.controls = {
            {.kind = Prompt, .use = "?Value:Prompt", .text = kind.valueHeader, .at = {8, 10, 44, 10}},
            {.kind = Entry, .use = "?Value", .at = {56, 10, 54, 10}, .picture = kind.picture},
            {.kind = Button, .use = "?Value:Lookup", .text = "...", .at = {112, 9, 12, 12},
             .tip = "Select " + OneRow(kind)},
            {.kind = String, .use = "?Name", .at = {128, 10, 126, 10}, .picture = "@s50"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {162, 28, 44, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {210, 28, 44, 14}},
        };
    } else {
        decl.at = {0, 0, 220, 62};
        decl.controls = {
            {.kind = Prompt, .use = "?Field:Prompt", .text = "Field Number", .at = {8, 10, 60, 10}},
            {.kind = Entry, .use = "?Field", .at = {72, 10, 24, 10}, .picture = kind.picture},
            {.kind = Prompt, .use = "?Field:Range", .text = "(1 to 15)", .at = {100, 10, 40, 10}},
            {.kind = Prompt, .use = "?Value:Prompt", .text = kind.nameHeader, .at = {8, 24, 60, 10}},
            {.kind = Entry, .use = "?Value", .at = {72, 24, 140, 10}, .picture = "@s30"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {120, 42, 44, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {168, 42, 44, 14}},
        };
    }
    return decl;
}

// Another row of the same list holds what the buffer holds (read aside, so
// that the form's row stays where the form read it).
bool heldAlready() {
    rt::File<LIMLISTRecord> rows(LIMLISTDeclaration(), "LIMLISTHELD", "LLH");
    if (rows.OPEN() != 0) return false;
    rows.CLEAR();
    rows.LimitFile = LL.LimitFile;
    rows.LimitID = LL.LimitID;
    rows.LimitType = LL.LimitType;
    const std::string text = rt::UPPER(rt::CLIP(LL.StringValue.str()));
    bool held = false;
    rows.SET(rows.key("KEYLIMIT"), rows.key("KEYLIMIT"));
    while (!held && RowRead(rows.NEXT()) && rows.LimitFile == LL.LimitFile && rows.LimitID == LL.LimitID &&
           rows.LimitType == LL.LimitType)
        held = rows.RecordID != LL.RecordID && rows.NumericValue == LL.NumericValue &&
               rt::UPPER(rt::CLIP(rows.StringValue.str())) == text;
    rows.CLOSE();
    return held;
}

class ListRowForm : public ModuleWindow {
public:
    ListRowForm(const ListKind& kind, ListOwner owner)
        : ModuleWindow(listRowWindow(kind), {.enterAsTab = true, .enterTabExcluded = {"?OK"}}),
          kind_(kind),
          owner_(std::move(owner)) {
        files.Add(Access.LIMLIST);
        if (kind.names) files.Add(kind.names->file());
    }

    // A new row belongs to the format's list.
    void PrimeFields() override {
        LL.LimitFile = owner_.file;
        LL.LimitID = owner_.id;
        LL.LimitType = kind_.type;
        WindowManager::PrimeFields();
    }

protected:
    Level SetUp() override {
        if (kind_.names) {
            if (kind_.numeric)
                window.bind("?Value", LL.NumericValue);
            else
                window.bind("?Value", LL.StringValue);
            window.bind("?Name", name_);
        } else {
            window.bind("?Field", LL.NumericValue);
            window.bind("?Value", LL.StringValue);
        }
        DeleteAction = cl::DeleteMode::Ask;  // a delete asks and deletes, without the form
        const std::string row = OneRow(kind_);
        if (PrimeForm(*this, window, {.file = &Access.LIMLIST,
                       .titles = {.insert = kind_.names ? "Adding " + row + " to the List" : "Adding " + row,
                                  .change = kind_.names ? "Changing " + row + " in the List"
                                                        : "Changing " + row}}) != Level::Benign)
            return Level::Notify;
        showName();
        return Level::Benign;
    }

    std::vector<Lookup> Lookups() override {
        if (!kind_.names) return {};
        return {{.button = "?Value:Lookup", .entry = "?Value"}};
    }

    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> handlers{{"?OK", [this] { return checkRow(); }}};
        if (kind_.names) {
            handlers.push_back({"?Value", [this] { return settleValue(); }});
            handlers.push_back({"?Value:Lookup", [this] { lookUp(); }, Needs::Change});
        }
        return handlers;
    }

private:
    // A value typed that is not on file opens the lookup.
    Level settleValue() {
        const Level level = SettleEntry("?Value", [this] { return blank() || kind_.names->onFile(); },
                                        [this] { return kind_.names->choose(); });
        showName();
        return level;
    }

    void lookUp() {
        Update();
        kind_.names->choose();
        showName();
        window.select(control("?Value"));
    }

    bool blank() const { return kind_.numeric ? LL.NumericValue == 0 : LL.StringValue.empty(); }

    std::string valueText() const {
        return kind_.numeric ? std::to_string(LL.NumericValue) : rt::CLIP(LL.StringValue.str());
    }

    void showName() {
        if (!kind_.names) return;
        name_ = !blank() && kind_.names->onFile() ? kind_.names->name() : std::string();
        window.display();
    }

    // The row may be written: a value on file, or a field 1 to 15, that the
    // list does not hold yet.
    Level checkRow() {
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord) return Level::Benign;
        Update();
        const std::string noun = kind_.noun;
        std::string fault;
        const char* entry = "?Value";
        if (!kind_.names && (LL.NumericValue < 1 || LL.NumericValue > 15)) {
            fault = "The field number must be from 1 to 15.";
            entry = "?Field";
        } else if (kind_.names && blank()) {
            fault = "Enter " + rt::LOWER(OneRow(kind_)) + ", or choose one with the lookup button.";
        } else if (kind_.names && !kind_.names->onFile()) {
            fault = noun + " " + valueText() + " is not on file.";
        } else if (heldAlready()) {
            fault = kind_.names ? noun + " " + valueText() + " is in the list already."
                                : "The list holds this condition already.";
        }
        if (fault.empty()) return Level::Benign;
        rt::MESSAGE(fault, window.title, rt::Icon::Exclamation);
        window.select(control(entry));
        return Level::Notify;
    }

    const ListKind& kind_;
    const ListOwner owner_;
    rt::Text<50> name_;
};

}  // namespace

void EditListRow(const ListKind& kind, const ListOwner& owner) {
    GLOBALRESPONSE = static_cast<std::uint8_t>(ListRowForm(kind, owner).Run());
}

}  // namespace vlmap
