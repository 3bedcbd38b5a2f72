// ReconcilePODetail: the figures of one purchase-order line on this
// invoice, its distribution or inventory place, and its serial numbers.

#include "vlmap/frame/row_reads.h"
#include "vlmap/invoices/reconcile_po_detail.h"

#include <string>

#include "classlib/requests.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/po_files.h"
#include "suite/in/lookups.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/serial_numbers.h"

namespace vlmap {
namespace {

using cl::Level;

// The location and area controls stand in the same place as the distribution texts, from y 34
// down, so only one of the two groups may be visible at a time. The use names are the keys by
// which the class below binds, hides and selects controls, so a name changed here has to change
// there too.
const rt::WindowDecl kReconcileWindow = [] {
    using enum rt::ControlKind;
    auto prompt = [](const char* use, const char* text, int x, int y, int w = 60) {
        return rt::ControlDecl{.kind = Prompt, .use = use, .text = text, .at = {x, y, w, 10}};
    };
    auto shown = [](const char* use, const char* picture, int x, int y, int w) {
        return rt::ControlDecl{.kind = String, .use = use, .at = {x, y, w, 10}, .picture = picture};
    };
    auto entry = [](const char* use, const char* picture, int x, int y, int w) {
        return rt::ControlDecl{.kind = Entry, .use = use, .at = {x, y, w, 10}, .picture = picture};
    };
    return rt::WindowDecl{
        .title = "Reconcile Purchase Order Detail",
        .procedure = "ReconcilePODetail",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 380, 300},
        .alerts = {rt::keys::Insert},
        .controls = {
            prompt("?POD:ItemID:Prompt", "Item ID:", 8, 8),
            shown("?POD:ItemID", "@s15", 72, 8, 80),
            prompt("?POD:Description:Prompt", "Description:", 8, 20),
            shown("?POD:Description", "@s30", 72, 20, 200),
            prompt("?POD:LocationID:Prompt", "Location", 8, 34),
            {.kind = Entry, .use = "?POD:LocationID", .at = {72, 34, 60, 10}, .picture = "@s10",
             .flags = rt::ControlFlag::Upper},
            {.kind = Button, .use = "?LocationLookup", .text = "...", .at = {134, 33, 12, 12}},
            shown("?LocDescription", "@s40", 150, 34, 200),
            prompt("?POD:BinID:Prompt", "Area", 8, 48),
            {.kind = Entry, .use = "?POD:BinID", .at = {72, 48, 60, 10}, .picture = "@s10",
             .flags = rt::ControlFlag::Upper},
            {.kind = Button, .use = "?BinLookup", .text = "...", .at = {134, 47, 12, 12}},
            shown("?BinDescription", "@s40", 150, 48, 200),
            prompt("?Distribution:Prompt", "Distribution:", 8, 34),
            shown("?Distribution1", "@s70", 72, 34, 290),
            shown("?Distribution2", "@s70", 72, 46, 290),
            prompt("?POD:UnitName:Prompt", "Unit Name:", 8, 62),
            shown("?POD:UnitName", "@s8", 72, 62, 50),
            {.kind = Group, .use = "?ReconcileGroup", .text = "Reconciliation Information", .at = {8, 76, 364, 64}},
            prompt("?OriginalOrder", "Original Order", 70, 86),
            prompt("?InvoicedToDate", "Invoiced to Date", 140, 86),
            prompt("?ReceivedByPackingSlip", "Received by Packing Slip", 210, 86, 80),
            prompt("?ThisInvoice", "This Invoice", 300, 86),
            prompt("?Quantity:Prompt", "Quantity:", 14, 98),
            shown("?POD:QtyOrdered", "@n-15.2", 70, 98, 64),
            shown("?TempQtyInvoiced", "@n-15.2", 140, 98, 64),
            shown("?POD:QtyRcvdNotInvoiced", "@n-15.2", 210, 98, 64),
            entry("?POD:QtyThisInvoice", "@N-15.2b", 300, 98, 64),
            prompt("?UnitCost:Prompt", "Unit Cost:", 14, 111),
            shown("?POD:UnitPrice", "@n-16.5", 70, 111, 64),
            entry("?POD:PriceThisInvoice", "@N-13.5b", 300, 111, 64),
            prompt("?Total:Prompt", "Total:", 14, 124),
            shown("?POD:TotalAmount", "@n-13.2", 70, 124, 64),
            entry("?POD:PreTaxThisInvoice", "@n-14.2b", 300, 124, 64),
            shown("?LOC:ConversionText", "@s100", 8, 144, 364),
            {.kind = Check, .use = "?POD:Taxable", .text = "Taxable", .at = {8, 158, 60, 10}},
            {.kind = Button, .use = "?SerialInsert", .text = "&Insert", .at = {8, 172, 44, 14}},
            {.kind = Button, .use = "?SerialChange", .text = "&Change", .at = {56, 172, 44, 14}},
            {.kind = Button, .use = "?SerialDelete", .text = "&Delete", .at = {104, 172, 44, 14}},
            prompt("?LOC:SerialNo:Prompt", "Serial No.", 8, 174, 40),
            entry("?LOC:SerialNo", "@s40", 52, 174, 160),
            {.kind = List, .use = "?SerialList", .at = {8, 190, 200, 80},
             .columns = {{.header = "Serial Number", .width = 160, .picture = "@s40",
                          .flags = rt::ColumnFlag::Colours | rt::ColumnFlag::Resizable}}},
            prompt("?POD:TaxThisInvoice:Prompt", "Tax Amount:", 230, 190),
            shown("?POD:TaxThisInvoice", "@N-14.2", 300, 190, 64),
            prompt("?POD:TotalThisInvoice:Prompt", "Total Amount:", 230, 204),
            shown("?POD:TotalThisInvoice", "@n-14.2", 300, 204, 64),
            {.kind = Button, .use = "?OK", .text = "OK", .at = {214, 280, 50, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {268, 280, 50, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {322, 280, 50, 14}},
        }};
}();

// Hidden by SetUp and shown again by placeInventory, for inventory lines only.
constexpr const char* kInventoryControls[] = {"?POD:LocationID:Prompt", "?POD:LocationID", "?LocationLookup",
                                              "?LocDescription",        "?POD:BinID:Prompt", "?POD:BinID",
                                              "?BinLookup",             "?BinDescription"};
// Visible from the start; placeInventory hides them to make room for the location and area.
constexpr const char* kDistributionControls[] = {"?Distribution:Prompt", "?Distribution1", "?Distribution2"};
// Hidden by SetUp on every opening, before serials_ is told how many units the line has.
constexpr const char* kSerialControls[] = {"?SerialInsert", "?SerialChange", "?SerialDelete",
                                           "?LOC:SerialNo:Prompt", "?LOC:SerialNo", "?SerialList"};

// Unit prices, rates and factors are held as doubles; as decimals, their products are rounded
// once, by the caller.
rt::Decimal price(double p) { return rt::Decimal::fromDouble(p, 15); }

// "Name (Description)" read by exact key; a missing record leaves the
// description blank and says so.
template <class R>
std::string described(rt::File<R>& file, const char* key, const char* what, const std::string& description) {
    // After a failed read the caller's text ends in empty brackets, such as "Account 5010 ()", and
    // the form still opens.
    if (file.GET(file.key(key)) == 0) return description;
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Getting " + what + " for Description");
    return "";
}

// Edits the POD buffer directly, so screen, arithmetic and write share one record, and before_
// holds the copy that a cancel puts back. SetUp places the line, counts what is already invoiced
// and then fills the opening figures, which need that count. Edits run through the handlers in
// Accepted, which keep amount, tax, total and serial count in step. On OK, checkBilling and then
// the serial check have to pass before the base class goes on to the write. The order has to be in
// POM and the invoice in APIB.
class ReconcileWindow : public ModuleWindow {
public:
    ReconcileWindow()
        : ModuleWindow(kReconcileWindow, {.enterAsTab = true,
                                          .enterTabExcluded = {"?OK"},
                                          .toolbar = false,
                                          .helpTopic = "html/AP_Invoices.htm#ap_ti_change__button_defined",
                                          .autoEntry = {"?LOC:SerialNo", "?POD:BinID", "?POD:LocationID"},
                                          .autoSizeLists = {"?SerialList"},
                                          .editMenu = true}) {
        // The files the form may use whatever the line's type; those behind the distribution texts
        // are opened in placeLine when the type calls for them.
        for (cl::FileManager* f : {&Access.PODETAIL, &Access.POREC, &Access.APIBALIAS, &Access.INMASTER,
                                   &Access.INCNVRT, &Access.INLOC, &Access.INBIN, &Access.INSERIAL, &Access.PODETSER})
            files.Add(*f);
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        // Raised before the base class handles the event, so that it already stands while that
        // handling runs.
        if (e.control == control("?OK")) LineFormOkFlag = 1;
        return WindowManager::TakeFieldEvent();
    }

    // The billing questions and the serial numbers, before the line is written.
    Level TakeCompleted() override {
        // Anything but Benign ends here, so a question answered No leaves the line unwritten and
        // the form open.
        if (Level l = checkBilling(); l != Level::Benign) return l;
        // Compared in stock units, as there is one serial number for each stock unit and not for
        // each unit ordered.
        if (serializedItem_ && serials_.CheckOnOK(actualQtyReceived_) != Level::Benign) return Level::Notify;
        return WindowManager::TakeCompleted();
    }

    void AfterSave(bool written) override {
        // Serial work that belongs to a written line must not be finished when the write failed.
        if (written) serials_.LineWritten();
    }

    Level Kill() override {
        // Closed ahead of the base class, because serials_ works on the window it was given in
        // Init.
        serials_.Close();
        return ModuleWindow::Kill();
    }

protected:
    Level SetUp() override {
        if (RefusedInsertOrDelete(OriginalRequest)) return Level::Notify;
        // Taken before anything below can change the record: placeLine may fill in a location and
        // area, and defaultFigures a quantity and amounts.
        before_ = POD;
        bindFields();
        if (PrimeForm(*this, window, {.file = &Access.PODETAIL,
                       .titles = {.change = "Reconciling Purchase Order Detail", .view = "View Record"}}) !=
            Level::Benign)
            return Level::Notify;
        serials_.Init(window, *this);
        for (const char* use : kInventoryControls) window.control(use).hidden = true;
        for (const char* use : kSerialControls) window.control(use).hidden = true;
        // Only a change places the line; a view shows no distribution text and keeps the location
        // fields hidden.
        if (OriginalRequest == cl::ChangeRecord) placeLine();
        invoicedToDate();
        defaultFigures();
        // The quantity may have been filled in just now, after placeLine had already converted it,
        // so the stock count is worked out again. With 3 boxes left and a factor of 4, the serial
        // area is told 12 and not 0.
        if (!POD.QtyThisInvoice.value().isZero() && serializedLine()) {
            serializedItem_ = 1;
            convert();
            serials_.CountChanged(actualQtyReceived_, true);
        }
        return Level::Benign;
    }

    void Ready() override {
        window.display();
        window.select(control("?POD:QtyThisInvoice"));
    }

    void TakeAlertKey(int key) override {
        if (key == rt::keys::Insert) serials_.PressInsert();
    }

    // A choice from either lookup is checked as if typed.
    std::vector<Lookup> Lookups() override {
        // Each lookup starts from what is typed, copies the chosen id back into POD and then runs
        // the same check as the entry field. Without a choice no check follows.
        return {{.button = "?LocationLookup",
                 .entry = "?POD:LocationID",
                 .procedure = BROWSEINLOC,
                 .seed = [] {
                     INL.CLEAR();
                     INL.LocationID = POD.LocationID;
                 },
                 .takeBack = [] { POD.LocationID = INL.LocationID; },
                 .then = [this](bool chosen) { if (chosen) checkLocation(); }},
                {.button = "?BinLookup",
                 .entry = "?POD:BinID",
                 .procedure = BROWSEINBIN,
                 .seed = [] {
                     // The area lookup depends on the location, which is handed over in JOBFIELD
                     // as well as in the INBN buffer.
                     JOBFIELD = POD.LocationID;
                     INBN.CLEAR();
                     INBN.LocationID = POD.LocationID;
                     INBN.BinID = POD.BinID;
                 },
                 .takeBack = [] { POD.BinID = INBN.BinID; },
                 .then = [this](bool chosen) { if (chosen) checkBin(); }}};
    }

    // The location and area handlers return a level, so they can refuse an entry; the handlers of
    // the figures accept whatever was typed and recalculate.
    std::vector<OnAccepted> Accepted() override {
        return {{"?POD:QtyThisInvoice", [this] { quantityChanged(); }},
                {"?POD:PriceThisInvoice", [this] { figures(); }},
                {"?POD:PreTaxThisInvoice", [this] { amountChanged(); }},
                {"?POD:LocationID", [this] { return checkLocation(); }},
                {"?POD:BinID", [this] { return checkBin(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

    // Cancel: the caller's line as it gave it.
    void Closing() override {
        // This also undoes the defaults that SetUp put into the record, not just what the user
        // typed. The cast copies the fields alone and leaves the file object as it is.
        if (Response != cl::RequestCompleted) static_cast<PODETAILRecord&>(POD) = before_;
    }

private:
    void bindFields() {
        // Covers the controls that show POD fields; those bound one by one below show the form's
        // own members.
        BindFields(window, POD);
        window.bind("?LocDescription", locDescription_);
        window.bind("?BinDescription", binDescription_);
        window.bind("?Distribution1", distribution_[0]);
        window.bind("?Distribution2", distribution_[1]);
        window.bind("?TempQtyInvoiced", tempQtyInvoiced_);
        window.bind("?LOC:ConversionText", conversionText_);
        window.bind("?LOC:SerialNo", serials_.serialNo);
    }

    bool inventoryLine() const { return POD.DetailType == "Inventory"; }

    // The item of an inventory line, in the INM buffer; false when it is not on file.
    bool readItem() {
        // A line of another type answers false without a read, even when it names an item. After
        // true, INM holds the item for convert and placeInventory.
        if (!inventoryLine()) return false;
        INM.CLEAR();
        INM.ItemID = POD.ItemID;
        return Access.INMASTER.TryFetch(INM.key("KEYITEMID")) == 0;
    }

    bool serializedLine() { return readItem() && INM.Serialized != 0; }

    // Where the line goes: its distribution text, or for an inventory line
    // its location and area (with the item's defaults) and serial numbers.
    void placeLine() {
        // Each type reads its own master records by exact key. Buffers are cleared before the key
        // is set, so nothing of an earlier record remains beside it.
        const std::string type = POD.DetailType.str();
        // The distribution's files are read aside, only for the line's kind.
        ProcedureFiles aside;
        if (type == "G/L Account") aside.Add(Access.GLMASTER);
        if (type == "Job") {
            aside.Add(Access.JCHEADER);
            aside.Add(Access.JCCODE);
        }
        if (type == "Equipment") {
            aside.Add(Access.EQHEADER);
            aside.Add(Access.EQCODE);
        }
        // For an inventory line no file was added, and placeInventory works on the files the form
        // already has.
        if (!aside.Open()) return;
        if (type == "G/L Account") {
            GLM.CLEAR();
            GLM.Account = POD.ControlAccount;
            distribution_[0] = "Account " + rt::CLIP(POD.ControlAccount.str()) + " (" +
                               rt::CLIP(described(GLM, "KEYACCOUNT", "GLMaster", GLM.Description.str())) + ")";
        } else if (type == "Job") {
            JCH.CLEAR();
            JCH.JobID = POD.JobID;
            distribution_[0] = "Job " + rt::CLIP(POD.JobID.str()) + " (" +
                               rt::CLIP(described(JCH, "KEYJOBID", "JCHeader", JCH.JobName.str())) + ")";
            JCD.CLEAR();
            // The key takes only the first COSTCODELEN() characters, while the text below shows
            // the whole code. At a length of 6, "010500-2" is looked up as "010500".
            JCD.CostCode = rt::SUB(POD.CostCode.str(), 1, COSTCODELEN());
            distribution_[1] = "Cost Code " + rt::CLIP(POD.CostCode.str()) + " (" +
                               rt::CLIP(described(JCD, "KEYCOSTCODE", "JCCode", JCD.Description.str())) + ")";
        } else if (type == "Equipment") {
            EQH.CLEAR();
            EQH.EquipmentID = POD.EquipmentID;
            distribution_[0] = "Equipment " + rt::CLIP(POD.EquipmentID.str()) + " (" +
                               rt::CLIP(described(EQH, "KEYEQUIPMENTID", "EQHeader", EQH.Description.str())) + ")";
            EQD.CLEAR();
            EQD.CategoryID = POD.CostCategory;
            distribution_[1] = "Cost Category " + rt::CLIP(POD.CostCategory.str()) + " (" +
                               rt::CLIP(described(EQD, "KEYCATEGORYID", "EQCode", EQD.Description.str())) + ")";
        } else if (type == "Inventory") {
            placeInventory();
        }
    }

    void placeInventory() {
        // When the item is not on file the location and area are still offered, only without
        // defaults or serial numbers.
        if (readItem()) {
            // Has to come first, as the serial area opens with the converted count.
            convert();
            if (INM.Serialized != 0) {
                serializedItem_ = 1;
                serials_.ShowAtOpening(actualQtyReceived_);
            }
            // Defaults fill blanks only, so a location or area already on the line stays. The
            // default area is looked at only when the item has a default location.
            if (!INM.DefaultLocation.empty()) {
                if (POD.LocationID.empty()) POD.LocationID = INM.DefaultLocation;
                if (!INM.DefaultBin.empty() && POD.BinID.empty()) POD.BinID = INM.DefaultBin;
            }
        }
        // The two groups share one place in the window, so showing one means hiding the other.
        for (const char* use : kInventoryControls) window.control(use).hidden = false;
        for (const char* use : kDistributionControls) window.control(use).hidden = true;
        describeLocation();
        describeBin();
    }

    // Billed by posted invoices and by the other invoices still in a batch.
    void invoicedToDate() {
        // Starts from the posted quantity and adds the batch rows: with 10 posted and 4 on another
        // invoice in a batch, the form shows 14.
        tempQtyInvoiced_ = POD.QtyInvoiced;
        const uint32_t detail = POD.DetailID;
        POR.CLEAR();
        POR.DetailID = detail;
        // Positions on the line's first POREC row; the loop ends at the first row of another line.
        // If positioning fails, the posted quantity stands alone.
        if (POR.SET(POR.key("KEYDETAILID"), POR.key("KEYDETAILID")) != 0) return;
        while (RowRead(POR.NEXT()) && POR.DetailID == detail) {
            // A saved invoice that is opened again has its own row here, and counting it would
            // lower what it may still bill.
            if (POR.InvoiceID == APIB.InvoiceID) continue;
            APIB1.CLEAR();
            APIB1.InvoiceID = POR.InvoiceID;
            // An invoice no longer in a batch is either posted, and so already in QtyInvoiced, or
            // gone. Adding its row would count it twice or count nothing real.
            if (Access.APIBALIAS.TryFetch(APIB1.key("KEYINVOICEID")) != 0) continue;
            tempQtyInvoiced_ = tempQtyInvoiced_.value() + POR.QtyInvoiced.value();
        }
    }

    // A line nothing has billed on this invoice yet starts with what is left
    // of the order.
    void defaultFigures() {
        // Figures already entered are kept when the line is opened again.
        if (!POD.QtyThisInvoice.value().isZero()) return;
        // With 20 ordered and 14 invoiced this gives 6, and at a unit cost of 2.50 a pre-tax
        // amount of 15.00.
        POD.QtyThisInvoice = POD.QtyOrdered.value() - tempQtyInvoiced_.value();
        POD.PreTaxThisInvoice = (POD.QtyThisInvoice.value() * price(POD.PriceThisInvoice)).rounded(2);
        // A rest that is not 0 is taken whole, so the order's tax comes out to the cent. A later
        // change of quantity or unit cost goes back to the rate, in figures.
        if (POD.Taxable != 0)
            POD.TaxThisInvoice =
                !RemainingPOTax.value().isZero() ? RemainingPOTax.value() : taxOf(POD.PreTaxThisInvoice.value());
        POD.TotalThisInvoice = POD.PreTaxThisInvoice.value() + POD.TaxThisInvoice.value();
    }

    // Uses the order in POM, which has to be the line's own: 15.00 at 7 percent gives 1.05.
    static rt::Decimal taxOf(const rt::Decimal& preTax) {
        return (preTax * price(POM.TaxRate) / rt::Decimal(100)).rounded(2);
    }

    // This invoice's quantity in stock units, and the notice when it differs.
    void convert() {
        // Needs the line's item in INM, as readItem leaves it. Two boxes of a unit with factor 12
        // count as 24; equal units are taken over unchanged.
        if (POD.UnitName == INM.StockUnit) {
            actualQtyReceived_ = POD.QtyThisInvoice;
        } else {
            INC.CLEAR();
            INC.ItemID = POD.ItemID;
            INC.Unit = POD.UnitName;
            if (Access.INCNVRT.TryFetch(INC.key("KEYITEMUNIT")) == 0)
                actualQtyReceived_ = (POD.QtyThisInvoice.value() * price(INC.Factor)).rounded(4);
        }
        // Compares the numbers and not the unit names, so a factor of 1 shows no notice.
        conversionText_ =
            actualQtyReceived_.value() != POD.QtyThisInvoice.value()
                ? "Due to a conversion factor for this vendor, the actual quantity received is " +
                      PlainNumber(actualQtyReceived_.value())
                : "";
    }

    // Quantity or unit cost: the amount, its tax on a taxable line, the total.
    void figures() {
        // While the window accepts all its controls in turn, the figures have to stay. Otherwise
        // an amount typed for quantity 0 would be replaced by 0 times the unit cost.
        if (window.inAcceptAll()) return;
        POD.PreTaxThisInvoice = (POD.QtyThisInvoice.value() * price(POD.PriceThisInvoice)).rounded(2);
        // On a line that is not taxable the tax field is left alone, and the total still adds
        // whatever it holds.
        if (POD.Taxable != 0) POD.TaxThisInvoice = taxOf(POD.PreTaxThisInvoice.value());
        POD.TotalThisInvoice = POD.PreTaxThisInvoice.value() + POD.TaxThisInvoice.value();
        window.display();
    }

    void quantityChanged() {
        if (window.inAcceptAll()) return;
        // The amounts come first, as they apply to any line; the serial count follows only for a
        // serialised item.
        figures();
        // Reads the item again, so that INM is right for convert whatever was read since the form
        // opened.
        if (!serializedLine()) return;
        serializedItem_ = 1;
        convert();
        serials_.CountChanged(actualQtyReceived_);
        window.display();
    }

    // The amount typed: the unit cost follows it; the tax stays.
    void amountChanged() {
        if (window.inAcceptAll()) return;
        // An amount of 10.00 for 3 units gives 3.3333 and so on, kept unrounded so that quantity
        // times price rounds back to 10.00. With quantity 0 the unit cost stays, as there is
        // nothing to divide by.
        if (!POD.QtyThisInvoice.value().isZero())
            POD.PriceThisInvoice = POD.PreTaxThisInvoice.value().toDouble() / POD.QtyThisInvoice.value().toDouble();
        POD.TotalThisInvoice = POD.PreTaxThisInvoice.value() + POD.TaxThisInvoice.value();
        window.display();
    }

    void describeLocation() {
        INL.CLEAR();
        INL.LocationID = POD.LocationID;
        if (Access.INLOC.TryFetch(INL.key("KEYLOCATIONID")) == 0) locDescription_ = INL.Description;
    }

    void describeBin() {
        INBN.CLEAR();
        INBN.BinID = POD.BinID;
        if (Access.INBIN.TryFetch(INBN.key("KEYBINID")) == 0) binDescription_ = INBN.Description;
    }

    // A location not on file is chosen in the location lookup; without a
    // choice the entry is refused.
    Level checkLocation() {
        // A blank location passes here, so the user can leave the field; checkBilling turns it
        // away on OK for an inventory line.
        if (window.inAcceptAll() || POD.LocationID.empty()) return Level::Benign;
        JOBFIELD = POD.LocationID;
        INL.CLEAR();
        INL.LocationID = POD.LocationID;
        // The lookup opens only when the typed id is not found, since the second test runs only
        // after the first fails.
        if (Access.INLOC.TryFetch(INL.key("KEYLOCATIONID")) != 0 && !lookUp("?LocationLookup")) {
            window.select(control("?POD:LocationID"));
            return Level::Notify;
        }
        describeLocation();
        window.display();
        return Level::Benign;
    }

    Level checkBin() {
        if (window.inAcceptAll() || POD.BinID.empty()) return Level::Benign;
        JOBFIELD = POD.LocationID;
        INBN.CLEAR();
        INBN.LocationID = POD.LocationID;
        INBN.BinID = POD.BinID;
        // The key joins location and area, so an area that exists only under another location also
        // opens the lookup.
        if (Access.INBIN.TryFetch(INBN.key("KEYLOCBIN")) != 0 && !lookUp("?BinLookup")) {
            window.select(control("?POD:BinID"));
            return Level::Notify;
        }
        describeBin();
        window.display();
        return Level::Benign;
    }

    // A question answered "No" puts the focus on `use` and keeps the form open.
    Level ask(const std::string& title, const std::string& text, const char* use, bool warn = true) {
        if (warn) rt::BEEP(rt::Icon::Exclamation);
        // Yes comes first here, so 2 is No. A caller gets Notify for No and has to stop, which
        // leaves the focus on the named field.
        if (rt::MESSAGE(text, title, rt::Icon::Question, "&Yes|&No") != 2) return Level::Benign;
        window.select(control(use));
        return Level::Notify;
    }

    // A missing location or area on an inventory line is refused outright; the rest are questions
    // the user may answer with Yes. They come one after another, so a single line can raise
    // several, and the first No ends the checks.
    Level checkBilling() {
        if (inventoryLine() && (POD.LocationID.empty() || POD.BinID.empty())) {
            window.select(control("?POD:LocationID"));
            return Level::Notify;
        }
        const rt::Decimal quantity = POD.QtyThisInvoice;
        const rt::Decimal received = POD.QtyRcvdNotInvoiced;
        const std::string sure = "||Are you sure you wish to continue?";
        // Packing slips matter only when something was received on them. With 8 received, billing
        // 10 asks about overbilling, 5 about underbilling, and 8 asks nothing.
        if (received > rt::Decimal(0)) {
            if (quantity > received) {
                if (ask("Possible Overbilling!",
                        "The invoiced quantity (" + PlainNumber(quantity) + ") is more than the number of units" +
                            " received on packing slips (" + PlainNumber(received) +
                            ").  This may indicate an overvbilling." + sure,
                        "?POD:QtyThisInvoice") != Level::Benign)
                    return Level::Notify;
            } else if (received > quantity) {
                if (ask("Possible Underbilling!",
                        "The number of units received on packing slips (" + PlainNumber(received) + ") is more " +
                            "than the invoiced quantity (" + PlainNumber(quantity) + ").  This may indicate that you have " +
                            "not been fully billed." + sure,
                        "?POD:QtyThisInvoice") != Level::Benign)
                    return Level::Notify;
            }
        }
        // Measured against posted invoices alone: 20 ordered less 12 posted leaves 8, so 9 raises
        // the question.
        if (quantity > POD.QtyOrdered.value() - POD.QtyInvoiced.value() &&
            ask("Possible Overbilling!",
                "The invoiced quantity (" + PlainNumber(quantity) + ") is more than the number of " +
                    "unreconciled units on this line item.  This may indicate an overbilling." + sure,
                "?POD:QtyThisInvoice") != Level::Benign)
            return Level::Notify;
        // Without a quantity a unit price says nothing, so the amount is held against the line's
        // order total and the price comparisons below are skipped.
        if (POD.PreTaxThisInvoice.value() > rt::Decimal(0) && quantity.isZero()) {
            if (POD.PreTaxThisInvoice.value() > POD.TotalAmount.value() &&
                ask("Possible Overbilling!",
                    "The invoiced amount is greater than the purchase order amount.  This may indicate an "
                    "overvbilling." + sure,
                    "?POD:PreTaxThisInvoice") != Level::Benign)
                return Level::Notify;
        } else if (POD.PriceThisInvoice > POD.UnitPrice) {
            // The comparison is exact, so a unit cost derived from a typed amount, 10.00 for 3
            // units, asks against an order price of 3.33.
            if (ask("Possible Overbilling!",
                    "The invoiced price per unit is greater than the order price.  This may indicate an "
                    "overvbilling." + sure,
                    "?POD:PriceThisInvoice") != Level::Benign)
                return Level::Notify;
        } else if (POD.PriceThisInvoice < POD.UnitPrice) {
            // The one question asked without a beep.
            if (ask("Unit Price Mismatch", "The invoiced price per unit is less than the order price.  Is this correct?",
                    "?POD:PriceThisInvoice", false) != Level::Benign)
                return Level::Notify;
        }
        return Level::Benign;
    }

    PODETAILRecord before_;
    SerialNumberArea serials_;
    // Posted and batch quantities together, in the units of the line.
    rt::Dec<15, 4> tempQtyInvoiced_;
    // Counted in stock units, unlike QtyThisInvoice, and used for the serial numbers.
    rt::Dec<15, 4> actualQtyReceived_;
    rt::Text<100> conversionText_;
    // The second text is used for a job's cost code and an equipment's cost category only.
    rt::Text<70> distribution_[2];
    rt::Text<40> locDescription_, binDescription_;
    // Raised once a serialised item is seen and not lowered again while the form is open; it
    // switches on the serial check at OK.
    uint8_t serializedItem_ = 0;
};

}  // namespace
}  // namespace vlmap

// Each call builds a new window, so nothing carries over from the line before; the caller reads
// the outcome from GLOBALRESPONSE.
void ReconcilePODetail() { GLOBALRESPONSE = vlmap::ReconcileWindow().Run(); }
