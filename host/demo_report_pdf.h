#pragma once
// A report of the demo printed to a PDF from its format browse: the script's
// lines that print the highlighted format through the previewer's PDF
// button into a named file, and the run that plays a script with the
// previewer on and checks that the file was written; a user-designed
// report printed on a shipped layout to the spool folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host {

// A report's run once its print is pressed: the previewer's PDF button, the
// file named `pdf`, no viewer.
std::string PreviewToPdfLines(const std::string& pdf);

// From the browse titled `browse`: Print, the previewer's PDF button, the
// file named `pdf`, no viewer, then Close.
std::string PrintToPdfLines(const std::string& browse, const std::string& pdf);

// Shows `text`, then runs `procedure` under it with the previewer on (the
// demo user's setting is kept); answers 0 when it played to its end and
// wrote `pdf`, and says that `what` printed.
int RunReportPdf(const std::string& procedure, const std::string& text, const std::string& pdf,
                 const std::string& what, const std::vector<std::string>& commandLine);

// The APLIMITS format `id` into its buffer and its number into
// REPORTFILTER, as a format browse hands it to its print; false when it
// cannot be read.
bool LoadFormat(std::uint32_t id);

// The pages of the PDF file `pdf` (a program path); 0 when it cannot be read.
int PdfPages(const std::string& pdf);

// The PDF copies printed to the company's spool folder from the watch's
// making on.
class SpoolWatch {
public:
    SpoolWatch();
    // Names each PDF spooled since with its pages; answers how many there are.
    int printSpooled() const;

private:
    std::filesystem::path folder_;
    std::filesystem::file_time_type since_;
};

// The form-maker report `report` (its procedure's name `procedure`) run on
// the layout `layout` of the company's Forms folder, shipped with the text
// `text` when the folder has none of that name: previewed, then printed
// from the previewer to the company's spool folder. Says that `what`
// printed and names each PDF spooled with its pages; answers 0 when the
// script played to its end and the report printed.
int RunLayoutToSpool(const std::string& layout, const char* text, void (*report)(), const char* procedure,
                     const std::string& what, const std::vector<std::string>& commandLine);

}  // namespace host
