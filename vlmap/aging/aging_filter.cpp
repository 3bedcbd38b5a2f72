// The aging formats' due-date presets and selection text.

#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/filter_text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/frame/formats/format_lock.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

// Turns the posted invoice format in the APL buffer into the filter text for a view of invoices,
// and tells the caller which condition leads so that the view can be read by a matching key.
// BuildAgingFilter clears this string, has the add functions append to it in turn and trims the
// front; AgingViewKey then maps the returned lead to a key. PresetDueDates is the one function
// here that changes and stores the format. The string is per thread, so it has to be built on the
// thread that reads it.
thread_local std::string AgingFilter;

namespace {

constexpr const char* kLimits = "APLimits";

// Both distances count days back from today, ends included: 31-60 on day 80000 means due dates
// 79940 to 79969.
struct Preset {
    const char* name;
    int nearest;  // the newest due date's distance from today
    int oldest;   // the oldest's; 0: none (from day 0)
};
constexpr Preset kPresets[] = {
    {"1-30", 1, 30}, {"31-60", 31, 60}, {"61-90", 61, 90}, {"91-120", 91, 120}, {"121+", 121, 0},
};

const Preset* presetNamed(const std::string& name) {
    for (const Preset& p : kPresets)
        if (name == p.name) return &p;
    return nullptr;
}

bool dueDatePreset() { return APL.DateLimitType == "D"; }

void add(const std::string& text) { AgingFilter += text; }

std::string number(std::int64_t n) { return std::to_string(n); }

// The values of one of the format's lists, in the order they were added.
template <class Value>
std::vector<Value> listValues(const char* list) {
    // Walks KEYLIMIT from the first entry of this list and stops at the first row of another file,
    // format or list. It works in the shared LL buffer, so whatever LL held before the call is
    // lost.
    std::vector<Value> values;
    LL.CLEAR();
    LL.LimitFile = kLimits;
    LL.LimitID = APL.LimitID;
    LL.LimitType = list;
    const rt::KeyRef key = LL.key("KEYLIMIT");
    RequireRead(LL.SET(key, key));
    while (RowRead(LL.NEXT()) && LL.LimitFile == kLimits && LL.LimitID == APL.LimitID && LL.LimitType == list) {
        if constexpr (std::is_same_v<Value, std::string>)
            values.push_back(LL.StringValue.str());
        else
            values.push_back(LL.NumericValue);
    }
    return values;
}

void addPayStatusCondition() {
    const std::string open = "(UPPER(API:PayStatusFlag)='O' or UPPER(API:PayStatusFlag)='U' )";
    // With no status ticked the filter has to match nothing.
    if (!APL.PayStatusOpen && !APL.PayStatusReady && !APL.PayStatusPaid) {
        add(" and 0=1");
        return;
    }
    std::string group = " and (";
    // Open and Ready split the O and U invoices by their pending amounts: Open takes those with
    // both amounts zero, Ready those with either one nonzero. Ticked together they cover both
    // halves, so the amounts drop out of the test.
    if (APL.PayStatusOpen && APL.PayStatusReady)
        group += " UPPER(API:PayStatusFlag)='O' or UPPER(API:PayStatusFlag)='U' or";
    else if (APL.PayStatusOpen)
        group += " (" + open + " and (API:PendingPayments=0 and API:RetentionToBePosted=0)) or";
    else if (APL.PayStatusReady)
        group += " (" + open + " and (API:PendingPayments <> 0 or API:RetentionToBePosted <> 0)) or";
    if (APL.PayStatusPaid) group += " UPPER(API:PayStatusFlag)='P' or";
    // Every piece ends in " or", so the last three characters go before the bracket closes. The
    // early return above guarantees that there is a piece to trim.
    group.resize(group.size() - 3);
    add(group + ")");
}

void addFiscalPeriodCondition() {
    if (APL.SelectedFP != 1) return;
    add(" and API:FPPosted>=" + APL.FPFrom.value().toText(0) + " and API:FPPosted<=" + APL.FPTo.value().toText(0));
}

void addJobCondition() {
    // Non-job invoices have no job to compare, so "N" is tested first and overrides any range or
    // list of jobs. When all jobs are selected with neither "J" nor "N", nothing is added.
    if (APL.JobNonJob == "N") {
        add(" and CLIP(API:JobID) = ''");
    } else if (APL.SelectedJobs == 0 && APL.JobNonJob == "J") {
        add(" and UPPER(API:JobID) NOT= ''");
    } else if (APL.SelectedJobs == 1) {
        add(" and UPPER(API:JobID)>=" + rt::filterText(APL.JobFrom.str()) +
            " and UPPER(API:JobID)<=" + rt::filterText(APL.JobTo.str()));
    } else if (APL.SelectedJobs == 2) {
        add(" and " + rt::inListText("UPPER(API:JobID)", listValues<std::string>("JobID")));
    }
}

void addVendorCondition() {
    if (APL.SelectedVendors == 1) {
        add(" and API:VendorID>=" + number(APL.VendorFrom) + " and API:VendorID<=" + number(APL.VendorTo));
    } else if (APL.SelectedVendors == 2) {
        add(" and " + rt::inListText("API:VendorID", listValues<std::int64_t>("VendorID")));
    }
}

void addDueDates(rt::Date today) {
    const Preset* p = presetNamed(APL.LabelFormat.str());
    if (!p) {
        if (APL.LabelFormat == "User")
            add(" and API:DueDate>=" + number(APL.DateFrom) + " and API:DueDate<=" + number(APL.DateTo));
        return;
    }
    // An open-ended preset gets an upper bound only: 121+ on day 80000 gives due dates below
    // 79880.
    if (p->oldest == 0) {
        add(" and API:DueDate<" + number(today - (p->nearest - 1)));
        return;
    }
    add(" and API:DueDate>=" + number(today - p->oldest) + " and API:DueDate<" + number(today - (p->nearest - 1)));
}

// Several fields serve a purpose here that their names do not show: PayStatusUnposted selects held
// invoices, NameFrom and NameTo bound the check number, DuplicateNumber chooses between an account
// range and an account list, and PrintOrder limits the vendor type. The last one tests APV:Type,
// so the view needs the vendor file as well.
void addRest(rt::Date today) {
    if (APL.InvoiceType == "T" || APL.InvoiceType == "S") add(" and API:Type =" + rt::filterText(APL.InvoiceType.str()));
    if (APL.PayStatusUnposted) add(" and API:HoldPayment <> 0");
    if (APL.SelectedRef)
        add(" and API:CheckNo>=" + rt::filterText(APL.NameFrom.str()) +
            " and API:CheckNo<=" + rt::filterText(APL.NameTo.str()));
    if (APL.SelectedDates == 1) {
        if (APL.DateLimitType == "I")
            add(" and API:InvoiceDate>=" + number(APL.DateFrom) + " and API:InvoiceDate<=" + number(APL.DateTo));
        else if (dueDatePreset())
            addDueDates(today);
    }
    if (APL.DuplicateNumber == 1)
        add(" and API:APAccount>=" + rt::filterText(APL.LienCPFilename.str()) +
            " and API:APAccount<" + rt::filterText(APL.LienUPFilename.str()));
    else if (APL.DuplicateNumber == 2)
        add(" and " + rt::inListText("UPPER(API:APAccount)", listValues<std::string>("APAccounts")));
    if (APL.PrintOrder == "V" || APL.PrintOrder == "S") add(" and APV:Type =" + rt::filterText(APL.PrintOrder.str()));
}

}  // namespace

// Both ends are inclusive. A name that is not a preset, such as "User", gives no range, which
// leaves the caller's own dates alone.
std::optional<DateRange> DuePresetRange(const std::string& preset, rt::Date today) {
    const Preset* p = presetNamed(preset);
    if (!p) return std::nullopt;
    return DateRange{p->oldest ? today - p->oldest : 0, today - p->nearest};
}

void PresetDueDates(rt::Date today) {
    if (!dueDatePreset()) return;
    if (const std::optional<DateRange> range = DuePresetRange(APL.LabelFormat.str(), today)) {
        APL.DateFrom = range->from;
        APL.DateTo = range->to;
    }
    // A format locked by another user is not stored, but the dates set above stay in the buffer
    // for this run.
    if (LockedByAnother(APLimitsFormat(), LockRule::OwnerMustExist)) return;
    // GET refills the buffer from the file, so the wanted values are copied first and put back
    // before PUT.
    const APLIMITSRecord wanted = APL;
    int code = APL.GET(APL.key("KEYLIMITID"));
    if (code == 0) {
        static_cast<APLIMITSRecord&>(APL) = wanted;
        code = APL.PUT();
    }
    // A failed read or write is reported, and the buffer still ends up with the wanted dates.
    if (code != 0) {
        rt::MESSAGE(rt::ERROR() + " Saving APLimits");
        static_cast<APLIMITSRecord&>(APL) = wanted;
    }
}

AgingLead BuildAgingFilter(rt::Date today) {
    AgingFilter.clear();
    AgingLead lead = AgingLead::PayStatus;
    // Vendors come before jobs and jobs before periods. The leading condition is added first, so
    // the text begins with the field that the chosen key is meant to serve.
    if (APL.SelectedVendors != 0) {
        lead = AgingLead::Vendors;
        addVendorCondition();
        addJobCondition();
        addFiscalPeriodCondition();
        addPayStatusCondition();
    } else if (APL.SelectedJobs != 0) {
        lead = AgingLead::Jobs;
        addJobCondition();
        addVendorCondition();
        addFiscalPeriodCondition();
        addPayStatusCondition();
    } else if (APL.SelectedFP) {
        lead = AgingLead::Periods;
        addFiscalPeriodCondition();
        addVendorCondition();
        addJobCondition();
        addPayStatusCondition();
    } else {
        addPayStatusCondition();
        addVendorCondition();
        addJobCondition();
        addFiscalPeriodCondition();
    }
    addRest(today);
    // Each condition starts with " and", and these four characters are dropped from the first. The
    // pay status step runs in every branch and always adds text, so there is always something to
    // cut.
    AgingFilter = rt::CLIP(AgingFilter).substr(4);
    return lead;
}

// Expects the lead returned by BuildAgingFilter for the same format.
rt::KeyRef AgingViewKey(AgingLead lead) {
    switch (lead) {
        case AgingLead::Vendors: return API.key("KEYVENDORID");
        case AgingLead::Jobs: return API.key("KEYJOBID");
        case AgingLead::Periods: return API.key("KEYFPPOSTED");
        case AgingLead::PayStatus: break;
    }
    return API.key("KEYPAYSTATUSFLAG");
}

}  // namespace vlmap
