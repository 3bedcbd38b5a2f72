// FixAPDetail: the repair of subcontract invoices' distribution lines.

#include "vlmap/subcontracts/fix_ap_detail.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/relate.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

namespace {

constexpr double kWaitSeconds = 5;

// The cast matters where char is signed: byte 200 would otherwise come out as -56. The letter A
// gives "65".
std::string code(char c) { return std::to_string(static_cast<unsigned char>(c)); }

// The job has the cost code as a subcontract line.
bool subcontractLine(const EquipmentCoding& coding) {
    // A read that fails for whatever reason counts as no such line, so repairInvoice leaves the
    // invoice alone instead of stopping the run. The JCCOST buffer is overwritten.
    JCC.CLEAR();
    JCC.JobID = coding.job;
    JCC.EntryMask = coding.costCode;
    return Access.JCCOST.TryFetch(JCC.key("KEYJOBCODETYPE")) == 0 && JCC.CostType == "S";
}

// A subcontract invoice and its first distribution line (none: 0).
struct FirstLine {
    // The values are copied out of the file buffers because the later deletes and writes reuse
    // those buffers.
    uint32_t invoice = 0;
    uint32_t detail = 0;
    bool equipment = false;
    std::string equipmentID, costCategory;
};

// The subcontract invoices in file order, each with its first line, in one
// pass over the invoices joined to their lines; the others are passed over
// unread. False, with `failure` set, when the files could not be read.
bool readFirstLines(DetailRepair& repair, std::vector<FirstLine>& invoices) {
    // An invoice without lines still yields one row, with a detail number of 0, which
    // repairInvoice later passes over.
    rt::View view(API);
    view.join(APD, APD.key("KEYINVOICEID"), {"API:InvoiceID"})
        .order(API.key("KEYINVOICEID"))
        .filter("API:Type = 'S'")
        .project({"API:InvoiceID", "APD:DetailID", "APD:DetailType", "APD:EquipmentID", "APD:CostCategory"});
    if (view.OPEN() != 0 || view.SET() != 0) {
        repair.failure = rt::CLIP(rt::ERROR()) + " Reading APInv";
        return false;
    }
    int read;
    while ((read = view.NEXT()) == 0) {
        if (!invoices.empty() && invoices.back().invoice == API.InvoiceID) continue;  // a later line
        invoices.push_back({.invoice = API.InvoiceID,
                            .detail = APD.DetailID,
                            .equipment = APD.DetailType == "Equipment",
                            .equipmentID = APD.EquipmentID.padded(),
                            .costCategory = APD.CostCategory.padded()});
    }
    // 33 is the one nonzero answer taken as the normal end of the rows; any other is reported as a
    // failure.
    if (read == 33) return true;
    repair.failure = rt::CLIP(rt::ERROR()) + " Reading APInv";
    return false;
}

// The invoice's first line removed (and its coding rebuilt from an
// equipment line). Answers false, with `failure` set, when a write failed.
bool repairInvoice(DetailRepair& repair, const FirstLine& line) {
    if (line.detail == 0) return true;
    EquipmentCoding coding;
    if (line.equipment) {
        coding = DecodeEquipmentLine(line.equipmentID, line.costCategory);
        // The coding is checked before anything is written, so an invoice that is left alone keeps
        // both its line and its header. Answering true lets the run go on with the next invoice.
        if (!subcontractLine(coding)) {
            repair.leftAlone.push_back(line.invoice);
            return true;
        }
    }
    APD.CLEAR();
    APD.DetailID = line.detail;
    if (APD.DELETE(APD.key("KEYDETAILID")) != 0) {
        repair.failure = rt::CLIP(rt::ERROR()) + " Deleting APDetail Record";
        return false;
    }
    if (line.equipment) {
        // The invoice is read again so that the write changes just the job and cost code and keeps
        // its other fields. A failed read and a failed write share one message, and either one
        // makes the caller undo the whole run, the delete included.
        API.CLEAR();
        API.InvoiceID = line.invoice;
        int failed = API.GET(API.key("KEYINVOICEID"));
        if (failed == 0) {
            API.JobID = coding.job;
            API.CostCode = coding.costCode;
            failed = API.PUT();
        }
        if (failed != 0) {
            repair.failure = rt::CLIP(rt::ERROR()) + " Saving APInv Record";
            return false;
        }
    }
    // Counted only here, after both writes have succeeded, so the figure is the number of lines
    // removed.
    ++repair.deleted;
    return true;
}

}  // namespace

// Works by byte position, so the ID has to come with its inner blanks in place. ID "1A2B3" with
// category "45" gives job "1" + "65" + "50" = "16550" and cost code "66" + "3" + "45" = "66345".
EquipmentCoding DecodeEquipmentLine(std::string_view equipmentID, std::string_view costCategory) {
    // By bytes: each byte of the ID stands for its code.
    std::string e(equipmentID.substr(0, 5));  // by bytes
    // A short ID is filled with blanks so that the five positions read below exist; a filled
    // position that is turned into a code gives 32.
    e.resize(5, ' ');                         // by bytes
    // The leading zero guarantees at least two digits to cut from: code 7 gives "07", code 50
    // gives "50", and code 123 gives "23".
    const std::string third = "0" + code(e[2]);
    return {.job = e.substr(0, 1) + code(e[1]) + third.substr(third.size() - 2),  // by bytes
            .costCode = std::string(rt::cutChars(code(e[3]) + e[4] + std::string(costCategory), 14))};
}

DetailRepair RepairSubcontractDetail(const std::function<void(double)>& progress) {
    DetailRepair repair;
    // When the files cannot be locked in time, started stays false and nothing has been read or
    // written. RepairWindow tells this case apart from a failure part way.
    if (!rt::LOGOUT(kWaitSeconds, {APD, API})) return repair;
    repair.started = true;
    std::vector<FirstLine> invoices;
    // Once sound turns false the loop and the commit are both skipped, and the rollback below ends
    // the transaction.
    bool sound = readFirstLines(repair, invoices);
    {
        // One write of the database, kept with the transaction's end: no
        // before-images, and other users see the repair whole or not at all.
        rt::WriteGroup writes;
        // An empty list would divide by zero. With four invoices the step is 25, so the callback
        // is told 25, 50, 75 and 100.
        const double step = invoices.empty() ? 0 : 100.0 / double(invoices.size());
        double done = 0;
        for (std::size_t k = 0; sound && k < invoices.size(); ++k) {
            done += step;
            // The callback is optional; the default argument is an empty function, and calling
            // that would throw.
            if (progress) progress(done);
            sound = repairInvoice(repair, invoices[k]);
        }
        if (sound && rt::COMMIT() != 0) {
            repair.failure = rt::CLIP(rt::ERROR()) + " Committing the repair";
            sound = false;
        }
    }
    // The rollback runs after the write group has gone out of scope. The count and the list are
    // emptied because they would describe work that was undone; failure is kept for the message.
    if (!sound) {
        rt::ROLLBACK();
        repair.deleted = 0;
        repair.leftAlone.clear();
    }
    repair.completed = sound;
    return repair;
}

namespace {

using cl::Level;

const rt::WindowDecl kRepairWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Repair Subcontract Invoices",
        .procedure = "FixAPDetail",
        .icon = "Ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 240, 100},
        .controls = {
            {.kind = Prompt, .use = "?Explanation",
             .text = "This procedure will repair the Accounts Payable Invoice file and remove Accounts Payable "
                     "Detail records which have been incorrectly created for Subcontract type invoices.",
             .at = {8, 6, 224, 36}},
            {.kind = Progress, .use = "?Progress", .at = {8, 48, 190, 12}, .range = {0, 100}},
            {.kind = String, .use = "?Percent", .at = {202, 49, 30, 10}, .picture = "@n4~%~"},
            {.kind = Button, .use = "?Proceed", .text = "Proceed", .at = {136, 78, 46, 14}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {186, 78, 46, 14}},
        }};
}();

class RepairWindow : public ModuleWindow {
public:
    RepairWindow() : ModuleWindow(kRepairWindow, {.toolbar = false}) {
        files.Add(Relate.APDETAIL);
        files.Add(Access.APINV);
        files.Add(Access.JCCOST);
    }

protected:
    Level SetUp() override {
        // The bar and the percentage text share one variable, so a single assignment and a redraw
        // move both.
        window.bind("?Progress", percent_);
        window.bind("?Percent", percent_);
        return Level::Benign;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Proceed", [this] { proceed(); }}, {"?Close", [this] { window.post(rt::ev::CloseWindow); }}};
    }

private:
    void proceed() {
        rt::SETCURSOR("wait");
        percent_ = 0;
        // The callback runs inside this call, before it returns, so capturing the window is sound.
        // It redraws once per invoice, since the repair does not return to the event loop in
        // between.
        const DetailRepair repair = RepairSubcontractDetail([this](double done) {
            percent_ = done;
            window.display();
        });
        rt::SETCURSOR();
        if (!repair.started) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("Could not gain exclusive access to A/P Data files, process canceled", "Process Canceled",
                        rt::Icon::Exclamation);
            // The window stays open here, so the user can try again once the files are free; both
            // other outcomes close it.
            return;
        }
        if (!repair.completed) {
            // A | in the text begins a new line in the message box.
            rt::MESSAGE(repair.failure + "|The process failed to complete successfully; nothing was changed.",
                        "Process Failed", rt::Icon::Exclamation);
        } else {
            std::string said = "The process has been completed.  " + std::to_string(repair.deleted) +
                               " records were deleted";
            if (!repair.leftAlone.empty()) {
                said += "||These invoices were left as they were: their equipment line names no subcontract cost "
                        "code of a job:";
                for (uint32_t invoice : repair.leftAlone) said += " " + std::to_string(invoice);
            }
            rt::MESSAGE(said);
            // Completion is reported only for a committed repair, including one that left some
            // invoices alone.
            SetResponse(cl::RequestCompleted);
        }
        window.post(rt::ev::CloseWindow);
    }

    double percent_ = 0;
};

}  // namespace

}  // namespace vlmap

void FixAPDetail() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::RepairWindow().Run()); }
