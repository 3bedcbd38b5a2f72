// Printing pages to the print queue or the spool folder.

#include "kits/previewer/print_copies.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kits/pdf/creator.h"
#include "runtime/files.h"
#include "runtime/program_to_end.h"
#include "runtime/ini.h"
#include "runtime/output_folder.h"
#include "runtime/report/page_files.h"
#include "runtime/report/wmf_file.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"

namespace kits::previewer {

namespace {

constexpr std::string_view kSection = "Printing";

// The page's size in points, from its placeable header.
std::pair<double, double> pageSize(const std::string& file) {
    const auto bytes = rt::pageBytes(file);
    const auto header = bytes ? rt::wmf::readPlaceableHeader(*bytes) : std::nullopt;
    if (!header) throw std::runtime_error("the page file " + file + " cannot be read");
    return {header->widthPoints(), header->heightPoints()};
}

// One PDF page per page file, in order.
void writePdf(const std::vector<std::string>& files, const std::string& path) {
    pdf::Creator creator;
    for (const std::string& file : files) {
        const auto [width, height] = pageSize(file);
        std::vector<int> images;
        int page = 0;
        if (creator.loadImages(file, images) <= 0 || creator.addPage(width, height, page) != pdf::kOk ||
            creator.placeImage(page, images.front(), 0, height, width, height) != pdf::kOk ||
            creator.endPage(page) != pdf::kOk)
            throw std::runtime_error("the page file " + file + " cannot be printed");
        creator.releaseImages();
    }
    if (creator.write(path) != pdf::kOk)
        throw std::runtime_error("the print file " + path + " cannot be written: " + creator.writeError());
}

// The job's name as the start of a file name: no separators, no control
// characters, no leading dot.
std::string filePrefix(std::string_view title) {
    std::string prefix(rt::cutChars(rt::CLIP(title), 64));
    for (char& c : prefix)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (prefix.empty() || prefix.front() == '.') prefix.insert(0, "Report");
    return prefix + " ";
}

void removeQuietly(const std::string& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

PrintSetup readPrintSetup(std::string_view settingsFile, std::string_view defaultSpoolFolder) {
    PrintSetup setup{"", std::string(defaultSpoolFolder)};
    try {
        setup.printer = rt::getIni(kSection, "Printer", "", settingsFile);
        setup.spoolFolder = rt::getIni(kSection, "SpoolFolder", defaultSpoolFolder, settingsFile);
    } catch (const rt::FileError&) {
        setup = {"", std::string(defaultSpoolFolder)};
    }
    if (setup.spoolFolder.empty()) setup.spoolFolder = defaultSpoolFolder;
    if (auto chosen = rt::chosenPrinter()) setup.printer = *chosen;
    return setup;
}

int SUPPORTED(PrinterProperty property, const PrintSetup& setup) {
    switch (property) {
        case PrinterProperty::Copies: return setup.printer.empty() ? 0 : 1;
    }
    return 0;
}

int HANDLECOPIES(rt::PreviewPageQueue& pages, int copies, std::string_view title, const PrintSetup& setup) {
    std::vector<std::string> files;
    for (std::size_t i = 1; pages.get(i); ++i) files.push_back(pages.FILENAME);
    if (files.empty()) return 0;
    copies = std::max(copies, 1);
    // Each print file's name is held until the file is written (a run
    // killed before leaves nothing that the spool's next opener keeps).
    std::deque<rt::ReservedName> reserved;
    std::vector<std::string> written;
    try {
        if (setup.spoolFolder.empty()) throw std::runtime_error("no spool folder is set up");
        rt::makeOutputFolder(setup.spoolFolder);
        const std::string prefix = filePrefix(title);
        written.push_back(reserved.emplace_back(setup.spoolFolder, prefix, ".pdf").name());
        writePdf(files, written.front());
        if (SUPPORTED(PrinterProperty::Copies, setup)) {
            const rt::ProgramOutcome lp = rt::runProgramToEnd(
                {"lp", "-d", setup.printer, "-n", std::to_string(copies), "-t", std::string(title), written.front()});
            if (lp.status != 0) {
                // The print file stays in the spool folder, to be printed by hand.
                std::string said = lp.output;
                said.erase(said.find_last_not_of(" \t\r\n") + 1);
                std::replace(said.begin(), said.end(), '\n', '|');
                rt::MESSAGE("The report could not be printed.|lp ended with status " + std::to_string(lp.status) +
                                (said.empty() ? "" : ": " + said) + "|The print file is kept: " + written.front(),
                            "Print Error", rt::Icon::Exclamation);
                return -1;
            }
        } else {
            for (int copy = 2; copy <= copies; ++copy) {
                written.push_back(reserved.emplace_back(setup.spoolFolder, prefix, ".pdf").name());
                rt::copyFile(written.front(), written.back());
            }
        }
        return 0;
    } catch (const std::exception& error) {
        for (const std::string& file : written) removeQuietly(file);
        rt::MESSAGE(std::string("The report could not be printed.|") + error.what(), "Print Error",
                    rt::Icon::Exclamation);
        return -1;
    }
}

}  // namespace kits::previewer
