#pragma once
// The scripted clerk's way from the report previewer to a PDF file.

#include <string>

#include "runtime/ui/scripted_user.h"

namespace bench {

// Leads the previewer to its "Generate PDF File" into `pdf`, the PDF not
// viewed afterwards.
inline rt::ScriptedUser& previewToPdf(rt::ScriptedUser& script, const std::string& pdf) {
    return script.window("Print Preview")
        .press("?Extra:2")
        .press("?Close")
        .answerFile(pdf)
        .answer(2, "Do you wish to view the PDF file when it is created?")
        .window("Generating PDF");
}

}  // namespace bench
