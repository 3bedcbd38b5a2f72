#pragma once
// The rows of APLIEN as every writer makes and finds them: the check run,
// the instant checks of both invoice forms and the waiver made from an
// earlier payment. Each works on the APLW buffer and needs APLIEN open.
//
// A failed write is told in an OK box without title: the runtime's error
// text, clipped, and the phrase of the operation; the caller goes on with its
// next row. A writer of many rows holds the failures instead
// (LienFailuresHeld) and tells them once, with what it did.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/date.h"

namespace vlmap {

inline constexpr const char* LienSaving = " Saving APLien";
inline constexpr const char* LienInserting = " Inserting APLien";
inline constexpr const char* LienNumbering = " Autoincrementing APLien";
inline constexpr const char* LienDeleting = " Deleting APLien";

void TellLienFailure(const char* phrase);

// While one lives on its thread, TellLienFailure keeps the failures here
// rather than telling them.
class LienFailuresHeld {
public:
    LienFailuresHeld();
    ~LienFailuresHeld();
    LienFailuresHeld(const LienFailuresHeld&) = delete;
    LienFailuresHeld& operator=(const LienFailuresHeld&) = delete;

    // Empty when every write went through; else the first failure as
    // TellLienFailure would tell it, and how many more followed.
    std::string told() const;

private:
    friend void TellLienFailure(const char* phrase);
    LienFailuresHeld* previous_;
    std::string first_;
    int more_ = 0;
};

// What a creator puts into a new row; every other field starts zero or blank.
struct NewLienRow {
    uint32_t vendor = 0;
    std::string check;  // a voucher's bare number, without "EFT"
    rt::Decimal amount;
    rt::Date checkDate = 0;
    rt::Date cutoff = 0;
    std::string job;
    std::string costCode;
    uint8_t currentRun = 0;
    std::string coPayee;
    uint8_t print = 0;  // APLW:Print, the mark of a designed release
};

// Inserts `row` under a fresh id and answers the id; 0 after a failure.
uint32_t AddLienRow(const NewLienRow& row);

// Reads row `id` into APLW; false when it cannot be read.
bool FetchLienRow(uint32_t id);

// Every row of the current run moves to the previous runs; answers the ids
// it moved.
std::vector<uint32_t> EndCurrentLienRun();

// The id of the first row of `check` paid to `vendor`, 0 when there is none.
uint32_t FindLienRow(const std::string& check, uint32_t vendor);

// The id of the current run's row of `check`, `vendor` and `job` (the row a
// check-run payment tops up), 0 when there is none.
uint32_t FindCurrentLienRow(const std::string& check, uint32_t vendor, const std::string& job);

// The ids of the rows of the current run (1) or of the previous runs (0),
// in vendor order, read aside: the APLW buffer is left as it was.
std::vector<uint32_t> LienRunIds(uint8_t currentRun);

// The ids of the rows whose APLW:Print is `mark`, in id order, read aside.
std::vector<uint32_t> LienIdsMarked(uint8_t mark);

// The name of co-payee vendor `vendor`, blank for 0 or a missing vendor; the
// APVENDOR buffer is left as it was.
std::string LienCoPayeeName(uint32_t vendor);

}  // namespace vlmap

