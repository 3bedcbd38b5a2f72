// ImportAPInv: "Import AP Invoices", the import sources, a file previewed by
// the highlighted one (findings listed in BrowseErrQue), and the previewed
// invoices imported into the batch in the APBATCH buffer.

#include <filesystem>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/import_fields.h"
#include "vlmap/batches/import/import_layout.h"
#include "vlmap/batches/import/import_preview.h"
#include "vlmap/batches/import/import_write.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::batchio {

namespace {

using cl::Level;

const rt::WindowDecl kImportWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Import AP Invoices",
        .procedure = "ImportAPInv",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 460, 260},
        .alerts = {rt::keys::Insert},
        .controls = {
            {.kind = Group, .use = "?SourceGroup", .text = "Source", .at = {4, 4, 452, 70}},
            {.kind = List, .use = "?Sources", .at = {10, 14, 300, 54},
             .columns = {{.header = "Source", .width = 280, .picture = "@s40"}}},
            {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {318, 14, 40, 14}},
            {.kind = Button, .use = "?Change", .text = "&Change", .at = {362, 14, 40, 14}},
            {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {406, 14, 40, 14}},
            {.kind = List, .use = "?PreviewList", .at = {4, 80, 452, 150}},
            {.kind = Button, .use = "?Preview", .text = "&Preview", .at = {4, 238, 50, 14}},
            {.kind = Button, .use = "?Import", .text = "&Import", .at = {58, 238, 50, 14},
             .flags = rt::ControlFlag::Disabled},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {350, 238, 50, 14}},
            {.kind = Button, .use = "?Close", .text = "&Close", .at = {406, 238, 50, 14}},
        }};
}();

struct PreviewColumn {
    const char* heading;
    const char* picture;
};

// The preview list's column of a header item.
PreviewColumn columnOf(char code) {
    switch (code) {
    case '*': return {"HD", "@s2"};
    case 'I': return {"Invoice ID", "@n_10"};
    case 'V': return {"Vendor ID", "@n_10"};
    case '#': return {"Invoice Number", "@s30"};
    case 'D': return {"Inv. Date", "@d2b"};
    case 'U': return {"Due Date", "@d2b"};
    case 'p': return {"Paid Date", "@d2b"};
    case 'k': return {"Check #", "@s15"};
    case 'a': return {"Checking Acct.", "@s12"};
    case 'T': return {"Type", "@s1"};
    case 'N': return {"Description", "@s50"};
    case 'J': return {"Job ID", "@s10"};
    case 'C': return {"Cost Code", "@s14"};
    case 'Q': return {"Quantity", "@n-15.2"};
    case 'X': return {"Tax", "@n-15.2"};
    case 'S': return {"Discount", "@n-15.2"};
    case 'E': return {"Disc Exp", "@d2b"};
    case 'R': return {"Retention", "@n-15.2"};
    case 'P': return {"Purchase Order", "@s15"};
    case 'A': return {"Total Amount", "@n-15.2"};
    case 'u': return {"Unit Cost", "@n-15.4"};
    case 'e': return {"Equipment ID", "@s10"};
    case 'y': return {"Cost Category", "@s10"};
    case 'G': return {"GL Account", "@s12"};
    default: return {"Unused", "@s20"};
    }
}

std::string cell(const ImportInvoice& iq, char code, const rt::Picture& picture) {
    switch (code) {
    case '*': return rt::format(iq.IQRECORDTYPE.str(), picture);
    case 'I': return rt::format(iq.IQINVOICEID, picture);
    case 'V': return rt::format(iq.IQVENDORID, picture);
    case '#': return rt::format(iq.IQINVOICENO.str(), picture);
    case 'D': return rt::format(iq.IQINVOICEDATE, picture);
    case 'U': return rt::format(iq.IQDUEDATE, picture);
    case 'p': return rt::format(iq.IQPAIDDATE, picture);
    case 'k': return rt::format(iq.IQCHECKNUMBER.str(), picture);
    case 'a': return rt::format(iq.IQCHECKINGACCOUNT.str(), picture);
    case 'T': return rt::format(iq.IQTYPE.str(), picture);
    case 'N': return rt::format(iq.IQDESCRIPTION.str(), picture);
    case 'J': return rt::format(iq.IQJOBID.str(), picture);
    case 'C': return rt::format(iq.IQCOSTCODE.str(), picture);
    case 'Q': return rt::format(iq.IQQUANTITY.value(), picture);
    case 'X': return rt::format(iq.IQTAX.value(), picture);
    case 'S': return rt::format(iq.IQDISCOUNT.value(), picture);
    case 'E': return rt::format(iq.IQDISCOUNTEXPIRES, picture);
    case 'R': return rt::format(iq.IQRETENTION.value(), picture);
    case 'P': return rt::format(iq.IQPURCHASEORDERID.str(), picture);
    case 'A': return rt::format(iq.IQAPPROVEDAMOUNT.value(), picture);
    case 'u': return rt::format(iq.IQUNITCOST.value(), picture);
    case 'e': return rt::format(iq.IQEQUIPMENTID.str(), picture);
    case 'y': return rt::format(iq.IQCOSTCATEGORY.str(), picture);
    case 'G': return rt::format(iq.IQGLACCOUNT.str(), picture);
    default: return "";
    }
}

ImportSource sourceOf(const JCLIMITSRecord& record) {
    ImportSource source;
    source.format = record.PrintOrder.str().empty() ? 'C' : record.PrintOrder.str()[0];
    source.fileType = record.Skip;
    source.dateFormat = record.JobTo.str();
    source.headerFile = record.NameFrom.str();
    source.headerFileHasTitles = record.TypeB != 0;
    source.detailFile = record.NameTo.str();
    source.detailFileHasTitles = record.TypeL != 0;
    source.layout = record.Layout.str();
    return source;
}

// The built-in source describing the export file, when no source has a
// built-in title.
void addBuiltInSource() {
    JCL.Report = kImportReport;
    rt::KeyRef byReport = JCL.key("KEYREPORT");
    JCL.SET(byReport, byReport);
    while (RowRead(JCL.NEXT()) && JCL.Report == kImportReport)
        if (isBuiltInTitle(JCL.ReportTitle.str())) return;
    const bool generic = GENERIC() != 0;
    JCL.CLEAR();
    if (JCL.primeAutoNumber() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Auto Incrementing JCLimits");
    JCL.Report = kImportReport;
    JCL.ReportTitle = builtInTitle(generic, COMPANYNAME().str());
    JCL.Layout = builtInLayout(generic);
    JCL.Skip = 1;
    JCL.PrintOrder = "C";
    JCL.JobTo = "MM/DD/YYYY";
    JCL.JobFrom = USERID().str();
    JCL.ReportFormat = "P";
    if (JCL.ADD() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting JCLimits");
}

class ImportWindow : public ModuleWindow {
public:
    ImportWindow()
        : ModuleWindow(kImportWindow, {.toolbar = false, .helpTopic = "html/AP_Import_Invoices.htm",
                                       .autoSizeLists = {"?PreviewList"}}) {
        for (cl::FileManager* f : {&Access.JCLIMITS, &Access.APVENDOR, &Access.APINV, &Access.JCHEADER,
                                   &Access.JCCOST, &Access.EQCOST, &Access.GLMASTER, &Access.SYSTEMS, &Access.APINVB,
                                   &Access.APDETB, &Access.APINVPMB, &Access.APDETPMB})
            files.Add(*f);
    }

protected:
    Level SetUp() override {
        CancelControl = control("?Close");
        return Level::Benign;
    }

    void Ready() override {
        addBuiltInSource();
        listSources(0);
    }

    Level TakeWindowEvent() override {
        if (window.event().code == rt::ev::AlertKey && window.keyCode() == rt::keys::Insert) {
            maintain(cl::InsertRecord);
            return Level::Notify;
        }
        return ModuleWindow::TakeWindowEvent();
    }

    Level TakeNewSelection() override {
        if (window.event().control == control("?Sources")) setUpColumns();
        return WindowManager::TakeNewSelection();
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Insert", [this] { maintain(cl::InsertRecord); }},
                {"?Change", [this] { maintain(cl::ChangeRecord); }},
                {"?Delete", [this] { maintain(cl::DeleteRecord); }},
                {"?Preview", [this] { preview(); }},
                {"?Import", [this] { import(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    // The sources in report order, the one of `keep` highlighted (else the first).
    void listSources(uint32_t keep) {
        rt::ListBox& list = window.control("?Sources").list();
        list.rows.clear();
        sourceIds_.clear();
        JCL.Report = kImportReport;
        rt::KeyRef byReport = JCL.key("KEYREPORT");
        JCL.SET(byReport, byReport);
        while (RowRead(JCL.NEXT()) && JCL.Report == kImportReport) {
            sourceIds_.push_back(JCL.LimitID);
            list.rows.push_back({{JCL.ReportTitle.str()}});
            if (JCL.LimitID == keep) list.selected = int(list.rows.size());
        }
        if (list.selected < 1 || list.selected > int(list.rows.size())) list.selected = list.rows.empty() ? 0 : 1;
        setUpColumns();
    }

    // The highlighted source into the JCLIMITS buffer; false when none.
    bool highlightedSource() {
        const int row = window.control("?Sources").list().selected;
        if (row < 1 || row > int(sourceIds_.size())) return false;
        JCL.LimitID = sourceIds_[std::size_t(row - 1)];
        return JCL.GET(JCL.key("KEYLIMITID")) == 0;
    }

    void setUpColumns() {
        columns_.clear();
        rt::ListBox& list = window.control("?PreviewList").list();
        list.columns.clear();
        list.rows.clear();
        if (!highlightedSource()) return;
        for (const LayoutItem& item : parseLayout(JCL.Layout.str()).header) {
            const PreviewColumn column = columnOf(item.code);
            const bool number = rt::Picture::parse(column.picture).kind() == rt::Picture::Kind::Number;
            list.columns.push_back({.header = column.heading, .width = 60,
                                    .align = number ? rt::Align::Right : rt::Align::Left, .picture = column.picture});
            columns_.push_back(item.code);
        }
        for (const ImportInvoice& iq : preview_.invoices) {
            rt::ListRow row;
            for (const rt::ListColumn& c : list.columns) row.push_back({cell(iq, columns_[row.size()], rt::Picture::parse(c.picture))});
            list.rows.push_back(std::move(row));
        }
        list.selected = list.rows.empty() ? 0 : 1;
    }

    void maintain(int request) {
        const bool have = highlightedSource();
        if (request != cl::InsertRecord && !have) return;
        if (request == cl::DeleteRecord && isBuiltInTitle(JCL.ReportTitle.str())) {
            rt::MESSAGE("This Import Type cannot be deleted.", "Cannot Delete", rt::Icon::Information);
            return;
        }
        if (request == cl::InsertRecord) JCL.CLEAR();
        if (request != cl::DeleteRecord) {
            HeaderFieldQueue.clear();
            DetailFieldQueue.clear();
        }
        GLOBALREQUEST = uint8_t(request);
        UpdateAPInvImport();
        listSources(JCL.LimitID);
    }

    void preview() {
        if (!highlightedSource()) return;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(JCL.NameFrom.str(), ec)) {
            if (rt::MESSAGE("The selected import file, " + JCL.NameFrom.str() + " does not exist.  Do you wish to " +
                                "select a different file?",
                            "Select New Filename", rt::Icon::Question, "&Yes|&No") != 1)
                return;
            auto chosen = rt::FILEDIALOG({.title = "Select An Import File", .filter = "Text Files|*.txt|All Files|*.*"});
            if (!chosen) return;
            JCL.NameFrom = *chosen;
            if (JCL.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving JCLimits");
        }
        rt::SETCURSOR("wait");
        preview_ = previewImport(sourceOf(JCL), COMPANYNAME().str());
        rt::SETCURSOR();
        for (const std::string& cause : preview_.unread)
            rt::MESSAGE("The import file could not be read.|" + cause, "Import File Not Read", rt::Icon::Exclamation);
        if (!preview_.findings.empty()) {
            rt::BEEP();
            ImportProceed = 1;
            ImportErrorQueue = preview_.findings;
            BrowseErrQue();
            if (ImportProceed == 0) preview_.invoices.clear();
        }
        setUpColumns();
        if (!preview_.invoices.empty()) {
            window.control("?Import").disabled = false;
            window.control("?Preview").disabled = true;
        }
        if (isBuiltInTitle(JCL.ReportTitle.str()) && !std::filesystem::exists(JCL.NameFrom.str(), ec))
            rt::MESSAGE("This file is not here");
    }

    void import() {
        rt::SETCURSOR("wait");
        ImportOutcome outcome = importIntoBatch(preview_, APB);
        rt::SETCURSOR();
        if (!outcome.written) {
            rt::MESSAGE(outcome.message, "Import Failed", rt::Icon::Exclamation);
            return;
        }
        preview_ = {};
        window.control("?Import").disabled = true;
        window.control("?Preview").disabled = false;
        SetResponse(cl::RequestCompleted);
        window.post(rt::ev::CloseWindow);
    }

    std::vector<uint32_t> sourceIds_;  // the source of each row
    std::vector<char> columns_;        // the header code of each preview column
    ImportPreview preview_;
};

}  // namespace

}  // namespace vlmap::batchio

void ImportAPInv() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::ImportWindow().Run()); }
