#include "vlmap/frame/choosers/ledger_choosers.h"

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/store/filter_text.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/relate.h"
#include "suite/standin/registry.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/choosers/chooser_window.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using rt::Align;

void chooseJob() {
    RunChooser({.procedure = "BROWSEJCHEADER",
                .title = "Select a Job",
                .file = &Relate.JCHEADER,
                .record = &Access.JCHEADER,
                .order = JCH.key("KEYJOBID"),
                .columns = {Column("Job", 44, "@s10", "JCH:JobID", JCH.JobID),
                            Column("Job Name", 180, "@s50", "JCH:JobName", JCH.JobName)}});
}

// The job of a picker's row: the text before " - ".
std::string jobOfRow(const std::string& row) { return rt::CLIP(row.substr(0, row.find(" - "))); }

// The jobs of RXQUEUE's rows, by name, where the caller wants the picker;
// the chosen job's row is left as RXQUEUE's current row, or RXQUEUE's
// buffer blank. What the caller had in GLOBALREQUEST and GLOBALRESPONSE
// stays there.
void pickJobByName() {
    std::vector<std::string> jobs;
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) jobs.push_back(jobOfRow(RXQUEUE.RXLINE.str()));
    const std::uint8_t request = GLOBALREQUEST, response = GLOBALRESPONSE;
    GLOBALREQUEST = cl::SelectRecord;
    RunChooser({.procedure = "SELECTJOBBYNAME",
                .title = "Select a Job",
                .file = &Relate.JCHEADER,
                .record = &Access.JCHEADER,
                .order = JCH.key("KEYJOBNAME"),
                .columns = {Column("Job Name", 180, "@s50", "JCH:JobName", JCH.JobName),
                            Column("Job", 44, "@s10", "JCH:JobID", JCH.JobID)},
                .narrow = [&jobs](HeaderSortedBrowse& browse, std::string&) {
                    browse.SetFilter(rt::inListText("JCH:JobID", jobs));
                },
                .onCallersRow = false,
                .place = GLO.INCREMENT});
    const bool chosen = GLOBALRESPONSE == cl::RequestCompleted;
    GLOBALREQUEST = request;
    GLOBALRESPONSE = response;
    if (chosen)
        for (std::size_t i = 1; RXQUEUE.get(i); ++i)
            if (jobOfRow(RXQUEUE.RXLINE.str()) == rt::CLIP(JCH.JobID.str())) return;
    RXQUEUE.RXLINE = "";
}

void chooseCostCode() {
    const std::string job = rt::CLIP(JOBFIELD.str());
    RunChooser({.procedure = "BROWSEJCCOST",
                .title = "Select a Cost Code of Job " + job,
                .file = &Relate.JCCOST,
                .record = &Access.JCCOST,
                .order = JCC.key("KEYJOBCODETYPE"),
                .columns = {Column("Cost Code", 60, "@s14", "JCC:EntryMask", JCC.EntryMask),
                            Column("Description", 180, "@s100", "JCC:Description", JCC.Description)},
                .narrow = [job](HeaderSortedBrowse& browse, std::string& scope) {
                    scope = job;
                    browse.AddRange(JCC.JobID, scope);
                    JCC.JobID = job;  // the caller's cost code is looked for on the job
                }});
}

void chooseAccount() {
    const AccountKind kind = AccountKindAsked();
    std::string filter;
    if (!ReadsThrough([&] { filter = AccountKindFilter(kind); })) return;  // told; the lookup cancelled
    RunChooser({.procedure = "BROWSEGLMASTER",
                .title = AccountChooserTitle(kind),
                .file = &Relate.GLMASTER,
                .record = &Access.GLMASTER,
                .order = GLM.key("KEYACCOUNT"),
                .columns = {Column("Account", 52, "@s12", "GLM:Account", GLM.Account),
                            Column("Description", 170, "@s40", "GLM:Description", GLM.Description)},
                .narrow = [filter](HeaderSortedBrowse& browse, std::string&) {
                    if (!filter.empty()) browse.SetFilter(filter);
                }});
}

void chooseBatch() {
    RunChooser({.procedure = "SELECTAPBATCH",
                .title = "Select a Payables Batch",
                .file = &Relate.APBATCH,
                .record = &Access.APBATCH,
                .order = APB.key("KeyBatchID"),
                .columns = {Column("Batch", 30, "@n_5", "APB:BatchID", APB.BatchID, Align::Right),
                            Column("Description", 110, "@s25", "APB:Description", APB.Description),
                            Column("User", 44, "@s10", "APB:UserID", APB.UserID)}});
}

void chooseLocation() {
    RunChooser({.procedure = "BROWSEINLOC",
                .title = "Select a Location",
                .file = &Relate.INLOC,
                .record = &Access.INLOC,
                .order = INL.key("KEYLOCATIONID"),
                .columns = {Column("Location", 48, "@s10", "INL:LocationID", INL.LocationID),
                            Column("Description", 140, "@s30", "INL:Description", INL.Description)}});
}

void chooseArea() {
    const std::string location = rt::CLIP(JOBFIELD.str());
    RunChooser({.procedure = "BROWSEINBIN",
                .title = "Select an Area of Location " + location,
                .file = &Relate.INBIN,
                .record = &Access.INBIN,
                .order = INBN.key("KEYLOCBIN"),
                .columns = {Column("Area", 48, "@s10", "INBN:BinID", INBN.BinID),
                            Column("Description", 140, "@s30", "INBN:Description", INBN.Description)},
                .narrow = [location](HeaderSortedBrowse& browse, std::string& scope) {
                    scope = location;
                    browse.AddRange(INBN.LocationID, scope);
                    INBN.LocationID = location;  // the caller's area is looked for in the location
                }});
}

struct Registered {
    const char* procedure;
    suite::Chooser chooser;
};

constexpr Registered kChoosers[] = {
    {"BROWSEJCHEADER", chooseJob},   {"BROWSEJCCOST", chooseCostCode},  {"SELECTJOBBYNAME", pickJobByName},
    {"BROWSEGLMASTER", chooseAccount}, {"SELECTAPBATCH", chooseBatch}, {"BROWSEINLOC", chooseLocation},
    {"BROWSEINBIN", chooseArea},
};

}  // namespace

void SetLedgerChoosers() {
    for (const Registered& r : kChoosers) suite::setChooser(r.procedure, r.chooser);
}

void ClearLedgerChoosers() {
    for (const Registered& r : kChoosers) suite::setChooser(r.procedure, nullptr);
}

std::vector<const char*> LedgerChooserProcedures() {
    std::vector<const char*> names;
    for (const Registered& r : kChoosers) names.push_back(r.procedure);
    return names;
}

}  // namespace vlmap
