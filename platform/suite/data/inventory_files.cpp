#include "suite/data/inventory_files.h"

const rt::Declaration& INMASTERDeclaration() {
    using R = INMASTERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INMASTER", "INM")
        .skip(4)
        .field("ItemID", &R::ItemID)
        .field("Description", &R::Description)
        .skip(16)
        .field("StockUnit", &R::StockUnit)
        .skip(247)
        .field("Serialized", &R::Serialized)
        .field("Cost", &R::Cost)
        .field("DefaultLocation", &R::DefaultLocation)
        .field("DefaultBin", &R::DefaultBin)
        .key("KEYITEMID", {rt::asc("ItemID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& INLOCDeclaration() {
    using R = INLOCRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INLOC", "INL")
        .field("LocationID", &R::LocationID)
        .field("Description", &R::Description)
        .key("KEYLOCATIONID", {rt::asc("LocationID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& INBINDeclaration() {
    using R = INBINRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INBIN", "INBN")
        .field("LocationID", &R::LocationID)
        .field("BinID", &R::BinID)
        .field("Description", &R::Description)
        .key("KEYLOCBIN", {rt::asc("LocationID"), rt::asc("BinID")}, rt::Unique)
        .key("KEYBINID", {rt::asc("BinID")});
    return declaration;
}

const rt::Declaration& INSERIALDeclaration() {
    using R = INSERIALRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INSERIAL", "INS")
        .field("SerialID", &R::SerialID)
        .field("SerialNo", &R::SerialNo)
        .key("KEYSERIALID", {rt::asc("SerialID")}, rt::Unique | rt::AutoInc)
        .key("KEYSERIALNO", {rt::asc("SerialNo")});
    return declaration;
}

const rt::Declaration& INVENDORDeclaration() {
    using R = INVENDORRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INVENDOR", "INV")
        .field("ItemID", &R::ItemID)
        .field("VendorID", &R::VendorID)
        .field("Priority", &R::Priority)
        .field("Catalog", &R::Catalog)
        .field("PurchaseUnit", &R::PurchaseUnit)
        .field("ConversionFactor", &R::ConversionFactor)
        .field("Price", &R::Price)
        .field("MinimumOrder", &R::MinimumOrder)
        .key("KEYITEMVENDOR", {rt::asc("ItemID"), rt::asc("VendorID")})
        .key("KEYVENDORID", {rt::asc("VendorID")});
    return declaration;
}

const rt::Declaration& INCNVRTDeclaration() {
    using R = INCNVRTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INCNVRT", "INC")
        .skip(4)
        .field("ItemID", &R::ItemID)
        .field("Unit", &R::Unit)
        .field("Factor", &R::Factor)
        .key("KEYITEMUNIT", {rt::asc("ItemID"), rt::asc("Unit")}, rt::Unique);
    return declaration;
}

const rt::Declaration& INPURCHDeclaration() {
    using R = INPURCHRecord;
    static const rt::Declaration declaration = rt::Declare<R>("INPURCH", "INPU")
        .field("ItemID", &R::ItemID)
        .field("SerialID", &R::SerialID)
        .field("Quantity", &R::Quantity)
        .key("KEYITEMID", {rt::asc("ItemID")});
    return declaration;
}

thread_local rt::File<INMASTERRecord> INM(INMASTERDeclaration());
thread_local rt::File<INLOCRecord> INL(INLOCDeclaration());
thread_local rt::File<INBINRecord> INBN(INBINDeclaration());
thread_local rt::File<INSERIALRecord> INS(INSERIALDeclaration());
thread_local rt::File<INVENDORRecord> INV(INVENDORDeclaration());
thread_local rt::File<INCNVRTRecord> INC(INCNVRTDeclaration());
thread_local rt::File<INPURCHRecord> INPU(INPURCHDeclaration());
