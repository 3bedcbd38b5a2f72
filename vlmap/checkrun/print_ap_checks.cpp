// PrintAPChecks: the check-print file built and printed on the checking
// account's form, pass by pass, and each pass's PDF cut into one file per
// check or voucher.

#include "vlmap/checkrun/print_ap_checks.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/account_format.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/printed_numbers.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_guard.h"
#include "vlmap/formmaker/services.h"
#include "vlmap/frame/company_paths.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap::checkprint {

void (*buildCheckPrintFile)() = CreateAPCPrint;

namespace {

// A form of the format table: the codes it prints, its stub line counts and
// its procedure. The codes are compared exactly, trailing blanks aside.
struct Form {
    std::vector<const char*> codes;
    int stubLines, summaryStubLines;
    void (*print)();
};

const Form kCustomQX{{"Custom"}, 17, 9, PrintAPCkCustomQX};
const Form kFormMaker{{"FormMaker"}, 0, 7, nullptr};  // its stub lines are the company's

const Form kForms[] = {
    {{"9020"}, 15, 6, PrintAP9020},
    {{"9021"}, 16, 7, PrintAP9021},
    {{"9022"}, 15, 7, PrintAP9022},
    {{"9022W"}, 14, 7, PrintAP9022W},
    {{"9024"}, 17, 9, PrintAP9024},
    {{"9025"}, 15, 7, PrintAP9025},
    {{"9039(b)", "9085(b)", "9099(b)"}, 15, 7, PrintAPLaserBlank},
    {{"Custom"}, 15, 7, PrintAPCkCustom},
    {{"9039", "9039L", "9085", "9099", "9209", "Magnetic", "Magnetic-B", "Magnetic-C"}, 15, 7, PrintAPLaser},
};

const Form* formOf(const std::string& code) {
    if (code == "Custom" && checkforms::customCheckLayoutQX()) return &kCustomQX;
    if (code == "FormMaker") return &kFormMaker;
    for (const Form& form : kForms)
        for (const char* c : form.codes)
            if (code == c) return &form;
    return nullptr;
}

// The company block of checks and vouchers, and the voucher's address lines
// in capitals.
void loadCompanyBlock() {
    CompanyName = rt::UPPER(SYS.COMPANYNAME.str());
    CompanyAddress1 = rt::UPPER(SYS.ADDRESS1.str());
    CompanyAddress2 = rt::UPPER(SYS.ADDRESS2.str());
    CompanyCity = rt::UPPER(SYS.City.str());
    CompanyState = rt::UPPER(SYS.State.str());
    CompanyZipCode = SYS.ZipCode;
    CompanyPhone = SYS.PHONE;
    const std::string cityLine =
        rt::CLIP(CompanyCity.str()) + ", " + rt::CLIP(CompanyState.str()) + "  " + CompanyZipCode.str();
    const std::string phoneLine = "PHONE  " + CompanyPhone.str();
    COLINE1 = CompanyAddress1;
    if (!rt::CLIP(CompanyAddress2.str()).empty()) {
        COLINE2 = CompanyAddress2;
        COLINE3 = cityLine;
        COLINE4 = phoneLine;
    } else {
        COLINE2 = cityLine;
        COLINE3 = phoneLine;
        COLINE4 = "";
    }
}

bool payQueueHasEft() {
    for (std::size_t i = 1; PayQueue.get(i); ++i)
        if (PayQueue.PAYEFT == 3) return true;
    return false;
}

// A build that stopped has told the user why: nothing of it may print.
bool built() {
    CheckPrintFailed = false;
    buildCheckPrintFile();
    return !CheckPrintFailed;
}

// A layout that did not print every check printed no run: the run undoes
// rather than ask whether the checks printed and post what it never printed.
// A layout that failed to load, or a print the user cancelled, has been told;
// one whose filter left checks out is told here.
void buildAndPrintFormMaker() {
    if (!built()) return;
    const formmaker::ChecksPrinted checks = formmaker::printChecks();
    if (checks.whole) return;
    CheckPrintFailed = true;
    if (checks.printed > 0 && checks.printed < checks.given)
        rt::MESSAGE("The layout " + pathOfStored(FormMakerFile.str()) + " printed " + std::to_string(checks.printed) +
                        " of the " + std::to_string(checks.given) + " checks given to it.",
                    "Form Layout", rt::Icon::Exclamation);
}

// The numbers of the pass's run checks go on record as its form starts
// printing them; a form that could not record them prints nothing, and the
// run undoes.
bool recordFaces() {
    if (RecordNotedFaces() == 0) return true;
    const std::string text = rt::CLIP(rt::ERROR()) + " Inserting APCNumbers";
    rt::MESSAGE(text, "Check Printing Stopped", rt::Icon::Information);
    CheckPrintFailed = true;
    CheckPrintError = text;
    return false;
}

// FacesStartPrinting for the length of a form's run.
class FacesRecorded {
public:
    FacesRecorded() { FacesStartPrinting = recordFaces; }
    ~FacesRecorded() {
        FacesStartPrinting = nullptr;
        DropNotedFaces();  // a form that never started printed none of them
    }
    FacesRecorded(const FacesRecorded&) = delete;
    FacesRecorded& operator=(const FacesRecorded&) = delete;
};

// One pass on the format's form; false when it printed nothing (a format no
// form prints, a layout that cannot start or did not print every check, a
// failed build), which CheckPrintFailed then says too. The pass file is
// deleted first, so that only pages this pass wrote are ever cut into check
// files.
bool printPass(bool vouchers, bool forRun) {
    const Form* form = formOf(rt::CLIP(CheckFormatCode.str()));
    if (!form) {
        rt::MESSAGE("Check format selection is invalid");
        CheckPrintFailed = true;
        return false;
    }
    StubLineCount = uint8_t(form == &kFormMaker ? SYS.FormMakerStubLines : form->stubLines);
    SummaryStubLineCount = uint8_t(form->summaryStubLines);
    const std::string passFile = checkpdf::passFile(vouchers);
    checkpdf::makeFolder();
    checkpdf::removeIfPresent(passFile);
    FacesRecorded faces;
    if (form == &kFormMaker) {
        // The layout prints through the report designer, which writes no
        // pass file: there is nothing to cut. A layout that cannot start
        // (told by startFormMaker) printed nothing.
        CheckPrintFailed = false;
        if (!formmaker::startFormMaker(pathOfStored(FormMakerFile.str()), buildAndPrintFormMaker))
            CheckPrintFailed = true;
        return !CheckPrintFailed;
    }
    if (!built()) return false;
    form->print();
    // A form that could not read the check-print file printed no check: the
    // run undoes, as after a build that stopped (the form told the user).
    if (GLOBALRESPONSE == cl::RequestCancelled) CheckPrintFailed = true;
    if (CheckPrintFailed) {
        checkpdf::removeIfPresent(passFile);
        return false;
    }
    if (!rt::fileExists(passFile)) return true;
    if (!forRun) {
        // An alignment sample or an instant check is filed nowhere: its
        // pages, with the bank's numbers, serve nothing once printed.
        checkpdf::removeIfPresent(passFile);
        return true;
    }
    checkpdf::ownerOnly(passFile);
    checkpdf::remember(passFile);
    splitPassPdf(passFile, vouchers);
    return true;
}

}  // namespace

}  // namespace vlmap::checkprint

void PrintAPChecks() {
    using namespace vlmap;
    suite::logCall("PrintAPChecks", {{"DECIMALVARIABLE", DECIMALVARIABLE.value().toText(0)},
                                     {"REPORTFILTER", REPORTFILTER.str()},
                                     {"ACCOUNTFIELD", ACCOUNTFIELD.str()},
                                     {"DISABLEPRINTFROMPREVIEW", std::to_string(DISABLEPRINTFROMPREVIEW)}});
    // Whatever stops the print before a form ran printed nothing (each stop
    // tells the user why).
    CheckPrintFailed = true;
    CheckRunClaim claim;
    if (!claim.held()) return;
    ProcedureFiles files{Relate.SYSTEMS, Relate.APCPRINT, Relate.GLBANK};
    if (!files.Open()) return;
    SYS.CLEAR();
    ReadCompanyRecord();
    CheckPdfQueue.free();
    checkprint::loadCompanyBlock();
    const bool forRun = DECIMALVARIABLE.value() == rt::Decimal();
    if (!forRun) loadAccountCheckFormat();
    BlankVoucherFlag = "";
    if (MagneticBankReady()) {
        if (!checkprint::payQueueHasEft()) {
            PrintPass = "All";
            checkprint::printPass(false, forRun);
        } else {
            PrintPass = "Checks";
            if (checkprint::printPass(false, forRun)) {
                PrintPass = "Vouchers";
                VOUCHERPAPER = "Check";
                EFTPaperWindow();
                checkprint::printPass(true, forRun);
            }
        }
    }
    EmptyCheckPrintFile();
}
