#include "lien_books.h"

#include "classlib/file_manager.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/misc/check_books.h"
#include "suite/books/posting_books.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "support/books_audit.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/lifecycle.h"

namespace lientest {

LienBooks::LienBooks()
    : ModuleCompany({.allFiles = true, .clock = rt::ClockReading{checkbooks::June30, 0}, .audited = true}) {}

void LienBooks::SetUp() {
    ModuleCompany::SetUp();
    if (HasFatalFailure()) return;
    postingbooks::addBooks();
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(13, "Ridge Framing");
    checkbooks::vendor(14, "Bolt Rentals");
    books::job({.id = "J1", .name = "Job J1"});
    books::job({.id = "J2", .name = "Job J2"});
}


uint32_t LienBooks::waiver(const Waiver& w) {
    vlmtest::OpenedFiles files{&APLW};
    APLW.CLEAR();
    APLW.VendorID = w.vendor;
    APLW.CheckNumber = w.check;
    APLW.JobID = w.job;
    APLW.Amount = rt::Decimal::fromText(w.amount);
    APLW.CheckDate = w.checkDate;
    APLW.CutoffDate = w.cutoff;
    APLW.CurrentRun = w.current;
    APLW.Print = w.print;
    APLW.CoPayee = w.coPayee;
    APLW.DISPUTED = rt::Decimal::fromText(w.disputed);
    EXPECT_EQ(APLW.ADD(), 0) << rt::ERROR();
    return APLW.RECORDID;
}

void LienBooks::format(int cp, int up, int cf, int uf, const std::string& path) {
    using vlmap::LienWaiverFields;
    using vlmap::WaiverType;
    vlmtest::OpenedFiles files{&APL};
    APL.CLEAR();
    APL.Report = "Lien Waivers";
    const bool found = APL.GET(APL.key("KEYREPORT")) == 0;
    const std::pair<WaiverType, int> forms[] = {{WaiverType::ConditionalProgress, cp},
                                                {WaiverType::UnconditionalProgress, up},
                                                {WaiverType::ConditionalFinal, cf},
                                                {WaiverType::UnconditionalFinal, uf}};
    for (const auto& [type, form] : forms) {
        LienWaiverFields::form(type) = uint8_t(form);
        LienWaiverFields::releasePath(type) = path;
    }
    ASSERT_EQ(found ? APL.PUT() : APL.ADD(), 0) << rt::ERROR();
}

std::string LienBooks::sql(const std::string& query) const { return checkbooks::sql(dir.file("company.db"), query); }

}  // namespace lientest
