#include "suite/data/equipment_files.h"

const rt::Declaration& EQHEADERDeclaration() {
    using R = EQHEADERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("EQHEADER", "EQH")
        .field("EquipmentID", &R::EquipmentID)
        .field("Description", &R::Description)
        .field("Active", &R::Active)
        .key("KEYEQUIPMENTID", {rt::asc("EquipmentID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& EQCODEDeclaration() {
    using R = EQCODERecord;
    static const rt::Declaration declaration = rt::Declare<R>("EQCODE", "EQD")
        .field("CategoryID", &R::CategoryID)
        .field("Description", &R::Description)
        .key("KEYCATEGORYID", {rt::asc("CategoryID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& EQCOSTDeclaration() {
    using R = EQCOSTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("EQCOST", "EQC")
        .field("EquipmentID", &R::EquipmentID)
        .field("CostCategory", &R::CostCategory)
        .field("Unit", &R::Unit)
        .field("MeterCode", &R::MeterCode)
        .key("KEYRECORDID", {rt::asc("EquipmentID"), rt::asc("CostCategory")}, rt::Unique)
        .key("KEYCOSTCATEGORY", {rt::asc("CostCategory")});
    return declaration;
}

thread_local rt::File<EQHEADERRecord> EQH(EQHEADERDeclaration());
thread_local rt::File<EQCODERecord> EQD(EQCODEDeclaration());
thread_local rt::File<EQCOSTRecord> EQC(EQCOSTDeclaration());
