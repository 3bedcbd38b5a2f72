// The layout designer: the "Form Layout" window over the loaded layout.

#include <algorithm>

#include "kits/formmaker/designer_forms.h"
#include "kits/formmaker/runtime_report.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace kits::formmaker {

namespace {

using enum rt::ControlKind;

// Declares the designer's window and runs it over the layout the report object holds. Paper and
// margins are bound straight to that layout and the name, filter and order to the report's own
// members, while orientation, copies and printer pass through local variables; takeHeader brings
// the unbound values into the layout before a save or a preview. Band and object edits are made on
// copies in their own windows and then stored in the layout at once. The two lists are only views:
// after a change showBands or showObjects rebuilds their rows, and their selections, counted from
// 1, index the layout's vectors.
const rt::WindowDecl kLayoutWindow{
    .title = "Form Layout",
    .procedure = "EditPage",
    .at = {0, 0, 420, 300},
    .controls = {
        {.kind = Prompt, .text = "Type:", .at = {6, 8, 50, 10}},
        {.kind = String, .use = "?ReportType", .at = {60, 8, 150, 10}},
        {.kind = Prompt, .text = "&Name:", .at = {6, 22, 50, 10}},
        {.kind = Entry, .use = "?ReportName", .at = {60, 20, 150, 12}, .picture = "@s64"},
        {.kind = Prompt, .text = "&Paper:", .at = {220, 22, 40, 10}},
        {.kind = Entry, .use = "?PaperWidth", .at = {264, 20, 36, 12}, .picture = "@n6"},
        {.kind = Entry, .use = "?PaperHeight", .at = {304, 20, 36, 12}, .picture = "@n6"},
        {.kind = DropList, .use = "?Orientation", .at = {344, 20, 70, 12}, .from = "Portrait|Landscape"},
        {.kind = Prompt, .text = "&Margins:", .at = {6, 38, 50, 10}},
        {.kind = Entry, .use = "?MarginLeft", .at = {60, 36, 36, 12}, .picture = "@n6"},
        {.kind = Entry, .use = "?MarginTop", .at = {100, 36, 36, 12}, .picture = "@n6"},
        {.kind = Entry, .use = "?MarginRight", .at = {140, 36, 36, 12}, .picture = "@n6"},
        {.kind = Entry, .use = "?MarginBottom", .at = {180, 36, 36, 12}, .picture = "@n6"},
        {.kind = Prompt, .text = "&Copies:", .at = {220, 38, 40, 10}},
        {.kind = Spin, .use = "?Copies", .at = {264, 36, 36, 12}, .picture = "@n3", .range = {1, 999}},
        {.kind = Prompt, .text = "&Filter:", .at = {6, 54, 50, 10}},
        {.kind = Entry, .use = "?Filter", .at = {60, 52, 354, 12}},
        {.kind = Prompt, .text = "&Order:", .at = {6, 70, 50, 10}},
        {.kind = Entry, .use = "?Order", .at = {60, 68, 200, 12}},
        {.kind = Prompt, .text = "P&rinter:", .at = {264, 70, 36, 10}},
        {.kind = Entry, .use = "?Printer", .at = {304, 68, 110, 12}, .picture = "@s80"},
        {.kind = List, .use = "?Bands", .at = {6, 88, 150, 160},
         .columns = {{.header = "Band", .width = 60}, {.header = "Height", .width = 30}, {.header = "Break on", .width = 60}}},
        {.kind = Button, .use = "?InsertBand", .text = "Insert Band", .at = {6, 252, 48, 14}},
        {.kind = Button, .use = "?ChangeBand", .text = "Change Band", .at = {57, 252, 48, 14}},
        {.kind = Button, .use = "?DeleteBand", .text = "Delete Band", .at = {108, 252, 48, 14}},
        {.kind = List, .use = "?Objects", .at = {162, 88, 252, 160},
         .columns = {{.header = "Object", .width = 36}, {.header = "Place", .width = 80}, {.header = "Text", .width = 130}}},
        {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {162, 252, 44, 14}},
        {.kind = Button, .use = "?Change", .text = "C&hange", .at = {210, 252, 44, 14}},
        {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {258, 252, 44, 14}},
        {.kind = Button, .use = "?Preview", .text = "Pre&view", .at = {6, 280, 50, 14}},
        {.kind = Button, .use = "?Load", .text = "&Load...", .at = {214, 280, 44, 14}},
        {.kind = Button, .use = "?Save", .text = "&Save", .at = {262, 280, 44, 14}},
        {.kind = Button, .use = "?SaveAs", .text = "Save &As...", .at = {310, 280, 50, 14}},
        {.kind = Button, .use = "?Close", .text = "Close", .at = {364, 280, 50, 14}},
    }};

// The enum's value is the index, so kBandNames must keep the order of BandKind: GroupHeader is 4
// and gives "Group header".
std::string bandRowText(const FormBand& b) { return kBandNames[static_cast<int>(b.kind)]; }

// Position first, then size: a box at 100, 250 that is 1500 wide and 200 high reads "100,250
// 1500x200".
std::string placeText(const FormObject& o) {
    return std::to_string(o.box.x) + "," + std::to_string(o.box.y) + " " + std::to_string(o.box.width) + "x" +
           std::to_string(o.box.height);
}

}  // namespace

// Leaves the outcome in Response: 1 when at least one save went through, otherwise 2. Band and
// object edits stay in the layout when the window closes without a save, since nothing here takes
// them back.
void CRuntimeReport::EditPage() {
    Response = 2;
    if (!layout_) newLayout();
    // The bindings and the lambdas below all go through this reference, so layout_ must go on
    // holding the same object while the window runs.
    FormLayout& f = *layout_;
    rt::Window window(kLayoutWindow);
    window.title = Translate("Form Layout", "Макет формы", "DesignerCaption", "Designer");
    rt::Text<80> printer(f.printer);
    std::string orientation = f.landscape ? "Landscape" : "Portrait";
    // A count of 0 is shown as 1, the lowest value the spin control allows.
    int copies = std::max<int>(1, Copies);
    window.control("?ReportType").text = ReportType.str();
    window.bind("?ReportName", ReportName);
    window.bind("?PaperWidth", f.paper.width);
    window.bind("?PaperHeight", f.paper.height);
    window.bind("?Orientation", orientation);
    window.bind("?MarginLeft", f.marginLeft);
    window.bind("?MarginTop", f.marginTop);
    window.bind("?MarginRight", f.marginRight);
    window.bind("?MarginBottom", f.marginBottom);
    window.bind("?Copies", copies);
    window.bind("?Filter", Filter);
    window.bind("?Order", Order);
    window.bind("?Printer", printer);
    rt::ListBox& bands = window.control("?Bands").list();
    rt::ListBox& objects = window.control("?Objects").list();
    // The selected band, or null when none is selected. It is looked up anew at each use, because
    // an insert or erase in f.bands can move the bands and leave a kept pointer dangling.
    auto band = [&]() -> FormBand* {
        return bands.selected > 0 && bands.selected <= static_cast<int>(f.bands.size()) ? &f.bands[bands.selected - 1]
                                                                                        : nullptr;
    };
    auto showObjects = [&] {
        objects.rows.clear();
        if (FormBand* b = band())
            for (const FormObject& o : b->objects)
                objects.rows.push_back({{kObjectNames[static_cast<int>(o.kind)]}, {placeText(o)}, {o.text}});
        // Keeps the selection on a row that exists: with 3 rows and the third deleted, 3 becomes
        // 2; 0 becomes 1 when there are rows; an empty list ends at 0.
        objects.selected = std::min<int>(std::max(objects.selected, objects.rows.empty() ? 0 : 1), objects.rowCount());
    };
    // Ends with showObjects because the selected band may now be another one, whose objects the
    // second list has to show.
    auto showBands = [&] {
        bands.rows.clear();
        for (const FormBand& b : f.bands)
            bands.rows.push_back({{bandRowText(b)}, {std::to_string(b.height)}, {b.breakOn}});
        bands.selected = std::min<int>(std::max(bands.selected, bands.rows.empty() ? 0 : 1), bands.rowCount());
        showObjects();
    };
    // The header as the window shows it, into the layout and the members.
    auto takeHeader = [&] {
        // Must come first: the lines below read the variables bound to the controls.
        window.update();
        f.landscape = orientation == "Landscape";
        f.printer = printer.str();
        // The clamp keeps to the 1 to 999 that COPIES accepts when a layout is read, so the saved
        // count can be loaded again.
        Copies = static_cast<unsigned short>(std::clamp(copies, 1, 999));
        f.copies = Copies;
        f.reportName = ReportName.str();
        f.filter = Filter.str();
        f.order = Order.str();
    };
    const auto imageFile = [this](std::string_view current) { return ImageFileDialog(current); };
    const std::string folder = FormFolders.empty() ? std::string() : FormFolders.front();
    // False when the dialog is cancelled or SaveAs reports failure, so the callers can treat both
    // as "not saved".
    auto saveAs = [&] {
        rt::FileDialog dialog{.title = Translate("Save Layout As", "Сохранить макет как", "SaveAsCaption", "Designer"),
                              .fileName = FileName.str().empty() ? NewFileName() : FileName.str(),
                              .filter = "Layouts|*.vlmform|All Files|*.*",
                              .folder = folder, .save = true};
        const auto name = rt::FILEDIALOG(dialog);
        return name && SaveAs(*name);
    };
    // Another layout into the window: the header as it was loaded, its bands.
    auto load = [&] {
        rt::FileDialog dialog{.title = Translate("Load Layout", "Загрузить макет", "LoadCaption", "Designer"), .fileName = FileName.str(),
                              .filter = "Layouts|*.vlmform|All Files|*.*", .folder = folder};
        const auto name = rt::FILEDIALOG(dialog);
        // A cancelled dialog or a refused file returns before the window's own variables and lists
        // are touched.
        if (!name || !LoadAs(*name)) return;
        // The type is plain text without a binding, and the next three are local copies, so they
        // have to be refreshed by hand; the directly bound values need no such step.
        window.control("?ReportType").text = ReportType.str();
        printer = f.printer;
        orientation = f.landscape ? "Landscape" : "Portrait";
        copies = std::max<int>(1, Copies);
        // With 0 here showBands selects the first band of the new layout instead of keeping the
        // old one's position.
        bands.selected = 0;
        showBands();
    };
    showBands();
    bool saved = false;
    window.open();
    while (window.accept()) {
        const rt::Event& e = window.event();
        const int c = e.control;
        if (e.code == rt::ev::NewSelection && c == window.number("?Bands")) {
            // Position in the former band's list means nothing in the new band; 0 lets showObjects
            // go to the first object.
            objects.selected = 0;
            showObjects();
            // A new selection is not an Accepted event, so the check below skips the display at
            // the loop's end.
            window.display();
        }
        if (e.code != rt::ev::Accepted) continue;
        if (c == window.number("?InsertBand")) {
            FormBand b;
            if (editBand(b, "Inserting a Band")) {
                // The selection counted from 1 is also the index just after the selected band:
                // with band 2 selected the new one goes in at index 2 and becomes band 3. With
                // nothing selected it becomes band 1.
                f.bands.insert(f.bands.begin() + std::max(0, bands.selected), b);
                bands.selected = std::max(0, bands.selected) + 1;
                showBands();
            }
        } else if ((c == window.number("?ChangeBand") || c == window.number("?Bands")) && band()) {
            // Works on a copy, so a cancelled form leaves the band and its objects as they were.
            // Accepting the list itself counts as the Change button.
            FormBand b = *band();
            if (editBand(b, "Changing a Band")) *band() = b;
            showBands();
        } else if (c == window.number("?DeleteBand") && band()) {
            // The selection is left alone here; showBands pulls it back when the last band was the
            // one removed.
            f.bands.erase(f.bands.begin() + (bands.selected - 1));
            showBands();
        } else if (c == window.number("?Insert") && band()) {
            FormObject o;
            // A new object starts as a field, not as the label that FormObject defaults to.
            o.kind = ObjectKind::Field;
            if (editObject(o, "Inserting an Object", DictionaryHook(), imageFile)) {
                // Same placing as for bands: after the selected object, or first when there is
                // none.
                band()->objects.insert(band()->objects.begin() + std::max(0, objects.selected), o);
                objects.selected = std::max(0, objects.selected) + 1;
                showObjects();
            }
        } else if ((c == window.number("?Change") || c == window.number("?Objects")) && band() &&
                   objects.selected > 0) {
            FormObject o = band()->objects[objects.selected - 1];
            if (editObject(o, "Changing an Object", DictionaryHook(), imageFile))
                band()->objects[objects.selected - 1] = o;
            showObjects();
        } else if (c == window.number("?Delete") && band() && objects.selected > 0) {
            band()->objects.erase(band()->objects.begin() + (objects.selected - 1));
            showObjects();
        } else if (c == window.number("?Preview")) {
            takeHeader();
            // The preview flag is forced to 1 for this one run and put back afterwards, so a
            // preview does not change how the report prints later.
            const long flag = PrintPreviewFlag;
            PrintPreviewFlag = 1;
            ProcessData();
            PrintPreviewFlag = flag;
        } else if (c == window.number("?Load")) {
            load();
        } else if (c == window.number("?Save")) {
            takeHeader();
            // The save stands left of "|| saved" on purpose: the other way round, one success
            // would short-circuit each later save. A failed save does not undo an earlier success.
            saved = (FileName.str().empty() ? saveAs() : SaveReport()) || saved;
        } else if (c == window.number("?SaveAs")) {
            takeHeader();
            saved = saveAs() || saved;
        } else if (c == window.number("?Close")) {
            window.post(rt::ev::CloseWindow);
        }
        window.display();
    }
    window.close();
    Response = saved ? 1 : 2;
}

}  // namespace kits::formmaker
