/*
 * Reads the invoice file once, spreads what is to be paid over dated rows in three ways, and keeps
 * the last finished result for the reports. A ProjectionPass reads in batches, place() adds each
 * admitted invoice to its rows through CashRowOf, and rows() then makes the running totals.
 * ProjectCash drives the pass from a window's timer, BuildCashProjection from a plain loop. The
 * APLIMITS buffer must keep its format for the whole pass, since the limits are tested on each
 * invoice.
 */
#include "vlmap/aging/cash_projection.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "runtime/store/file.h"
#include "runtime/store/view.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/cash_report.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

std::mutex projectionLock;
std::vector<CashRow> projection;  // guarded by projectionLock

// The date each row stands for.
rt::Date rowDate(int row, rt::Date today) {
    if (row <= 3) return today - 30 * (4 - row);
    if (row == 4) return today;
    if (row <= 34) return today + (row - 4);
    // For row 37, which covers 45 to 51 days ahead, this gives the last day of its week: 7 * 2 +
    // 37 = 51.
    if (row <= 81) return today + 7 * (row - 35) + 37;
    return today + 366;
}

// Tests the invoice in API: 1 limits by a range with both ends included, 2 by the format's list,
// and another value sets no limit.
bool admittedByFormat() {
    const std::string label = "APLimits";
    if (APL.SelectedVendors == 1 && (API.VendorID < APL.VendorFrom || API.VendorID > APL.VendorTo)) return false;
    if (APL.SelectedVendors == 2 && !ListHoldsNumber(label, APL.LimitID, "VendorID", API.VendorID)) return false;
    if (APL.SelectedJobs == 1 && (API.JobID < APL.JobFrom || APL.JobTo < API.JobID)) return false;
    if (APL.SelectedJobs == 2 && !ListHoldsText(label, APL.LimitID, "JobID", API.JobID.str())) return false;
    return true;
}

// The float days of each vendor, read once per pass: the invoices come in
// the order they were entered, their vendors mixed.
class FloatDays {
public:
    int of(std::uint32_t vendor) {
        // The entry starts at 0 and `unread` is true only when it is new, so a vendor that is not
        // on file keeps 0 and is not looked up again.
        auto [at, unread] = days_.try_emplace(vendor, 0);
        if (unread) {
            static const rt::FieldList floatDays(APVENDORDeclaration(), {"FloatDays"});
            APV.CLEAR();
            APV.VendorID = vendor;
            if (APV.GET(APV.key("KEYVENDORID"), floatDays) == 0) at->second = APV.FloatDays;
        }
        return at->second;
    }

private:
    std::unordered_map<std::uint32_t, int> days_;
};

// One pass over the invoices, a number of them at a time.
class ProjectionPass {
public:
    explicit ProjectionPass(rt::Date today) : today_(today), rows_(kCashRows), invoices_(API) {
        for (int row = 1; row <= kCashRows; ++row) {
            rows_[row - 1].RECORDID = row;
            rows_[row - 1].FIELD1 = rowDate(row, today);
        }
        // The fields of API that admittedByFormat() and place() use; a test on another field needs
        // its name added here.
        invoices_.project({"API:VendorID", "API:JobID", "API:Posted", "API:PayStatusFlag", "API:ApprovedAmount",
                           "API:Retention", "API:Discount", "API:DueDate", "API:DiscountExpires"});
        total_ = API.RECORDS();
        RequireRead(invoices_.OPEN());
        open_ = true;
        RequireRead(invoices_.SET());
    }
    ~ProjectionPass() {
        if (open_) invoices_.CLOSE();
    }

    // Reads up to `count` invoices; false once the file is read. A read that
    // fails throws ReadFailure: no projection is made of part of the file.
    bool read(int count) {
        // With exactly 500 invoices the first call for 500 returns true; the next finds the end,
        // closes the view and returns false.
        for (; open_ && count > 0; --count) {
            if (!RowRead(invoices_.NEXT())) {
                invoices_.CLOSE();
                open_ = false;
                break;
            }
            ++read_;
            place();
        }
        return open_;
    }

    // How far the pass is, 0 to 100.
    int percent() const { return total_ > 0 ? static_cast<int>(std::min<std::int64_t>(read_ * 100 / total_, 100)) : 0; }

    // The rows with their running totals, once the file is read.
    std::vector<CashRow> rows() {
        // Placed amounts of 100, 0 and 50 give running totals of 100, 100 and 150.
        rt::Decimal due, discounted, floated;
        for (CashRow& row : rows_) {
            row.FIELD3 = due = due + row.FIELD2.value();
            row.FIELD5 = discounted = discounted + row.FIELD4.value();
            row.FIELD7 = floated = floated + row.FIELD6.value();
        }
        // Gives the rows away, so it can be called once only.
        return std::move(rows_);
    }

private:
    void place() {
        if (!admittedByFormat() || API.Posted == 0 || API.PayStatusFlag == "P") return;
        // Approved 1000, retention 100 and discount 20 put 900 on the due date and 880 on the
        // discount date.
        const rt::Decimal base = API.ApprovedAmount.value() - API.Retention.value();
        placeOn(API.DueDate, &CashRow::FIELD2, base);
        // A discount date before today, a blank one included, gives way to the due date.
        const rt::Date discountDate = API.DiscountExpires < today_ ? API.DueDate : API.DiscountExpires;
        placeOn(discountDate, &CashRow::FIELD4, base - API.Discount.value());
        placeOn(API.DueDate + floatDays_.of(API.VendorID), &CashRow::FIELD6, base);
    }
    void placeOn(rt::Date date, rt::Dec<15, 2> CashRow::*column, const rt::Decimal& amount) {
        // Row 0 means 330 days or more ahead: the amount then enters neither a row nor a running
        // total.
        if (int row = CashRowOf(date, today_)) rows_[row - 1].*column += amount;
    }

    rt::Date today_;
    std::vector<CashRow> rows_;
    rt::View invoices_;
    FloatDays floatDays_;
    std::int64_t total_ = 0, read_ = 0;
    bool open_ = false;
};

constexpr int kInvoicesPerTick = 500;

// The progress of a projection: no Cancel, the run is not to be stopped halfway.
const rt::WindowDecl kProgressWindow{
    .title = "Creating Cash Projections",
    .at = {0, 0, 142, 45},
    .timer = 1,
    .controls = {
        {.kind = rt::ControlKind::Progress, .use = "?Progress:Thermometer", .at = {15, 15, 111, 12}, .range = {0, 100}},
        {.kind = rt::ControlKind::String, .use = "?Progress:PctText", .at = {0, 30, 141, 10},
         .align = rt::Align::Center},
    }};

// The pass read on the progress window's timer, the percentage shown as it goes.
std::vector<CashRow> projectShowingProgress(rt::Date today) {
    ProjectionPass pass(today);
    rt::Window window(kProgressWindow);
    window.setProcedure("PrintAPAgingServer");
    auto show = [&] {
        window.control("?Progress:Thermometer").progress = pass.percent();
        window.control("?Progress:PctText").text = std::to_string(pass.percent()) + "% Complete";
        window.display();
    };
    show();
    window.open();
    bool reading = true;
    while (window.accept()) {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::Timer && reading) {
            reading = pass.read(kInvoicesPerTick);
            show();
            if (!reading) {
                // `reading` is already false here, so the posted close is not refused by the
                // branch below.
                window.timer = 0;
                window.post(rt::ev::CloseWindow);
            }
        } else if (e.code == rt::ev::CloseWindow && reading) {
            window.refuseClose();  // the pass runs to its end
        }
    }
    return pass.rows();
}

}  // namespace

// Each test relies on the ones before it having failed. A date 45 days ahead gives (45 - 31) / 7 +
// 35 = 37.
int CashRowOf(rt::Date d, rt::Date today) {
    if (d < today - 90) return 1;
    if (d < today - 60) return 2;
    if (d < today - 30) return 3;
    if (d <= today) return 4;  // due today counts as overdue
    if (d < today + 31) return d - today + 4;
    if (d < today + 330) return (d - today - 31) / 7 + 35;
    return 0;
}

std::vector<CashRow> BuildCashProjection(rt::Date today) {
    ProjectionPass pass(today);
    while (pass.read(kInvoicesPerTick)) {
    }
    return pass.rows();
}

// Returns a copy, so a caller can go through it without the lock while another thread puts a new
// one in place.
std::vector<CashRow> CashProjectionQueue() {
    std::lock_guard<std::mutex> hold(projectionLock);
    return projection;
}

// A failed open or read returns before the swap: the earlier projection stays and nothing prints.
void ProjectCash() {
    std::vector<CashRow> built;
    {
        ProcedureFiles files{Access.APINV, Access.APVENDOR, Access.LIMLIST};
        if (!files.Open()) return;
        if (!ReadsThrough([&] { built = projectShowingProgress(rt::TODAY()); })) return;
    }
    {
        // The lock is released before printing, because PrintCashReq takes it again through
        // CashProjectionQueue and one thread cannot lock a std::mutex twice.
        std::lock_guard<std::mutex> hold(projectionLock);
        projection = std::move(built);
    }
    ::PrintCashReq();
}

}  // namespace vlmap
