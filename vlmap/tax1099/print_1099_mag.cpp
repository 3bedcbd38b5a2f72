// Print1099Mag: the electronic-filing file of the tagged vendors for the
// 1099 year, written under a progress window, copied where the dialog says
// and shown in the text viewer.

#include <string>

#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/output_name.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals_queues.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/tax1099/efile_run.h"
#include "vlmap/tax1099/print_1099_mag.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace vlmap::tax1099 {

namespace {

constexpr const char* kTitle = "Magnetic Media Reporting";

// The one-tick timer starts the work: the filing run begins on the first Timer event, once the
// window is open and can be painted.
const rt::WindowDecl kProgressWindow{
    .title = "Generating 1099",
    .at = {0, 0, 142, 45},
    .timer = 1,
    .controls = {
        {.kind = rt::ControlKind::Progress, .use = "?Progress:Thermometer", .at = {15, 15, 111, 12}, .range = {0, 100}},
        {.kind = rt::ControlKind::String, .use = "?Progress:PctText", .at = {0, 30, 141, 10},
         .align = rt::Align::Center},
    }};

// The run under its progress window, the percentage by tagged vendors read.
FilingOutcome writeShowingProgress(const FilingContact& contact, const FilingTarget& target) {
    // The whole run happens inside one pass of the accept loop, so nothing repaints the window
    // meanwhile; show therefore redraws it itself after each vendor reported.
    rt::Window window(kProgressWindow);
    window.setProcedure("Print1099Mag");
    const std::size_t tagged = TAGQUE.records();
    std::size_t read = 0;
    auto show = [&] {
        // With 3 vendors tagged the steps are 0, 33, 66 and 100, as the division drops the
        // fraction. With none tagged the percentage stays 0 instead of dividing by zero.
        const int percent = tagged ? static_cast<int>(read * 100 / tagged) : 0;
        window.control("?Progress:Thermometer").progress = percent;
        char text[8];
        std::snprintf(text, sizeof text, "%3d", percent);
        window.control("?Progress:PctText").text = std::string(text) + "% Complete";
        window.display();
    };
    show();
    window.open();
    FilingOutcome outcome;
    bool running = true;
    while (window.accept()) {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::Timer && running) {
            // Stopping the timer keeps further ticks from queuing up behind the long call below.
            window.timer = 0;
            outcome = WriteFilingFile(ModYear, contact, target, [&] {
                ++read;
                show();
            });
            // This must be cleared before the close is posted; otherwise the CloseWindow branch
            // would refuse the run's own close and the window would stay open.
            running = false;
            window.post(rt::ev::CloseWindow);
        } else if (e.code == rt::ev::CloseWindow && running) {
            window.refuseClose();  // the run goes to its end
        }
    }
    return outcome;
}

}  // namespace

}  // namespace vlmap::tax1099

void Print1099Mag() {
    using namespace vlmap::tax1099;
    TaxYear = static_cast<std::uint16_t>(ModYear);
    // The code is trimmed and put in upper case in place, before contact copies it, so the stored
    // value and the one written agree.
    TransmitterCode = rt::UPPER(rt::CLIP(TransmitterCode().str()));
    const FilingContact contact{TransmitterCode().str(), ContactName().str(), ContactEmail().str()};
    const FilingTarget target{TargetFolder().str(), TargetFilename().str()};
    const rt::OutputMark efile{"an earlier 1099 e-file", "Print1099Mag"};
    // The name is settled before a file is opened or a record read, so a refusal leaves nothing to
    // undo. A blank name skips the question.
    if (!rt::CLIP(target.fileName).empty() &&
        !rt::outputNameAccepted(rt::joinPath(rt::CLIP(target.folder), rt::CLIP(target.fileName)), efile, kTitle))
        return;
    FilingOutcome outcome;
    {
        // The inner block ends the life of files before the messages and the viewer, which may
        // stay open for long.
        vlmap::ProcedureFiles files{Access.SYSTEMS, Access.APVENDOR, Access.APHIST};
        if (!files.Open()) return;
        outcome = writeShowingProgress(contact, target);
    }
    if (!outcome.written) {
        std::string text;
        // The bar is the line break of MESSAGE, so two problems appear on two lines, with no bar
        // before the first.
        for (const std::string& problem : outcome.problems) text += (text.empty() ? "" : "|") + problem;
        rt::MESSAGE(text, kTitle, rt::Icon::Exclamation);
        return;
    }
    // Reached only after a successful write, with the same mark that the name check above was
    // given.
    rt::recordOutput(outcome.target, efile);
    rt::MESSAGE("Magnetic Media Reporting is now complete.  Please check|the file for viruses before submitting it to "
                "IRS/MCC",
                kTitle, "ap.ico");
    try {
        rt::runProgram({vlmap::batchio::TextViewerProgram(), outcome.target});
    } catch (const rt::FileError&) {
        // The file is written; a viewer that cannot start changes nothing.
    }
}
