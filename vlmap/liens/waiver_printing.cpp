/*
 * Keeps the saved choice of form for each waiver type and prints the chosen types by it. The
 * choice lives in the shared APL buffer, so it is read again before each type is printed. A choice
 * of 1 or 2 runs a fixed form, and 3 marks the rows and starts the form maker on the type's
 * release path; other values print nothing.
 */
#include "vlmap/liens/waiver_printing.h"

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/frame/company_paths.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/liens/release_marking.h"
#include "vlmap/liens/services.h"

namespace vlmap {

uint8_t REPLACEAPLIENDATE = 0;

namespace {

constexpr const char* kFormat = "Lien Waivers";

bool readFormat() {
    APL.CLEAR();
    APL.Report = kFormat;
    return Access.APLIMITS.TryFetch(APL.key("KEYREPORT")) == 0;
}

// Fixed forms A and B of each type.
struct FixedForms {
    WaiverType type;
    void (*a)();
    void (*b)();
};
constexpr FixedForms kForms[] = {
    {WaiverType::ConditionalFinal, PrintConditionalFinalA, PrintConditionalFinalB},
    {WaiverType::ConditionalProgress, PrintConditionalA, PrintConditionalB},
    {WaiverType::UnconditionalFinal, PrintUnconditionalFinalA, PrintUnconditionalFinalB},
    {WaiverType::UnconditionalProgress, PrintUnconditionalA, PrintUnconditionalB},
};

void printType(const FixedForms& forms) {
    (void)readFormat();
    switch (LienWaiverFields::form(forms.type)) {
        case 1: forms.a(); break;
        case 2: forms.b(); break;
        case 3:
            // Marking runs before the format is read again, so that the release path below comes
            // from a fresh APL buffer whatever the marking did to it.
            MarkDesignedReleaseRows();
            (void)readFormat();
            formmaker::startFormMaker(pathOfStored(LienWaiverFields::releasePath(forms.type).str()),
                                      PrintAPLienReleaseFM);
            break;
        default: break;
    }
}

}  // namespace

std::optional<std::string> ReadLienWaiverFormat() {
    if (readFormat()) return std::nullopt;
    APL.CLEAR();
    if (Access.APLIMITS.TryPrimeAutoInc() != 0) return rt::CLIP(rt::ERROR()) + " AutoIncrementing APLimits";
    APL.Report = kFormat;
    // Form 1 is the first fixed form, so a new format needs no release path.
    for (WaiverType type : {WaiverType::ConditionalProgress, WaiverType::UnconditionalProgress,
                            WaiverType::ConditionalFinal, WaiverType::UnconditionalFinal})
        LienWaiverFields::form(type) = 1;
    if (Access.APLIMITS.TryInsert() != 0) return rt::CLIP(rt::ERROR()) + " Inserting APLimits";
    return std::nullopt;
}

void EnsureLienWaiverFormat() {
    if (const auto failure = ReadLienWaiverFormat()) rt::MESSAGE(*failure);
}

void PrintLienWaiverTypes(const std::vector<WaiverType>& types, uint8_t shownRun) {
    const DirectPrintOnce press;
    if (types.empty()) {
        rt::MESSAGE("Please select which Lien Waiver type(s) to print.", "No Selection Made", rt::Icon::Information);
        return;
    }
    // The fixed forms take no arguments, so the run reaches them through this global.
    DECIMALVARIABLE = rt::Decimal(shownRun);
    // The outer loop follows kForms, so the order chosen by the caller has no effect; a type
    // listed twice prints twice.
    for (const FixedForms& forms : kForms)
        for (WaiverType type : types)
            if (type == forms.type) printType(forms);
}

}  // namespace vlmap
