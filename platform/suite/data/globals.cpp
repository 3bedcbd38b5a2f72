#include "suite/data/globals.h"

#include <mutex>

#include "suite/data/globals_queues.h"

namespace {

// The user's settings as the sign-on published them; every thread's own
// copies start from these.
struct UserSettings {
    GLOGroup glo;
    uint8_t previewChecks = 0;
    uint8_t previewPostingReports = 0;
};

std::mutex settingsMutex;
UserSettings publishedSettings;

UserSettings startingSettings() {
    std::lock_guard lock(settingsMutex);
    return publishedSettings;
}

}  // namespace

thread_local uint8_t GLOBALREQUEST = 0;
thread_local uint8_t GLOBALRESPONSE = 0;
thread_local uint8_t POSTTYPE = 0;
thread_local rt::Text<3000> REPORTFILTER;
thread_local rt::Dec<12, 2> DECIMALVARIABLE;
thread_local uint32_t GLOBALREPORTLIMIT = 0;
thread_local rt::Text<250> PDFFILENAME;

thread_local rt::Text<10> JOBFIELD;
thread_local rt::Text<14> CODETYPEGROUPFIELD;
thread_local rt::Text<10> EQUIPFIELD;
thread_local rt::Text<12> ACCOUNTFIELD;
thread_local uint8_t CLOSEALL = 0;
thread_local rt::Text<1> BADTYPE;
thread_local rt::Text<26> GCALCReturnField;
thread_local rt::Text<50> FULLNAME;

thread_local rt::Date GLOBALDATE = 0;
thread_local rt::Date OFFSETDATE = 0;
thread_local uint16_t SELECTEDFISCALPERIOD = 0;
thread_local rt::Text<5> SELECTEDFPLABEL;
thread_local uint8_t PERMISSIONGRANTED = 0;
thread_local rt::Text<30> GLTRANSDESC;

thread_local uint8_t UNIVERSALREPORT = 0;
thread_local uint8_t EXPORTME = 0;
thread_local uint8_t EMAILME = 0;
thread_local uint8_t DISABLEPRINTFROMPREVIEW = 0;
thread_local uint8_t PREVIEWCHECKS = startingSettings().previewChecks;
thread_local uint8_t PREVIEWPOSTINGREPORTS = startingSettings().previewPostingReports;
thread_local MMGroup MM;

thread_local rt::Queue<TAGQUERow> TAGQUE;
thread_local rt::Queue<TAGQUE2Row> TAGQUE2;
thread_local rt::Queue<RPTLIMITQRow> RPTLIMITQ;
thread_local RXQUEUEQueue RXQUEUE;

thread_local GLOGroup GLO = startingSettings().glo;

void suite::data::publishUserSettings() {
    UserSettings settings{GLO, PREVIEWCHECKS, PREVIEWPOSTINGREPORTS};
    std::lock_guard lock(settingsMutex);
    publishedSettings = settings;
}

suite::Shared<rt::Text<250>> DATAPATH;
suite::Shared<rt::Text<250>> INIPATH;
suite::Shared<rt::Text<250>> CONTROLPATH;
suite::Shared<rt::Text<250>> APPDATAFOLDER;
suite::Shared<rt::Text<5>> COMPANYID;
suite::Shared<rt::Text<40>> COMPANYNAME;
suite::Shared<rt::Text<3>> USERID;

suite::Shared<uint8_t> GENERIC;
suite::Shared<uint8_t> JOBIDLEN;
suite::Shared<uint8_t> COSTCODELEN;
suite::Shared<rt::Text<30>> COUNTRY;
suite::Shared<uint8_t> ADVISEPOSTING;
suite::Shared<rt::Text<100>> REPORTFOOTERMESSAGE;

AnyFontGroup AnyFont;

suite::Shared<int32_t> STARTX;
suite::Shared<int32_t> STARTY;
suite::Shared<uint8_t> OPENMAX;
suite::Shared<int32_t> MAXHEIGHT;
