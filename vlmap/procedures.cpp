/*
 * Gathers the subsystems' procedure tables into titled groups and finds or runs a procedure by
 * name. The groups are the single source: the flat list is made from them, and a lookup searches
 * that list and then the unlisted table. Both lists are built on first use and kept.
 */
#include "vlmap/procedures.h"

#include <stdexcept>
#include <string>

namespace vlmap {

const std::vector<ProcedureGroup>& procedureGroups() {
    static const std::vector<ProcedureGroup> groups{
        {"Vendors", {vendorProcedures}},
        {"Invoice batches and entry", {batchProcedures, batchIoProcedures, invoiceProcedures}},
        {"Payments and voids", {paymentProcedures, voidProcedures}},
        {"Check run and register", {checkRunProcedures, checkFormProcedures, formMakerProcedures}},
        {"Lien waivers", {lienProcedures}},
        {"Aging and cash requirements", {agingProcedures}},
        {"Subcontract review", {subcontractProcedures}},
        {"Proof and tax reports", {reportProcedures}},
        {"Vendor lists and labels", {vendorListProcedures}},
        {"1099 reporting", {tax1099Procedures}},
        {"Settings", {frameProcedures}},
    };
    return groups;
}

const std::vector<suite::ProcedureTable>& exportedProcedures() {
    static const std::vector<suite::ProcedureTable> tables = [] {
        std::vector<suite::ProcedureTable> all;
        for (const ProcedureGroup& group : procedureGroups())
            all.insert(all.end(), group.tables.begin(), group.tables.end());
        return all;
    }();
    return tables;
}

const suite::ExportedProcedure* FindModuleProcedure(std::string_view name) {
    std::vector<suite::ProcedureTable> tables = exportedProcedures();
    // Added to this call's own copy, so the unlisted procedures can be found here yet never appear
    // in exportedProcedures. Being last, they are searched last; if two tables held the same name,
    // the earlier one would win.
    tables.push_back(unlistedInvoiceProcedures);
    for (const suite::ProcedureTable& table : tables)
        for (const suite::ExportedProcedure& procedure : table)
            if (procedure.name == name) return &procedure;
    return nullptr;
}

void RunProcedure(std::string_view name) {
    const suite::ExportedProcedure* procedure = FindModuleProcedure(name);
    // Throws before anything has run.
    if (procedure == nullptr) throw std::logic_error("the module has no procedure " + std::string(name));
    procedure->run();
}

}  // namespace vlmap
