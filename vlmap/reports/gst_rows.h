#pragma once
// The GST/PST liability report's data pass, apart from its pages: the
// payable and receivable invoices with GST or PST that the format in the
// APLIMITS buffer selects, and the sums of each province. The files
// (APINV, APVENDOR, ARINV, ARTCODE, ARCUST, LIMLIST) are open.
//
// Amounts are held as the ledgers store them, 15 digits with 2 places, so
// sums past a billion stay whole.

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace vlmap::reports {

using GstAmount = rt::Dec<15, 2>;

// One invoice listed: "Name (number)", its number cut to 15 characters,
// and the name of its province (blank: none).
struct GstLine {
    std::string name, invoiceNo;
    rt::Date date = 0;
    GstAmount amount, gst, pst;
    std::string province;
};

// A province's sums: charged on receivables (ar), paid on payables (ap),
// and the net due (charged less paid).
struct GstProvince {
    std::string name;
    GstAmount arAmount{}, arGst{}, arPst{}, apAmount{}, apGst{}, apPst{}, netGst{}, netPst{};
};

struct GstPstRun {
    std::vector<GstLine> payables, receivables;  // in file order
    // By name in the order first met: the payables' first.
    std::vector<GstProvince> provinces;
    GstAmount totalGst, totalPst;  // the net of the run
};

GstPstRun SelectGstPst();

}  // namespace vlmap::reports
