#include "vlmap/frame/choosers/ledger_choosers.h"

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/store/filter_text.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/library.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/in/lookups.h"
#include "suite/standin/registry.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/choosers/chooser_window.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using rt::Align;

// The title the lookup's library gives its window.
std::string titleOf(const std::string& procedure) {
    for (const suite::Library* library : SiblingLibraries())
        for (const suite::ExportedProcedure& p : library->exports())
            if (rt::UPPER(p.name) == rt::UPPER(procedure)) return std::string(p.title);
    return procedure;
}

// Shows the chooser declared for the lookup `procedure` under the title its
// library gives it, followed by `about` (the job whose cost codes are
// listed).
void show(const std::string& procedure, ChooserDecl decl, const std::string& about = "") {
    decl.procedure = procedure;
    decl.title = titleOf(procedure) + (about.empty() ? "" : " " + about);
    RunChooser(decl);
}

void chooseJob(const std::string& procedure) {
    show(procedure, {.file = &Relate.JCHEADER,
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
void pickJobByName(const std::string& procedure) {
    std::vector<std::string> jobs;
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) jobs.push_back(jobOfRow(RXQUEUE.RXLINE.str()));
    const std::uint8_t request = GLOBALREQUEST, response = GLOBALRESPONSE;
    GLOBALREQUEST = cl::SelectRecord;
    RunChooser({.procedure = procedure,
                .title = "Select a Job by Name",
                .file = &Relate.JCHEADER,
                .record = &Access.JCHEADER,
                .order = JCH.key("KEYJOBNAME"),
                .columns = {Column("Job Name", 180, "@s50", "JCH:JobName", JCH.JobName),
                            Column("Job", 44, "@s10", "JCH:JobID", JCH.JobID)},
                .narrow = [&jobs](HeaderSortedBrowse& browse) { browse.SetFilter(rt::inListText("JCH:JobID", jobs)); },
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

void chooseCostCode(const std::string& procedure) {
    const std::string job = rt::CLIP(JOBFIELD.str());
    show(procedure,
         {.file = &Relate.JCCOST,
          .record = &Access.JCCOST,
          .order = JCC.key("KEYJOBCODETYPE"),
          .columns = {Column("Cost Code", 60, "@s14", "JCC:EntryMask", JCC.EntryMask),
                      Column("Description", 180, "@s100", "JCC:Description", JCC.Description)},
          .narrow = OwnedBy(JCC.JobID, job)},
         job);
}

void chooseAccount(const std::string& procedure) {
    const AccountKind kind = AccountKindAsked();
    std::string filter;
    if (!ReadsThrough([&] { filter = AccountKindFilter(kind); })) return;  // told; the lookup cancelled
    RunChooser({.procedure = procedure,
                .title = AccountChooserTitle(kind),
                .file = &Relate.GLMASTER,
                .record = &Access.GLMASTER,
                .order = GLM.key("KEYACCOUNT"),
                .columns = {Column("Account", 52, "@s12", "GLM:Account", GLM.Account),
                            Column("Description", 170, "@s40", "GLM:Description", GLM.Description)},
                .narrow = [filter](HeaderSortedBrowse& browse) {
                    if (!filter.empty()) browse.SetFilter(filter);
                }});
}

void chooseBatch(const std::string& procedure) {
    show(procedure, {.file = &Relate.APBATCH,
                     .record = &Access.APBATCH,
                     .order = APB.key("KeyBatchID"),
                     .columns = {Column("Batch", 30, "@n_5", "APB:BatchID", APB.BatchID, Align::Right),
                                 Column("Description", 110, "@s25", "APB:Description", APB.Description),
                                 Column("User", 44, "@s10", "APB:UserID", APB.UserID)}});
}

void chooseLocation(const std::string& procedure) {
    show(procedure, {.file = &Relate.INLOC,
                     .record = &Access.INLOC,
                     .order = INL.key("KEYLOCATIONID"),
                     .columns = {Column("Location", 48, "@s10", "INL:LocationID", INL.LocationID),
                                 Column("Description", 140, "@s30", "INL:Description", INL.Description)}});
}

void chooseArea(const std::string& procedure) {
    const std::string location = rt::CLIP(JOBFIELD.str());
    show(procedure,
         {.file = &Relate.INBIN,
          .record = &Access.INBIN,
          .order = INBN.key("KEYLOCBIN"),
          .columns = {Column("Area", 48, "@s10", "INBN:BinID", INBN.BinID),
                      Column("Description", 140, "@s30", "INBN:Description", INBN.Description)},
          .narrow = OwnedBy(INBN.LocationID, location)},
         location);
}

void chooseCostCodeOfList(const std::string& procedure) {
    show(procedure, {.file = &Relate.JCCODE,
                     .record = &Access.JCCODE,
                     .order = JCD.key("KEYCOSTCODE"),
                     .columns = {Column("Cost Code", 50, "@s10", "JCD:CostCode", JCD.CostCode),
                                 Column("Description", 140, "@s30", "JCD:Description", JCD.Description)}});
}

void chooseFiscalPeriod(const std::string& procedure) {
    show(procedure, {.file = &Relate.GLFISCAL,
                     .record = &Access.GLFISCAL,
                     .order = GLF.key("KEYFISCALPERIODUP"),
                     .columns = {Column("Period", 30, "@n_5", "GLF:FiscalPeriod", GLF.FiscalPeriod, Align::Right),
                                 Column("Description", 80, "@s15", "GLF:Description", GLF.Description)}});
}

void chooseItem(const std::string& procedure) {
    show(procedure, {.file = &Relate.INMASTER,
                     .record = &Access.INMASTER,
                     .order = INM.key("KEYITEMID"),
                     .columns = {Column("Item", 64, "@s15", "INM:ItemID", INM.ItemID),
                                 Column("Description", 200, "@s60", "INM:Description", INM.Description)}});
}

void chooseVendorItem(const std::string& procedure) {
    const uint32_t vendor = suite::vendorInFilter(REPORTFILTER.str());
    show(procedure,
         {.file = &Relate.INVENDOR,
          .record = &Access.INVENDOR,
          .order = INV.key("KEYITEMVENDOR"),
          .columns = {Column("Item", 64, "@s15", "INV:ItemID", INV.ItemID),
                      Column("Catalog", 90, "@s20", "INV:Catalog", INV.Catalog)},
          .narrow = OwnedBy(INV.VendorID, vendor)},
         vendor ? std::to_string(vendor) : "");
}

void chooseEquipment(const std::string& procedure) {
    show(procedure, {.file = &Relate.EQHEADER,
                     .record = &Access.EQHEADER,
                     .order = EQH.key("KEYEQUIPMENTID"),
                     .columns = {Column("Equipment", 48, "@s10", "EQH:EquipmentID", EQH.EquipmentID),
                                 Column("Description", 140, "@s30", "EQH:Description", EQH.Description)}});
}

void chooseCostCategory(const std::string& procedure) {
    const std::string equipment = rt::CLIP(EQUIPFIELD.str());
    show(procedure,
         {.file = &Relate.EQCOST,
          .record = &Access.EQCOST,
          .order = EQC.key("KEYRECORDID"),
          .columns = {Column("Category", 48, "@s10", "EQC:CostCategory", EQC.CostCategory),
                      Column("Unit", 30, "@s5", "EQC:Unit", EQC.Unit)},
          .narrow = OwnedBy(EQC.EquipmentID, equipment)},
         equipment);
}

void choosePurchaseOrder(const std::string& procedure) {
    show(procedure, {.file = &Relate.POMASTER,
                     .record = &Access.POMASTER,
                     .order = POM.key("KEYPONUMBER"),
                     .columns = {Column("PO Number", 64, "@s15", "POM:PONumber", POM.PONumber),
                                 Column("Vendor", 44, "@n_10", "POM:VendorID", POM.VendorID, Align::Right)}});
}

void chooseCustomer(const std::string& procedure) {
    show(procedure,
         {.file = &Relate.ARCUST,
          .record = &Access.ARCUST,
          .order = ARC.key("KEYCUSTOMERID"),
          .columns = {Column("Customer", 44, "@n_10", "ARC:CustomerID", ARC.CustomerID, Align::Right),
                      Column("Name", 180, "@s50", "ARC:CustomerName", ARC.CustomerName)}});
}

void chooseContact(const std::string& procedure) {
    show(procedure, {.file = &Relate.CMMASTER,
                     .record = &Access.CMMASTER,
                     .order = CMM.key("KEYRECORDID"),
                     .columns = {Column("Contact", 44, "@n_10", "CMM:RecordID", CMM.RecordID, Align::Right),
                                 Column("Name", 180, "@s50", "CMM:Name", CMM.Name)}});
}

void chooseEmployee(const std::string& procedure) {
    show(procedure, {.file = &Relate.PREMP,
                     .record = &Access.PREMP,
                     .order = PRE.key("KEYEMPLOYEEID"),
                     .columns = {Column("Employee", 40, "@n_5", "PRE:EmployeeID", PRE.EmployeeID, Align::Right),
                                 Column("Name", 180, "@s50", "PRE:Name", PRE.Name)}});
}

struct Registered {
    const char* procedure;
    suite::Chooser chooser;
};

constexpr Registered kChoosers[] = {
    {"BROWSEJCHEADER", chooseJob},        {"BROWSEJCCOST", chooseCostCode},        {"SELECTJOBBYNAME", pickJobByName},
    {"BROWSEGLMASTER", chooseAccount},    {"SELECTAPBATCH", chooseBatch},          {"BROWSEINLOC", chooseLocation},
    {"BROWSEINBIN", chooseArea},          {"BROWSEJCCODE", chooseCostCodeOfList},  {"BROWSEGLFISCAL", chooseFiscalPeriod},
    {"BROWSEINMASTER", chooseItem},       {"BROWSEINVENDOR", chooseVendorItem},    {"BROWSEEQHEADER", chooseEquipment},
    {"BROWSEEQCOST", chooseCostCategory}, {"BROWSEPOMASTER", choosePurchaseOrder}, {"BROWSEARCUST", chooseCustomer},
    {"BROWSECMMASTER", chooseContact},    {"BROWSEPREMP", chooseEmployee},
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
