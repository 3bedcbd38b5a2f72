#pragma once
// The procedures the module exports by name: each subsystem's folder holds
// its own table (procedures.cpp), and the module lists the subsystems once.
// A new procedure goes into its subsystem's table; a new subsystem adds its
// table here.

#include <string_view>
#include <vector>

#include "suite/data/library.h"

namespace vlmap {

extern const suite::ProcedureTable frameProcedures;
extern const suite::ProcedureTable vendorProcedures;
extern const suite::ProcedureTable batchProcedures;
extern const suite::ProcedureTable batchIoProcedures;
extern const suite::ProcedureTable invoiceProcedures;
extern const suite::ProcedureTable checkFormProcedures;
extern const suite::ProcedureTable paymentProcedures;
extern const suite::ProcedureTable checkRunProcedures;
extern const suite::ProcedureTable formMakerProcedures;
extern const suite::ProcedureTable voidProcedures;
extern const suite::ProcedureTable agingProcedures;
extern const suite::ProcedureTable subcontractProcedures;
extern const suite::ProcedureTable reportProcedures;
extern const suite::ProcedureTable vendorListProcedures;
extern const suite::ProcedureTable lienProcedures;
extern const suite::ProcedureTable tax1099Procedures;

// The procedures as a clerk looks for them: by subsystem, each group a
// title and its subsystems' tables.
struct ProcedureGroup {
    std::string_view title;
    std::vector<suite::ProcedureTable> tables;
};
const std::vector<ProcedureGroup>& procedureGroups();

// The subsystems' tables, in the groups' order.
const std::vector<suite::ProcedureTable>& exportedProcedures();

// Invoice entry's procedures that only the module's own code runs (the
// trade and retention invoice forms, opened from a batch, and the rebuild of
// a batch invoice's payment rows, which the import runs): reached by name,
// never listed.
extern const suite::ProcedureTable unlistedInvoiceProcedures;

// The module's procedure `name`, listed or not; null when no table holds it.
const suite::ExportedProcedure* FindModuleProcedure(std::string_view name);

// Runs the module's procedure `name`, listed or not, as the host runs one:
// how a subsystem opens a window of a subsystem above it, which it may not
// name in code. The request is the caller's GLOBALREQUEST. A name no table
// holds is a fault of the program (std::logic_error).
void RunProcedure(std::string_view name);

}  // namespace vlmap
