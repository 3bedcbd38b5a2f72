#include "suite/misc/record_forms.h"

#include <string>

#include "runtime/date.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "suite/standin/lookup.h"

void UPDATECONTACT() {
    suite::Call& call = suite::logRequest("UPDATECONTACT").note("CON:VendorID", std::to_string(CON.VendorID));
    suite::editRecord(call, CON);
}

void UPDATEPHONE() {
    suite::Call& call = suite::logRequest("UPDATEPHONE").note("PHO:VendorID", std::to_string(PHO.VendorID));
    suite::editRecord(call, PHO);
}

void UPDATEEXPIRE() {
    suite::Call& call = suite::logRequest("UPDATEEXPIRE").note("EXP:VendorID", std::to_string(EXP.VendorID));
    suite::editRecord(call, EXP);
}

void UPDATENOTES() {
    suite::Call& call = suite::logRequest("UPDATENOTES")
                            .note("NOTE:VendorID", std::to_string(NOTE.VendorID))
                            .note("NOTE:FileName", NOTE.FileName.str())
                            .note("NOTE:EntityID", NOTE.EntityID.str());
    suite::editRecord(call, NOTE, [] {
        if (NOTE.Date == 0) NOTE.Date = rt::TODAY();
        if (NOTE.UserID.empty()) NOTE.UserID = USERID();
    });
}

void UPDATEIMAGES() {
    bool deleting = GLOBALREQUEST == cl::DeleteRecord;
    suite::Call& call = suite::logRequest("UPDATEIMAGES")
                            .note("IMG:Type", IMG.Type.str())
                            .note("IMG:NumericID", std::to_string(IMG.NumericID));
    if (suite::editRecord(call, IMG) && deleting) REMOVEIMAGEFILE();
}

void UPDATEDROPLIST() {
    std::string list = REPORTFILTER.str();
    suite::Call& call = suite::logRequest("UPDATEDROPLIST").note("REPORTFILTER", list);
    suite::editRecord(call, DPL, [&list] { DPL.FieldName = list; });
}
