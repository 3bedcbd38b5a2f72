#pragma once
// What a preview of an import file holds: the invoices and distribution lines
// read, and the findings with the line number they were found on (0 for a
// finding about a whole invoice).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace vlmap::batchio {

struct ImportInvoice {
    uint32_t IQINVOICEID = 0;
    uint32_t IQVENDORID = 0;
    rt::Text<1> IQTYPE;
    rt::Text<30> IQINVOICENO;
    rt::Date IQINVOICEDATE = 0;
    rt::Date IQDUEDATE = 0;
    rt::Text<10> IQJOBID;
    rt::Text<14> IQCOSTCODE;
    rt::Dec<15,2> IQQUANTITY;  // also the one line's quantity of a one-record file
    rt::Dec<15,2> IQTAX;
    rt::Dec<15,2> IQDISCOUNT;
    rt::Dec<15,2> IQRETENTION;
    rt::Date IQDISCOUNTEXPIRES = 0;
    rt::Text<50> IQDESCRIPTION;
    rt::Text<15> IQPURCHASEORDERID;
    rt::Dec<15,2> IQAPPROVEDAMOUNT;
    rt::Text<1> IQRECORDTYPE;
    rt::Dec<31,15> IQUNITCOST;
    rt::Text<10> IQEQUIPMENTID;
    rt::Text<10> IQCOSTCATEGORY;
    rt::Text<12> IQGLACCOUNT;
    rt::Date IQPAIDDATE = 0;
    rt::Text<15> IQCHECKNUMBER;
    rt::Text<12> IQCHECKINGACCOUNT;
    rt::Dec<15,2> IQDETAILTOTAL;
    uint32_t IQDETAILCOUNT = 0;
};

struct ImportDetail {
    uint32_t DQINVOICEID = 0;
    rt::Dec<15,4> DQQUANTITY;
    rt::Dec<31,15> DQUNITCOST;
    rt::Dec<15,2> DQAMOUNT;
    rt::Dec<15,2> DQTAX;
    rt::Text<10> DQJOBID;
    rt::Text<14> DQCOSTCODE;
    rt::Text<10> DQEQUIPMENTID;
    rt::Text<10> DQCOSTCATEGORY;
    rt::Text<12> DQGLACCOUNT;
    rt::Text<100> DQDESCRIPTION;
    rt::Text<1> DQRECORDTYPE;
    uint32_t DQBATCHINVOICEID = 0;
};

struct ImportFinding {
    uint32_t EQRECORD = 0;
    rt::Text<50> EQDESCRIPTION;
};

// An import source as the preview reads it (a JCLIMITS row).
struct ImportSource {
    char format = 'C';      // 'C' comma, 'T' tab, 'F' fixed
    int fileType = 1;       // 0 two files, 1 header and detail, 2 one record per invoice
    std::string dateFormat;
    std::string headerFile;
    bool headerFileHasTitles = false;
    std::string detailFile;
    bool detailFileHasTitles = false;
    std::string layout;
};

// Queues that grow without moving what they hold: a preview of a big file
// holds tens of thousands of entries.
struct ImportPreview {
    ImportSource source;
    std::deque<ImportInvoice> invoices;
    std::deque<ImportDetail> details;
    std::vector<ImportFinding> findings;
    std::vector<std::string> unread;  // files not read, each with its cause
};

}  // namespace vlmap::batchio
