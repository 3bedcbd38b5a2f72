#pragma once
// APCNUMBERS: one row per face the check run has printed and not posted yet.
// The check-print builder writes them with the faces, in the same write and
// outside the run's transaction, so that a run that dies after printing
// leaves its numbers for the next run, which numbers its forms past them.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct APCNUMBERSRecord {
    uint32_t RecordID = 0;
    rt::Text<12> Account;
    rt::Text<1> Kind;          // "C" a check form, "V" a voucher on blank paper
    rt::Dec<15,0> Number;      // the form's number, without "EFT"
    rt::Text<15> CheckNumber;  // as printed: "1001", "EFT501"
    rt::Text<50> VendorName;
    rt::Dec<15,2> Amount;
    rt::Text<10> UserID;
    rt::Date PrintedDate = 0;
    rt::Time PrintedTime = 0;
};
const rt::Declaration& APCNUMBERSDeclaration();
extern thread_local rt::File<APCNUMBERSRecord> APCN;
