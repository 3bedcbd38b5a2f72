#include "suite/eq/lookups.h"

#include "suite/data/equipment_files.h"
#include "suite/data/globals.h"
#include "suite/standin/lookup.h"

void BROWSEEQHEADER() {
    suite::chooseRow(suite::logRequest("BROWSEEQHEADER", {{"EQH:EquipmentID", EQH.EquipmentID.str()}}), EQH,
                     "KEYEQUIPMENTID");
}

void BROWSEEQCOST() {
    std::string equipment = EQUIPFIELD.str();
    const suite::Call& call =
        suite::logRequest("BROWSEEQCOST", {{"EQUIPFIELD", equipment}, {"EQC:CostCategory", EQC.CostCategory.str()}});
    suite::chooseRow(call, EQC, "KEYRECORDID", [&equipment] { EQC.EquipmentID = equipment; });
}
