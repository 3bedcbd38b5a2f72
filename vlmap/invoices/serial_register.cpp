/*
 * Turns a typed serial number into an INSERIAL id, reusing the row found by key or else numbering
 * and inserting one.
 */
#include "vlmap/invoices/serial_register.h"

#include "suite/data/access.h"
#include "suite/data/inventory_files.h"

namespace vlmap {

uint32_t RegisterSerial(const rt::Text<40>& serial, SerialFailure& failure) {
    failure = SerialFailure::None;
    INS.CLEAR();
    INS.SerialNo = serial;
    // SET may land on a later number, hence the equality test.
    if (INS.SET(INS.key("KEYSERIALNO"), INS.key("KEYSERIALNO")) == 0 && INS.NEXT() == 0 && INS.SerialNo == serial)
        return INS.SerialID;
    if (Access.INSERIAL.TryPrimeAutoInc() != 0) {
        failure = SerialFailure::Numbering;
        return 0;
    }
    // The lookup may have read another number's row into INS.
    INS.SerialNo = serial;
    if (Access.INSERIAL.TryInsert() != 0) {
        failure = SerialFailure::Inserting;
        return 0;
    }
    return INS.SerialID;
}

}  // namespace vlmap
