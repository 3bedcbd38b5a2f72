#include "suite/misc/attachments.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/output_folder.h"
#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"

std::string suite::attachmentStore() {
    std::string data = rt::CLIP(DATAPATH().str());
    if (data.empty()) throw std::runtime_error("no company data folder is set");
    return rt::safeJoin(data, "Attachments");
}

namespace {

// The row's stored name without extension: "IMG" and its number in ten digits.
std::string storedStem(uint32_t recordId) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "IMG%010u", unsigned(recordId));
    return stem;
}

// The stored name: the stem and the extension of the attached file, letters
// and digits only, at most ten, in small letters.
std::string storedName(uint32_t recordId, const std::string& fileName) {
    std::size_t slash = fileName.find_last_of("\\/");
    std::size_t dot = fileName.rfind('.');
    std::string extension;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        for (char c : fileName.substr(dot + 1))
            if (std::isalnum(static_cast<unsigned char>(c)) && extension.size() < 10)
                extension += char(std::tolower(static_cast<unsigned char>(c)));
    return storedStem(recordId) + (extension.empty() ? "" : "." + extension);
}

// The stored copies of a row (one, unless its file name changed and it was
// stored again).
std::vector<std::string> storedCopies(uint32_t recordId) {
    std::vector<std::string> copies;
    std::string folder = suite::attachmentStore();
    if (recordId == 0 || !rt::fileExists(folder)) return copies;
    for (const rt::FolderEntry& entry : rt::listFolder(folder, storedStem(recordId) + ".*"))
        if (!entry.folder) copies.push_back(rt::joinPath(folder, entry.name));
    return copies;
}

suite::Call& logImageCall(const char* procedure) {
    return suite::logCall(procedure, {{"IMG:RecordID", std::to_string(IMG.RecordID)},
                                      {"IMG:Type", IMG.Type.str()},
                                      {"IMG:NumericID", std::to_string(IMG.NumericID)},
                                      {"IMG:FileName", IMG.FileName.str()}});
}

void tell(const std::string& text, const std::string& title) { rt::MESSAGE(text, title, rt::Icon::Exclamation); }

// Copies `fileName` into the store as the copy of row `recordId`, replacing
// an earlier copy; a failure is told and answered false.
bool storeCopy(uint32_t recordId, const std::string& fileName) {
    try {
        std::string folder = suite::attachmentStore();
        rt::makeOutputFolder(folder);
        std::string target = rt::joinPath(folder, storedName(recordId, fileName));
        rt::copyFile(fileName, target);
        for (const std::string& copy : storedCopies(recordId))
            if (copy != target) rt::removeFile(copy);
        return true;
    } catch (const std::exception& error) {
        tell("The attachment " + fileName + " could not be stored.|" + error.what(), "Attachment Not Stored");
        return false;
    }
}

// The ids of a range text "first:last"; false when it holds none.
bool rangeOf(const std::string& text, uint32_t& first, uint32_t& last) {
    unsigned long a = 0, b = 0;
    char colon = 0;
    std::istringstream in(text);
    if (!(in >> a >> colon >> b) || colon != ':' || a == 0 || b < a || b > 0xFFFFFFFFul) return false;
    first = uint32_t(a);
    last = uint32_t(b);
    return true;
}

// Stores the files of the rows first..last, read through a buffer of our own
// so that the caller's closing row stays in IMG; true when there was at least
// one and every one was stored.
bool storeRange(uint32_t first, uint32_t last) {
    rt::File<IMAGESRecord> rows(IMAGESDeclaration(), "IMAGES", "IMGR");
    if (rows.OPEN() != 0) {
        tell("The attachments could not be read.|" + rt::ERROR(), "Attachment Not Stored");
        return false;
    }
    bool stored = true, any = false;
    rows.CLEAR();
    rows.RecordID = first;
    rows.SET(rows.key("KEYRECORDID"), rows.key("KEYRECORDID"));
    int read = 0;
    while ((read = rows.NEXT()) == 0 && rows.RecordID <= last)
        if (!rows.FileName.empty()) {
            any = true;
            stored = storeCopy(rows.RecordID, rows.FileName.str()) && stored;
        }
    if (read != 0 && read != rt::kRecordNotAvailable) {
        tell("The attachments could not be read.|" + rt::ERROR(), "Attachment Not Stored");
        stored = false;
    }
    rows.CLOSE();
    return stored && any;
}

}  // namespace

bool STOREIMAGEFILE() {
    suite::Call& call = logImageCall("STOREIMAGEFILE");
    uint32_t first = 0, last = 0;
    bool stored = false;
    if (IMG.FileName.empty() && rangeOf(IMG.RangeText.str(), first, last))
        stored = storeRange(first, last);
    else if (!IMG.FileName.empty() && IMG.RecordID != 0)
        stored = storeCopy(IMG.RecordID, IMG.FileName.str());
    call.note("stored", stored ? "1" : "0");
    return stored;
}

void REMOVEIMAGEFILE() {
    logImageCall("REMOVEIMAGEFILE");
    try {
        for (const std::string& copy : storedCopies(IMG.RecordID)) rt::removeFile(copy);
    } catch (const std::exception& error) {
        tell("The stored copy of " + IMG.FileName.str() + " could not be removed.|" + error.what(),
             "Attachment Not Removed");
    }
}

void EXTRACTIMAGEFILE() {
    suite::Call& call = logImageCall("EXTRACTIMAGEFILE");
    PDFFILENAME = "";
    try {
        if (!IMG.FileName.empty() && rt::fileExists(IMG.FileName.str())) {
            PDFFILENAME = IMG.FileName;
            return;
        }
        std::vector<std::string> copies = storedCopies(IMG.RecordID);
        if (copies.empty()) return;
        const std::string& copy = copies.front();
        std::string folder = rt::safeJoin(suite::attachmentStore(), "Extracted");
        rt::makeOutputFolder(folder);
        std::string extracted = rt::joinPath(folder, std::filesystem::path(copy).filename().string());
        rt::copyFile(copy, extracted);
        PDFFILENAME = extracted;
        call.note("extracted", extracted);
    } catch (const std::exception& error) {
        tell("The stored copy of " + IMG.FileName.str() + " could not be written out.|" + error.what(),
             "Attachment Not Found");
    }
}
