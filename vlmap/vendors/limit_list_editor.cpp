// UPDATELIMLIST and BROWSELIMLISTUD: a saved format's lists and conditions,
// each in a browse of its rows whose Insert, Change and Delete open the row's
// form (limit_list_form.h).

#include "vlmap/vendors/limit_list_editor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/vendors/limit_list_form.h"

namespace vlmap {

namespace {

using cl::Level;

rt::WindowDecl editorWindow(const ListKind& kind) {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    const bool condition = kind.names == nullptr;
    const std::string noun = rt::LOWER(kind.noun);
    return rt::WindowDecl{
        .title = kind.title,
        .procedure = condition ? "BROWSELIMLISTUD" : "UPDATELIMLIST",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 240, 168},
        .alerts = {rt::keys::Insert},
        .controls = {
            {.kind = List, .use = "?List", .at = {4, 4, 232, 138},
             .columns = {{.header = kind.valueHeader, .width = condition ? 30 : 56,
                          .align = kind.numeric ? Align::Right : Align::Left, .picture = kind.picture},
                         {.header = kind.nameHeader, .width = 160, .picture = condition ? "@s30" : "@s50",
                          .flags = Resizable}}},
            {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {4, 148, 40, 14}, .tip = "Add " + rt::LOWER(OneRow(kind))},
            {.kind = Button, .use = "?Change", .text = "&Change", .at = {48, 148, 40, 14},
             .tip = "Change the highlighted " + noun},
            {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {92, 148, 40, 14},
             .tip = "Delete the highlighted " + noun},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {192, 148, 44, 14}},
        }};
}

class ListEditor : public ModuleBrowseWindow {
public:
    ListEditor(const ListKind& kind, ListOwner owner)
        : ModuleBrowseWindow(editorWindow(kind), {}, browse_,
                             {.list = "?List",
                              .file = &Relate.LIMLIST,
                              .columnFields = {kind.numeric ? "LL:NumericValue" : "LL:StringValue",
                                               kind.names ? "" : "LL:StringValue"},
                              .form = {[this] { EditListRow(kind_, owner_); }}}),
          kind_(kind),
          owner_(std::move(owner)) {
        file_ = owner_.file;
        id_ = owner_.id;
        type_ = kind.type;
        files.Add(Access.LIMLIST);
        if (kind.names) files.Add(kind.names->file());
    }

protected:
    Level SetUp() override {
        browse_.SetUpdateControls(control("?Insert"), control("?Change"), control("?Delete"));
        browse_.AddSortOrder(LL.key(kind_.numeric ? "KEYNUMERIC" : "KEYSTRING"));
        browse_.AddRange(LL.LimitFile, file_);
        browse_.AddRange(LL.LimitID, id_);
        browse_.AddRange(LL.LimitType, type_);
        if (kind_.numeric)
            browse_.AddField(LL.NumericValue, 1);
        else
            browse_.AddField(LL.StringValue, 1);
        if (kind_.names)
            kind_.names->join(browse_);
        else
            browse_.AddField(LL.StringValue, 2);
        browse_.AddField(LL.RecordID, 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        toolbar.AddTarget({.list = list(), .insert = control("?Insert"), .change = control("?Change"),
                           .remove = control("?Delete")});
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Insert", Needs::Change},
                {"?Change", Needs::Change},
                {"?Delete", Needs::Change},
                {"?Close", [this] { closeBrowse(); }}};
    }

    void TakeAlertKey(int key) override {
        if (key == rt::keys::Insert && MayChange()) window.post(rt::ev::Accepted, control("?Insert"));
    }

private:
    const ListKind& kind_;
    const ListOwner owner_;
    rt::Text<10> file_;
    std::uint32_t id_ = 0;
    rt::Text<20> type_;
    HeaderSortedBrowse browse_;
};

// The editor of the rows `type` of the format `file` numbered `id`, when
// there is one.
void edit(const std::string& file, std::uint32_t id, const std::string& type, bool condition) {
    const ListKind* kind = FindListKind(type, condition);
    if (!kind || id == 0 || (file != "APLimits" && file != "GLLimits")) return;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = static_cast<std::uint8_t>(ListEditor(*kind, {file, id}).Run());
}

}  // namespace

void EditFormatList(const FormatFile& formats, const char* list) {
    JOBFIELD = formats.label;
    REPORTFILTER = list;
    UPDATELIMLIST();
}

void EditFormatConditions(const FormatFile& formats, const char* kind) {
    JOBFIELD = formats.label;
    DECIMALVARIABLE = rt::Decimal(*formats.limitId);
    REPORTFILTER = kind;
    BROWSELIMLISTUD();
}

}  // namespace vlmap

void UPDATELIMLIST() {
    const std::string file = rt::CLIP(JOBFIELD.str());
    const std::uint32_t id = file == "APLimits" ? APL.LimitID : file == "GLLimits" ? GLL.LimitID : 0;
    vlmap::edit(file, id, REPORTFILTER.str(), false);
}

void BROWSELIMLISTUD() {
    const rt::Decimal number = DECIMALVARIABLE.value();
    const bool inRange = number.sign() > 0 && number < rt::Decimal(4294967296LL);
    vlmap::edit(rt::CLIP(JOBFIELD.str()), inRange ? std::uint32_t(number.toInt()) : 0, REPORTFILTER.str(), true);
}
