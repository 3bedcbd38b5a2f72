/*
 * Builds the names of the check PDFs, narrows the rights on them and keeps a list of the files
 * written by this process. A print enters its file with remember; the list shields the file from
 * removeLeftovers, and DeleteCheckPdfs works through it later. Names are kept in the program's own
 * form, with backslashes, and go through rt::mapPath when the file system is touched, so the list
 * compares unmapped text.
 */
#include "vlmap/checkrun/check_pdf_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/files.h"
#include "runtime/output_folder.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"

namespace vlmap::checkpdf {

namespace fs = std::filesystem;

namespace {

// One instance per process, as the run's other globals (run_guard.h).
std::vector<std::string> written;

}  // namespace

std::string folder() { return rt::CLIP(APPDATAFOLDER().str()) + "\\Brintell"; }

std::string passFile(bool vouchers) { return folder() + (vouchers ? "\\Vouchers.pdf" : "\\Checks.pdf"); }

std::string fileNameNumber(std::string_view checkNumber) {
    static const char hex[] = "0123456789ABCDEF";
    std::string kept;
    for (char c : checkNumber) {
        // std::isalnum is undefined for a negative char, and the shift below needs a value of 0 to
        // 255.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-') {
            kept += c;
        } else {  // "_" and the byte in hex: "3150:1" is "3150_3A1", never "31501"
            kept += '_';
            kept += hex[byte >> 4];
            kept += hex[byte & 15];
        }
    }
    return kept;
}

std::string checkFile(std::string_view checkNumber, bool voucher) {
    const std::string kept = fileNameNumber(checkNumber);
    if (kept.empty()) return {};
    return folder() + (voucher ? "\\Voucher #" : "\\Check #") + kept + ".pdf";
}

void makeFolder() {
    try {
        rt::makeOutputFolder(folder());
    } catch (const rt::FileError&) {
        return;  // the writer of the check files tells why it cannot write them
    }
    // Also narrows a folder that was there before with wider rights. A failure to set them is not
    // reported.
    std::error_code ignored;
    fs::permissions(rt::mapPath(folder()), fs::perms::owner_all, fs::perm_options::replace, ignored);
}

void ownerOnly(const std::string& file) {
    std::error_code ignored;
    fs::permissions(rt::mapPath(file), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ignored);
}

void remember(const std::string& file) {
    if (std::find(written.begin(), written.end(), file) == written.end()) written.push_back(file);
}

void forget(const std::string& file) { std::erase(written, file); }

bool remembered(const std::string& file) { return std::find(written.begin(), written.end(), file) != written.end(); }

std::vector<std::string> rememberedFiles() { return written; }

void removeLeftovers() {
    std::error_code error;
    const fs::path path = rt::mapPath(folder());
    // The names are gathered before the first deletion, because a directory iterator need not cope
    // with entries vanishing under it. A folder that cannot be read ends the walk.
    std::vector<std::string> names;
    for (fs::directory_iterator at(path, error), end; !error && at != end; at.increment(error))
        names.push_back(at->path().filename().string());
    for (const std::string& name : names) {
        const bool checkFile = name == "Checks.pdf" || name == "Vouchers.pdf" || name == "Continuation.pdf" ||
                               ((name.starts_with("Check #") || name.starts_with("Voucher #") ||
                                 name.starts_with("Cont ")) &&
                                name.ends_with(".pdf"));
        // Joined just as passFile and checkFile join it, so the text matches a remembered entry
        // exactly.
        const std::string file = folder() + "\\" + name;
        if (checkFile && !remembered(file)) removeIfPresent(file);
    }
}

bool removeIfPresent(const std::string& file) {
    std::error_code error;
    // A file that is not there sets no error and so counts as removed.
    fs::remove(rt::mapPath(file), error);
    return !error;
}

}  // namespace vlmap::checkpdf

void DeleteCheckPdfs() {
    using namespace vlmap;
    std::vector<std::string> kept;
    // The list is emptied first and refilled with the files that could not be deleted, so a later
    // call tries those again.
    for (const std::string& file : std::exchange(checkpdf::written, {}))
        if (!checkpdf::removeIfPresent(file)) kept.push_back(file);
    checkpdf::written = std::move(kept);
}
