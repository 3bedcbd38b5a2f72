#pragma once
// The data library's globals: what procedures hand to each other, the
// signed-on company and user, and the user's settings.
//
// Per thread (thread_local): every value that one procedure hands to the
// next on the same thread (requests and responses, filters, tags, report
// hand-overs, the user's preview choice that a print button switches for one
// run). Another thread never sees or overwrites them midway.
//
// Shared (suite::Shared, one instance, each access under a lock): what the
// suite keeps once for the whole program: the signed-on company and user,
// their folders, the company's modes and the user's window font and
// placement. Read them as DATAPATH(), assign them as DATAPATH = "...".
//
// GLO, PREVIEWCHECKS and PREVIEWPOSTINGREPORTS are per thread, but start on
// each thread from the values the sign-on published (publishUserSettings).

#include <cstdint>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/shared_value.h"

// ---- Requests and results --------------------------------------------------

// GLOBALREQUEST and GLOBALRESPONSE carry the requests and responses of
// classlib/requests.h.
namespace suite {
// POSTTYPE after a posting that was done.
inline constexpr uint8_t PostingDone = 99;
}  // namespace suite

extern thread_local uint8_t GLOBALREQUEST;
extern thread_local uint8_t GLOBALRESPONSE;

// The posting requested (6 checks, 9 invoice batches, 10 check voids,
// 14 invoice voids); 99 when the posting was done.
extern thread_local uint8_t POSTTYPE;

// A filter text, a caller's tag or an argument handed to a called procedure.
extern thread_local rt::Text<3000> REPORTFILTER;
// A number handed to or from a called procedure: a batch, a format, an
// invoice or purchase-order id, an amount, a colour. Wide enough for every
// 32-bit id with two places.
extern thread_local rt::Dec<12, 2> DECIMALVARIABLE;
// The saved format (or the vendor) a called procedure is to work on; 0 none.
// 32 bits: it carries vendor and format numbers whole.
extern thread_local uint32_t GLOBALREPORTLIMIT;
// The PDF file the next report writes; the path an attachment was written to.
extern thread_local rt::Text<250> PDFFILENAME;

// Values handed to the sibling libraries' procedures.
extern thread_local rt::Text<10> JOBFIELD;            // a job, a location, an owner kind
extern thread_local rt::Text<14> CODETYPEGROUPFIELD;  // a cost code as the job shows it
extern thread_local rt::Text<10> EQUIPFIELD;          // a piece of equipment
extern thread_local rt::Text<12> ACCOUNTFIELD;        // a checking account
extern thread_local uint8_t CLOSEALL;                  // 9 back: the caller must stop
extern thread_local rt::Text<1> BADTYPE;
extern thread_local rt::Text<26> GCALCReturnField;     // the calculator's last result
extern thread_local rt::Text<50> FULLNAME;             // a format chosen by SELECTCHECKFORMAT

// The posting's date, period and reason; the clearance of the other users.
extern thread_local rt::Date GLOBALDATE;
extern thread_local rt::Date OFFSETDATE;
extern thread_local uint16_t SELECTEDFISCALPERIOD;
extern thread_local rt::Text<5> SELECTEDFPLABEL;
extern thread_local uint8_t PERMISSIONGRANTED;
extern thread_local rt::Text<30> GLTRANSDESC;

// ---- Report runs -------------------------------------------------------------

extern thread_local uint8_t UNIVERSALREPORT;           // a run without dialogs
extern thread_local uint8_t EXPORTME;                  // the previewer's export button
extern thread_local uint8_t EMAILME;                   // the previewer's e-mail button
extern thread_local uint8_t DISABLEPRINTFROMPREVIEW;   // a previewer without printing
extern thread_local uint8_t PREVIEWCHECKS;             // preview the check forms
extern thread_local uint8_t PREVIEWPOSTINGREPORTS;     // preview the form-maker checks

// The e-mail of a report's PDF.
struct MMGroup {
    rt::Text<250> TOADDRESS;
    rt::Text<100> TONAME;
    rt::Text<250> SUBJECT;
};
extern thread_local MMGroup MM;

// The global queues (TAGQUE, TAGQUE2, RPTLIMITQ, RXQUEUE) are in
// globals_queues.h.

// ---- The user's settings (per thread, started from the published ones) ----

struct GLOGroup {
    uint8_t PRINTPREVIEW = 0;   // 1: preview reports, 0: print directly
    uint8_t PREVIEWZOOM = 0;    // 1 or 2: the previewer's zoom choice
    uint8_t LOGUSERACTIVITY = 0;  // 2: forms write the user-activity log
    uint8_t EASYAUTOENTRY = 0;  // auto entry on
    double INCREMENT = 0;       // a picker's place: across + down / 1000
    rt::Text<250> TEMPPATH;     // a folder remembered across a file dialog
    int32_t IMAGEX = 0;         // the attachment preview's area
    int32_t IMAGEY = 0;
    int32_t IMAGEWIDTH = 0;
    int32_t IMAGEHEIGHT = 0;
};
extern thread_local GLOGroup GLO;

namespace suite::data {
// Makes this thread's GLO, PREVIEWCHECKS and PREVIEWPOSTINGREPORTS the
// values with which every thread that first uses them afterwards starts.
void publishUserSettings();
}  // namespace suite::data

// ---- Shared: the signed-on company and user --------------------------------

extern suite::Shared<rt::Text<250>> DATAPATH;       // the company's data folder
extern suite::Shared<rt::Text<250>> INIPATH;        // the settings folder
extern suite::Shared<rt::Text<250>> CONTROLPATH;    // the control folder (NetNotify.ini)
extern suite::Shared<rt::Text<250>> APPDATAFOLDER;  // the user's application-data folder
extern suite::Shared<rt::Text<5>> COMPANYID;
extern suite::Shared<rt::Text<40>> COMPANYNAME;
extern suite::Shared<rt::Text<3>> USERID;

extern suite::Shared<uint8_t> GENERIC;       // the company keeps no job cost
extern suite::Shared<uint8_t> JOBIDLEN;      // significant characters of a job id
extern suite::Shared<uint8_t> COSTCODELEN;   // significant characters of a cost code
extern suite::Shared<rt::Text<30>> COUNTRY;   // the company's country ("Canada": GST and PST)
extern suite::Shared<uint8_t> ADVISEPOSTING; // how a check run announces its posting
extern suite::Shared<rt::Text<100>> REPORTFOOTERMESSAGE;

// The user's window font.
struct AnyFontGroup {
    suite::Shared<rt::Text<31>> FontName;
    suite::Shared<int32_t> FontSize;
    suite::Shared<int32_t> FontColor;
    suite::Shared<int32_t> FontCharset;
    suite::Shared<int32_t> FontStyle;
    suite::Shared<uint8_t> Disable;
};
extern AnyFontGroup AnyFont;

// Where windows open, and whether browses open at full height.
extern suite::Shared<int32_t> STARTX;
extern suite::Shared<int32_t> STARTY;
extern suite::Shared<uint8_t> OPENMAX;
extern suite::Shared<int32_t> MAXHEIGHT;
