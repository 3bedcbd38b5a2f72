#pragma once
// The job payments a waiver can be made from: those paid on or after a
// cutoff date, up to a bound fixed when the list is first loaded, whose check
// has no waiver of the paid vendor yet (card payments always listed), newest
// first.
//
// Moving the cutoff later drops rows without reading; moving it earlier reads
// only the span not yet read and merges it in. The columns sort by their
// headers: a click sorts ascending ("[+]"), a click on "[+]" descending
// ("[-]"); Shift with a click gives back the opening order ("Date[-]"). The
// row chosen before a sort stays chosen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace vlmap {

struct EarlierPayment {
    uint32_t LPQVENDORID = 0;
    rt::Text<50> LPQVENDORNAME;
    rt::Text<20> LPQCHECKNO;
    rt::Date LPQDATE = 0;
    rt::Dec<15, 2> LPQAMOUNT;
    rt::Text<10> LPQJOBID;
    rt::Text<50> LPQJOBNAME;
    rt::Text<14> LPQCOSTCODE;
    rt::Text<50> LPQCOPAYEE;
    rt::Date LPQCUTOFFDATE = 0;
    uint32_t LPQRECORDID = 0;  // the row's serial number in the list
};

inline constexpr int kEarlierPaymentColumns = 7;

class EarlierPayments {
public:
    // The bound, today + 360, is fixed here; nothing is read yet.
    EarlierPayments();

    // The rows for cutoff date `cutoff` (APINVPMT, APINV, APVENDOR, APLIEN and
    // JCHEADER open); after a read the first row is chosen.
    void Load(rt::Date cutoff);
    // A click on the header of `column` (1 to 7), with Shift or without.
    void HeaderClick(int column, bool shift);

    const std::vector<EarlierPayment>& Rows() const { return rows_; }
    const std::string& Header(int column) const { return headers_[std::size_t(column - 1)]; }
    // The chosen row, from 1; 0 none.
    int chosen = 0;

private:
    void read(rt::Date from, rt::Date to);
    void sortBy(int column, bool ascending);
    void resetHeaders();

    std::vector<EarlierPayment> rows_;
    std::array<std::string, kEarlierPaymentColumns> headers_;
    rt::Date previous_;  // the earliest date the rows cover
    uint32_t serial_ = 0;
};

}  // namespace vlmap
