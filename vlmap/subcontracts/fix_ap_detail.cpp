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

std::string code(char c) { return std::to_string(static_cast<unsigned char>(c)); }

// The job has the cost code as a subcontract line.
bool subcontractLine(const EquipmentCoding& coding) {
    JCC.CLEAR();
    JCC.JobID = coding.job;
    JCC.EntryMask = coding.costCode;
    return Access.JCCOST.TryFetch(JCC.key("KEYJOBCODETYPE")) == 0 && JCC.CostType == "S";
}

// Subcontract invoice `invoice`: its first line removed (and its coding
// rebuilt from an equipment line). Answers false, with `failure` set, when a
// write failed.
bool repairInvoice(DetailRepair& repair, uint32_t invoice) {
    APD.CLEAR();
    APD.InvoiceID = invoice;
    APD.SET(APD.key("KEYINVOICEID"), APD.key("KEYINVOICEID"));
    if (APD.NEXT() != 0 || APD.InvoiceID != invoice) return true;
    const bool equipment = APD.DetailType == "Equipment";
    if (equipment) {
        const EquipmentCoding coding = DecodeEquipmentLine(APD.EquipmentID.padded(), APD.CostCategory.padded());
        API.CLEAR();
        API.InvoiceID = invoice;
        if (!subcontractLine(coding) || API.GET(API.key("KEYINVOICEID")) != 0) {
            repair.leftAlone.push_back(invoice);
            return true;
        }
        API.JobID = coding.job;
        API.CostCode = coding.costCode;
    }
    if (APD.DELETE() != 0) {
        repair.failure = rt::CLIP(rt::ERROR()) + " Deleting APDetail Record";
        return false;
    }
    if (equipment && API.PUT() != 0) {
        repair.failure = rt::CLIP(rt::ERROR()) + " Saving APInv Record";
        return false;
    }
    ++repair.deleted;
    return true;
}

}  // namespace

EquipmentCoding DecodeEquipmentLine(std::string_view equipmentID, std::string_view costCategory) {
    std::string e(equipmentID.substr(0, 5));
    e.resize(5, ' ');
    const std::string third = "0" + code(e[2]);
    return {.job = e.substr(0, 1) + code(e[1]) + third.substr(third.size() - 2),
            .costCode = (code(e[3]) + e[4] + std::string(costCategory)).substr(0, 14)};
}

DetailRepair RepairSubcontractDetail(const std::function<void(double)>& progress) {
    DetailRepair repair;
    if (!rt::LOGOUT(kWaitSeconds, {APD, API})) return repair;
    repair.started = true;
    // The subcontract invoices in file order, read before anything is
    // written; the others are passed over unread.
    std::vector<uint32_t> invoices;
    {
        rt::View subcontracts(API);
        subcontracts.filter("API:Type = 'S'").project({"API:InvoiceID"});
        if (subcontracts.OPEN() != 0) {
            repair.failure = rt::CLIP(rt::ERROR()) + " Reading APInv";
            rt::ROLLBACK();
            return repair;
        }
        subcontracts.SET();
        while (subcontracts.NEXT() == 0) invoices.push_back(API.InvoiceID);
    }
    rt::WriteGroup writes;  // one write of the database at the commit
    const double step = invoices.empty() ? 0 : 100.0 / double(invoices.size());
    double done = 0;
    bool sound = true;
    for (std::size_t k = 0; sound && k < invoices.size(); ++k) {
        done += step;
        if (progress) progress(done);
        sound = repairInvoice(repair, invoices[k]);
    }
    if (sound && (writes.commit() != 0 || rt::COMMIT() != 0)) {
        repair.failure = rt::CLIP(rt::ERROR()) + " Committing the repair";
        sound = false;
    }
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
        const DetailRepair repair = RepairSubcontractDetail([this](double done) {
            percent_ = done;
            window.display();
        });
        rt::SETCURSOR();
        if (!repair.started) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("Could not gain exclusive access to A/P Data files, process canceled", "Process Canceled",
                        rt::Icon::Exclamation);
            return;
        }
        if (!repair.completed) {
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
            SetResponse(cl::RequestCompleted);
        }
        window.post(rt::ev::CloseWindow);
    }

    double percent_ = 0;
};

}  // namespace

}  // namespace vlmap

void FixAPDetail() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::RepairWindow().Run()); }
