// CreateAPCPrint: the check-print file APCPRINT of one print pass, built in
// the mode DECIMALVARIABLE holds (check_print_build.h composes the checks).

#include <optional>
#include <string>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/check_print_build.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/printed_numbers.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/user_settings.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

bool CheckPrintFailed = false;
std::string CheckPrintError;

namespace {

using checkprint::BuildStop;

// The modes a file is read in, as bits of 1 << mode.
constexpr unsigned kRun = 1u << checkprint::RunChecks, kSample = 1u << checkprint::AlignmentSample,
                   kGroup = 1u << checkprint::GLGroupCheck, kBatch = 1u << checkprint::BatchInvoiceCheck;

// The files the builder reads in its mode, opened in this order and closed
// at the end, whatever way the build ends. A file another procedure has open
// stays as it is. The files the caller opens with the payment rows or the
// batch invoice are opened quietly when it has not.
class BuilderFiles {
public:
    explicit BuilderFiles(int mode) {
        struct Use {
            rt::FileBase* file;
            const char* failure;  // null: opened quietly
            unsigned modes;
        };
        const Use uses[] = {
            {&SYS, "Error Accessing Systems", kRun | kSample | kGroup | kBatch},
            {&API, "Error Accessing APInv", kRun | kBatch},
            {&APIP, "Error Accessing APInvPmt", kRun},
            {&APV, "Error Accessing APVendor", kRun | kBatch},
            {&APVA, "Error Accessing APVendorAlias", kRun},
            {&JCC, "Error Accessing JCCost", kRun | kBatch},
            {&GLBK, "Error Accessing GLBank", kRun | kGroup | kBatch},
            {&JCH, "Error Accessing JCHeader", kRun | kBatch},
            {&APD, "Error Accessing APDetail", kRun},
            {&APCP, "Error Accessing APCPrint", kRun | kSample | kGroup | kBatch},
            {&APCH, "Error Accessing APCHist", kRun | kSample | kGroup | kBatch},
            {&GLTG, "Error Accessing GLTransGroup", kGroup},
            {&GLTB, "Error Accessing GLTransB", kGroup},
            {&APIP1, nullptr, kRun | kBatch},
            {&APDP, nullptr, kRun},
            {&ARS, nullptr, kRun | kBatch},
            {&APIB, nullptr, kBatch},
            {&APDB, nullptr, kBatch},
        };
        const unsigned bit = mode >= 0 && mode <= 3 ? 1u << mode : 0;
        for (const Use& use : uses) {
            if (!(use.modes & bit)) continue;
            const int code = use.file->OPEN();
            if (code == rt::kNoError)
                opened_.push_back(use.file);
            else if (code != rt::kFileAlreadyOpen && use.failure)
                rt::MESSAGE(use.failure);
        }
    }
    ~BuilderFiles() {
        for (auto file = opened_.rbegin(); file != opened_.rend(); ++file) (*file)->CLOSE();
    }
    BuilderFiles(const BuilderFiles&) = delete;
    BuilderFiles& operator=(const BuilderFiles&) = delete;

private:
    std::vector<rt::FileBase*> opened_;
};

// The print file is emptied in one statement: inside the pass's write group
// a failure later on takes the rows back with the rest of the pass.
void emptyPrintFile() {
    if (APCP.EMPTY() != 0) throw BuildStop("Check Printing Stopped", rt::CLIP(rt::ERROR()) + " Deleting APCPrint");
}

// The first company record, and the company block the forms print from it.
SYSTEMSRecord readCompany() {
    SYS.CLEAR();
    ReadCompanyRecord();
    FillCompanyBlock();
    return SYS.record();
}

// The language of the amount in words, compared exactly later on.
std::string checkLanguage() {
    return rt::CLIP(rt::cutChars(ReadSetting("VYSetup.ini", "Check Language", "English"), 20));
}

// The pass in `mode`; the answer is a message to show once it is written.
std::string build(int mode) {
    emptyPrintFile();
    const SYSTEMSRecord company = readCompany();
    checkprint::CheckPrintBuild builder(mode, company, checkLanguage());
    switch (mode) {
        case checkprint::RunChecks:
            if (company.CheckCopies > 1 && company.CopiesAsSets != 0) {
                const rt::Dec<15, 0> first = FIRSTCHECK;
                for (int set = 1; set <= company.CheckCopies; ++set) {
                    FIRSTCHECK = first;
                    builder.buildChecksFromPayments();
                }
            } else {
                builder.buildChecksFromPayments();
            }
            break;
        case checkprint::AlignmentSample: builder.buildAlignmentSample(); break;
        case checkprint::GLGroupCheck: return builder.buildInstantCheck();
        case checkprint::BatchInvoiceCheck: builder.buildChecksFromBatch(); break;
        default: break;
    }
    return "";
}

// A build that stopped leaves nothing to print: the rows written so far go
// and the next check number is the pass's first again.
void fail(const std::string& title, const std::string& text, const rt::Dec<15, 0>& firstCheck) {
    rt::MESSAGE(text, title, rt::Icon::Information);
    CheckPrintFailed = true;
    CheckPrintError = text;
    FIRSTCHECK = firstCheck;
    DropNotedFaces();
    EmptyCheckPrintFile();
}

}  // namespace

void EmptyCheckPrintFile() {
    APCP.SET();
    while (RowRead(APCP.NEXT())) (void)APCP.DELETE();
}

}  // namespace vlmap

void CreateAPCPrint() {
    using namespace vlmap;
    CheckPrintFailed = false;
    CheckPrintError.clear();
    DropNotedFaces();
    rt::SETCURSOR("wait");
    const rt::Dec<12, 2> modeValue = DECIMALVARIABLE;
    const int mode = modeValue.value() == rt::Decimal(modeValue.value().toInt()) ? int(modeValue.value().toInt()) : -1;
    const rt::Dec<15, 0> firstCheck = FIRSTCHECK;
    {
        BuilderFiles files(mode);
        std::optional<checkprint::BuildStop> stop;
        std::string notice;
        {
            // Inside the caller's transaction the pass is written at once,
            // and a pass that stops leaves none of its writes behind.
            rt::WriteGroup writes;
            try {
                notice = build(mode);
                if (writes.commit() != 0)
                    throw checkprint::BuildStop("Check Printing Stopped", rt::CLIP(rt::ERROR()) + " Writing APCPrint");
            } catch (const checkprint::BuildStop& stopped) {
                stop = stopped;
            } catch (const ReadFailure& failure) {
                // A check without some of its rows is never printed as whole.
                stop = checkprint::BuildStop("Check Printing Stopped", failure.what());
            } catch (const rt::DecimalError& error) {
                stop = checkprint::BuildStop("Check Printing Stopped",
                                             std::string("An amount of a check is too large to print: ") + error.what());
            }
        }
        if (stop)
            fail(stop->title, stop->what(), firstCheck);
        else if (!notice.empty())
            rt::MESSAGE(notice);
    }
    DECIMALVARIABLE = modeValue;
    rt::SETCURSOR();
}
