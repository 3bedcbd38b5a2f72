#pragma once
// What differs from report to report on the output road: its variant and the
// few values each report gives.

#include <optional>
#include <string>

namespace vlmap {

enum class RoadVariant {
    Standard,          // preview as GLO:PRINTPREVIEW says; PDF, e-mail and export from the previewer's buttons
    SilentPdf,         // also honours UNIVERSALREPORT: no preview, no printing, no dialog, the PDF under its name
    CashRequirements,  // no quick-scan reading
    NoFileDialog,      // the PDF goes to PDFFILENAME as it stands; a report not printed asks "Create PDF?"
    CheckForm,         // preview as PREVIEWCHECKS says; no extra buttons; the form asks for its own PDF
    AskedPreview,      // asks whether to preview; no PDF, no e-mail, no export
};

// What the progress bar counts.
enum class ProgressBy {
    Bytes,       // the driving file's bytes
    Records,     // its records
    FixedBytes,  // bytes, out of a fixed 100000
};

// The notice of a run that printed nothing.
enum class EmptyNotice {
    RecordCount,   // previewing: "Nothing to Print..." naming the primary file's records; printing: NothingToPrnt
    DisplayTexts,  // NothingToPrvw when previewing, NothingToPrnt when printing
    PrintTexts,    // NothingToPrnt either way
    None,
};

struct RoadSettings {
    std::string procedure;  // "PrintAPVName": named to the error manager; the report's title when it has none
    RoadVariant variant = RoadVariant::Standard;
    ProgressBy progress = ProgressBy::Bytes;
    // The variant's own when not set: DisplayTexts for cash requirements,
    // PrintTexts for the no-file-dialog and check-form variants, else RecordCount.
    std::optional<EmptyNotice> emptyNotice{};
    // "\Vendor List.pdf": at the first record PDFFILENAME becomes DATAPATH
    // followed by it. Empty: the report sets PDFFILENAME itself.
    std::string pdfName{};
    std::string drivingLabel{};  // the driving file as message 35 names it ("APLimits")
    std::string viewFilter{};    // the driving view's filter; empty: none
    bool exports = false;        // the report builds export lines: "Export This Report" writes them
    bool exportButton = true;    // the previewer offers "Export This Report"
    bool zoom = true;            // the previewer opens in the zoom GLO:PREVIEWZOOM chooses
    std::string pdfCaption = "Generate PDF File";  // the previewer's PDF button
};

}  // namespace vlmap
