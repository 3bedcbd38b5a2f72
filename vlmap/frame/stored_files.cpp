#include "vlmap/frame/stored_files.h"

#include <stdexcept>

#include <sys/stat.h>

#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "vlmap/frame/company_paths.h"
#include "vlmap/frame/form_folders.h"

namespace vlmap {

namespace {

constexpr const char* kLienWaiverFormat = "Lien Waivers";

// The file `path` stands for, when there is one.
struct Target {
    std::string path;
    bool exists = false;
    struct stat st {};
};

// Does the text a record stores name the target: the same path, or the
// same file however it is spelled?
bool names(const rt::Text<250>& stored, const Target& target) {
    if (stored.empty()) return false;
    try {
        const std::string file = rt::mapPath(pathOfStored(stored.str()));
        struct stat st;
        return file == target.path || (target.exists && ::stat(file.c_str(), &st) == 0 &&
                                       st.st_dev == target.st.st_dev && st.st_ino == target.st.st_ino);
    } catch (const rt::FileError&) {
        return false;  // a text the platform cannot map names nothing
    }
}

// Whether a row of the file `declaration` declares answers `named`, read
// through a buffer of this search's own; a file the company does not have
// has no such row. A file that cannot be read to its end might name the
// target in a row it could not read, so it answers yes.
template <class R, class Named>
bool anyRow(const rt::Declaration& declaration, const char* prefix, Named named) {
    rt::File<R> rows(declaration, {}, prefix);
    if (const int opened = rows.OPEN(rt::ReadOnly | rt::DenyNone); opened != 0) return opened != rt::kFileNotFound;
    bool found = rows.SET() != 0;
    for (int read = 0; !found && (read = rows.NEXT()) != rt::kRecordNotAvailable;)
        found = read != 0 || named(rows.record());
    rows.CLOSE();
    return found;
}

bool inAttachmentStore(const Target& target) {
    try {
        struct stat store, folder;
        const std::string path = target.path.substr(0, target.path.rfind('/'));
        return ::stat(rt::mapPath(suite::attachmentStore()).c_str(), &store) == 0 &&
               ::stat(path.empty() ? "/" : path.c_str(), &folder) == 0 && store.st_dev == folder.st_dev &&
               store.st_ino == folder.st_ino;
    } catch (const std::runtime_error&) {
        return false;  // no company, no store
    }
}

bool namedByRecord(const Target& target) {
    return anyRow<IMAGESRecord>(IMAGESDeclaration(), "STIM",
                                [&](const IMAGESRecord& r) { return names(r.FileName, target); }) ||
           anyRow<SYSTEMSRecord>(SYSTEMSDeclaration(), "STSY",
                                 [&](const SYSTEMSRecord& r) { return names(r.FormMakerFile, target); }) ||
           anyRow<GLBANKRecord>(GLBANKDeclaration(), "STBK",
                                [&](const GLBANKRecord& r) { return names(r.FormMakerFile, target); }) ||
           anyRow<APLIMITSRecord>(APLIMITSDeclaration(), "STAL", [&](const APLIMITSRecord& r) {
               return rt::CLIP(r.Report.str()) == kLienWaiverFormat &&
                      (names(r.LienCPFilename, target) || names(r.LienUPFilename, target) ||
                       names(r.LienCFFilename, target) || names(r.LienUFFilename, target));
           });
}

}  // namespace

bool IsStoredFile(const std::string& path) {
    Target target{.path = path};
    target.exists = ::stat(path.c_str(), &target.st) == 0;
    return allowedFormFile(path).has_value() || inAttachmentStore(target) || namedByRecord(target);
}

bool IsNamedByRecord(const std::string& path) {
    Target target{.path = path};
    target.exists = ::stat(path.c_str(), &target.st) == 0;
    return namedByRecord(target);
}

}  // namespace vlmap
