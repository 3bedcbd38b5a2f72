#include "vlmap/invoices/update_ap_detail_window.h"

#include "runtime/window/keys.h"

namespace vlmap {
namespace {

rt::WindowDecl detailWindow(const char* types) {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    auto prompt = [](const char* use, const char* text, int x, int y) {
        return rt::ControlDecl{.kind = Prompt, .use = use, .text = text, .at = {x, y, 56, 10}};
    };
    auto entry = [](const char* use, const char* picture, int x, int y, int w) {
        return rt::ControlDecl{.kind = Entry, .use = use, .at = {x, y, w, 11}, .picture = picture};
    };
    auto lookup = [](const char* use, int x, int y) {
        return rt::ControlDecl{.kind = Button, .use = use, .text = "...", .at = {x, y, 12, 12}};
    };
    return rt::WindowDecl{
        .title = "Invoice Line Item Detail",
        .procedure = "UpdateAPDetail",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 360, 250},
        .alerts = {rt::keys::F10},
        .controls = {
            prompt("?TypePrompt", "Detail Type", 8, 8),
            {.kind = DropList, .use = "?APDB:DetailType", .at = {68, 7, 80, 11}, .picture = "@s11", .from = types},
            prompt("?AccountPrompt", "G/L Account", 8, 22),
            entry("?APDB:ControlAccount", "@s12", 68, 21, 60),
            prompt("?EquipmentPrompt", "Equipment ID", 8, 22),
            entry("?APDB:EquipmentID", "@s10", 68, 21, 60),
            prompt("?JobPrompt", "Job", 8, 22),
            entry("?APDB:JobID", "@s10", 68, 21, 60),
            {.kind = String, .use = "?Distribution1", .at = {146, 22, 206, 10}, .picture = "@s30"},
            prompt("?CostCodePrompt", "Cost Code", 8, 36),
            entry("?APDB:CostCode", "@s14", 68, 35, 60),
            prompt("?CategoryPrompt", "Cost Category", 8, 36),
            entry("?APDB:CostCategory", "@s10", 68, 35, 60),
            prompt("?ItemPrompt", "Item ID", 8, 22),
            {.kind = Entry, .use = "?APDB:ItemID", .at = {68, 21, 70, 11}, .picture = "@s15", .tip = "Item ID Number"},
            prompt("?LocationPrompt", "Location", 8, 36),
            entry("?APDB:LocationID", "@s10", 68, 35, 60),
            prompt("?AreaPrompt", "Area", 8, 50),
            entry("?APDB:BinID", "@s10", 68, 49, 60),
            prompt("?MeterPrompt", "Meter Reading", 8, 50),
            entry("?APDB:Meter", "@n10b", 68, 49, 60),
            {.kind = String, .use = "?Distribution2", .at = {146, 36, 206, 10}, .picture = "@s30"},
            {.kind = String, .use = "?Distribution3", .at = {146, 50, 206, 10}, .picture = "@s40"},
            prompt("?QuantityPrompt", "Quantity", 8, 70),
            entry("?APDB:Quantity", "@n-14.2b", 68, 69, 60),
            {.kind = List, .use = "?SerialList", .at = {146, 69, 206, 40}, .picture = "@s40",
             .columns = {{.header = "Serial Number", .width = 200, .picture = "@s40"}}},
            prompt("?SerialPrompt", "Serial Number", 8, 84),
            entry("?SerialNumber", "@s40", 68, 83, 160),
            prompt("?UnitNamePrompt", "Unit Name", 8, 98),
            entry("?APDB:UnitName", "@s8", 68, 97, 40),
            {.kind = DropList, .use = "?LocalUnitName", .at = {68, 97, 60, 11}, .picture = "@s8",
             .columns = {{.header = "Unit", .width = 40, .picture = "@s8"},
                         {.header = "Description", .width = 100, .picture = "@s30"}}},
            prompt("?UnitCostPrompt", "Unit Cost", 8, 112),
            entry("?APDB:UnitCost", "@n-21.5", 68, 111, 80),
            prompt("?AmountPrompt", "Amount", 8, 126),
            entry("?APDB:Amount", "@n-15.2b", 68, 125, 80),
            {.kind = Check, .use = "?APDB:Taxable", .text = "Taxable", .at = {156, 126, 50, 10}},
            {.kind = Check, .use = "?LOC:GST", .text = "Subject to GST", .at = {156, 126, 70, 10}, .flags = Hidden},
            {.kind = Check, .use = "?LOC:PST", .text = "Subject to PST", .at = {230, 126, 70, 10}, .flags = Hidden},
            prompt("?DescriptionPrompt", "Description", 8, 140),
            entry("?APDB:Description", "@s100", 68, 139, 284),
            prompt("?TaxAmountPrompt", "Tax Amount", 8, 160),
            {.kind = String, .use = "?APDB:TaxAmount", .at = {68, 160, 80, 10}, .picture = "@n-15.2"},
            prompt("?TotalAmountPrompt", "Total Amount", 8, 174),
            {.kind = String, .use = "?APDB:TotalAmount", .at = {68, 174, 80, 10}, .picture = "@n-15.2"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {200, 228, 48, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {252, 228, 48, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {304, 228, 48, 14}},
            // The lookup buttons come last, so that Tab moves from field to field.
            lookup("?LookupAccount", 130, 21),
            lookup("?LookupEquipment", 130, 21),
            lookup("?LookupJob", 130, 21),
            lookup("?LookupCostCode", 130, 35),
            lookup("?LookupCategory", 130, 35),
            lookup("?LookupItem", 140, 21),
            lookup("?LookupLocation", 130, 35),
            lookup("?LookupArea", 130, 49),
        }};
}

}  // namespace

const rt::WindowDecl& UpdateAPDetailWindow(bool generic) {
    static const rt::WindowDecl jobCost = detailWindow("Job|G/L Account|Equipment|Inventory");
    static const rt::WindowDecl noJobCost = detailWindow("G/L Account|Inventory|Equipment");
    return generic ? noJobCost : jobCost;
}

}  // namespace vlmap
