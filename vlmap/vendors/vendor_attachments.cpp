// Attaching files to a vendor and showing one.

#include "vlmap/frame/company_record.h"
#include "vlmap/vendors/vendor_attachments.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "classlib/browse_class.h"
#include "classlib/window_manager.h"
#include "kits/image_file.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/store/filter_text.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/file_stamp.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "vlmap/frame/form_list.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {

namespace {

constexpr const char* kOwnerType = "APVendor";

std::size_t lastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

// A file the store can copy: it exists, is no folder and can be read, and
// its name fits the row (a name cut short would name another file).
bool readable(const std::string& path, std::string& why) {
    constexpr std::size_t kLongest = decltype(IMAGESRecord::FileName)::width;
    if (rt::charCount(path) > kLongest) {
        why = "has a name longer than " + std::to_string(kLongest) + " characters";
        return false;
    }
    std::error_code error;
    const std::filesystem::path file(rt::mapPath(path));
    if (std::filesystem::is_directory(file, error)) {
        why = "is a folder";
        return false;
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        why = "is not a file that can be read";
        return false;
    }
    std::FILE* probe = std::fopen(file.c_str(), "rb");
    if (!probe) {
        why = "cannot be read";
        return false;
    }
    std::fclose(probe);
    return true;
}

// The company's attachment folder, from its first SYSTEMS row.
std::string attachmentFolder() {
    return ReadCompanyRecord() ? rt::CLIP(SYS.AttachmentPath.str()) : std::string();
}

}  // namespace

std::string AttachmentKind(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return "Other";
    const std::string extension = rt::UPPER(rt::cutChars(path.substr(dot + 1), 10));
    const std::string_view two = rt::cutChars(extension, 2);
    if (two == "PD") return "PDF";
    if (two == "TI" || two == "BM" || two == "JP" || two == "GI") return "Bitmap";
    if (two == "DO") return "DOC";
    if (two == "PP") return "PPT";
    if (two == "TX") return "TXT";
    if (two == "XL") return "XL";
    if (two == "HT") return "WebPage";
    return "Other";
}

std::string AttachmentCaption(std::string_view path, uint32_t vendor) {
    const std::string setting = ReadSetting("VYSetup.ini", "AttachmentCaption", "F");
    if (rt::CLIP(setting) != "F") return "Vendor " + std::to_string(vendor);
    const std::size_t slash = lastSeparator(path);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int AttachFiles(const std::vector<std::string>& paths, uint32_t vendor) {
    return AttachFiles(paths, {kOwnerType, vendor, [vendor](std::string_view path) {
                                   return AttachmentCaption(path, vendor);
                               }});
}

int AttachFiles(const std::vector<std::string>& paths, const AttachmentOwner& owner) {
    int attached = 0;
    rt::SETCURSOR("wait");
    for (const std::string& path : paths) {
        std::string why;
        if (!readable(path, why)) {
            rt::MESSAGE(path + "|" + why + " and was not attached.", "Attach", rt::Icon::Exclamation);
            continue;
        }
        if (Access.IMAGES.TryPrimeAutoInc() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing Images");
            continue;
        }
        const uint32_t number = IMG.RecordID;
        IMG.CLEAR();
        IMG.RecordID = number;
        IMG.Type = owner.type;
        IMG.NumericID = owner.id;
        IMG.FileName = path;
        IMG.Caption = owner.caption(path);
        IMG.ImageType = AttachmentKind(path);
        IMG.FileDate = GETFILEDATE(path);
        IMG.FileTime = GETFILETIME(path);
        if (IMG.FileDate == 0) IMG.FileDate = rt::TODAY();
        if (IMG.FileTime == 0) IMG.FileTime = rt::CLOCK();
        if (IMG.ADD() != 0) {
            Access.IMAGES.CancelAutoInc();
            rt::MESSAGE("Error Inserting Images");
            continue;
        }
        STOREIMAGEFILE();
        ++attached;
    }
    rt::SETCURSOR();
    return attached;
}

std::vector<std::string> ChooseAttachmentFiles() {
    const std::string current = rt::currentFolder();
    const std::string folder = attachmentFolder();
    if (!folder.empty()) rt::setCurrentFolder(folder);
    PDFFILENAME = "";
    const std::optional<std::vector<std::string>> chosen = rt::userPort().chooseFiles(
        {.title = "Select one or more files to Attach",
         .filter = "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|"
                   "Spreadsheets|*.xl*|Web Pages|*.htm*;*.php",
         .folder = folder,
         .multiSelect = true});
    rt::setCurrentFolder(current);
    return chosen.value_or(std::vector<std::string>{});
}

bool MoveAttachments(uint32_t from, uint32_t to) {
    const rt::KeyRef key = IMG.key("KEYTYPENUMERICID");
    for (;;) {
        IMG.CLEAR();
        IMG.Type = kOwnerType;
        IMG.NumericID = from;
        if (IMG.SET(key, key) != 0 || IMG.NEXT() != 0 || IMG.Type.str() != kOwnerType || IMG.NumericID != from)
            return true;
        IMG.NumericID = to;
        if (IMG.PUT() != 0) return false;
    }
}

AttachmentPreview PreviewAttachment(bool storedCopyOnly) {
    static const std::pair<const char*, const char*> kPictures[] = {
        {"PDF", "~pdf.gif"}, {"DOC", "~worddoc.gif"},  {"XL", "~xldoc.gif"},        {"PPT", "~ppdoc.gif"},
        {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};
    const std::string kind = rt::CLIP(IMG.ImageType.str());
    for (const auto& [name, picture] : kPictures)
        if (kind == name) return {picture};
    std::string file = storedCopyOnly ? std::string() : rt::CLIP(IMG.FileName.str());
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(rt::mapPath(file), error)) {
        const rt::Text<250> typed = IMG.FileName;
        if (storedCopyOnly) IMG.FileName = "";
        EXTRACTIMAGEFILE();
        IMG.FileName = typed;
        file = rt::CLIP(PDFFILENAME.str());
        if (file.empty() || !std::filesystem::is_regular_file(rt::mapPath(file), error)) return {"~nophoto.gif"};
    }
    try {
        const kits::Image image = kits::decodeImage(file);
        return {file, image.width, image.height};
    } catch (const kits::ImageError&) {
        return {"~nophoto.gif"};
    }
}

rt::Bounds FitPreview(int width, int height, rt::Bounds area, int grownBy) {
    const int available = std::max(area.height + grownBy, 1);
    rt::Bounds at{area.x, area.y, width, height};
    if (at.height > available) {
        at.width = std::max(1, at.width * available / std::max(at.height, 1));
        at.height = available;
    }
    if (at.width > area.width) {
        at.height = std::max(1, at.height * area.width / std::max(at.width, 1));
        at.width = area.width;
    }
    if (at.width < area.width) at.x = area.x + (area.width - at.width) / 2;
    if (at.height < available) at.y = area.y + (available - at.height) / 2;
    return at;
}

void DeleteHighlightedAttachment(rt::Window& window, cl::BrowseClass& list) {
    if (list.Records() == 0 || list.UpdateViewRecord() != cl::Level::Benign) return;
    if (rt::MESSAGE("Are you sure you want to delete the highlighted attachment?", "Confirm Delete",
                    rt::Icon::Question, "&Yes|&No") != 1)
        return;
    if (Access.IMAGES.DeleteRecord(false) == cl::Level::Benign) REMOVEIMAGEFILE();
    list.ResetQueue();
    window.post(rt::ev::NewSelection, list.ListControl());
}

void ShowAttachmentPreview(rt::Window& window, cl::BrowseClass& list, rt::Bounds area, bool storedCopyOnly) {
    rt::Control& image = window.control("?Image");
    image.hidden = true;
    if (list.Records() == 0 || list.UpdateViewRecord() != cl::Level::Benign) return;
    const AttachmentPreview preview = PreviewAttachment(storedCopyOnly);
    const rt::Bounds at = preview.width > 0 ? FitPreview(preview.width, preview.height, area,
                                                         window.height() - window.minHeight)
                                            : area;
    image.text = preview.picture;
    image.x = at.x;
    image.y = at.y;
    image.setWidth(at.width);
    image.setHeight(at.height);
    image.hidden = false;
}

void InitAttachmentList(cl::BrowseClass& list, rt::Window& window, const char* control, cl::WindowManager& manager,
                        const std::string& type, uint32_t& ownerId, int askProcedure) {
    DeclareList(list,
                {.list = control,
                 .file = &Relate.IMAGES,
                 .key = IMG.key("KEYTYPENUMERICID"),
                 .range = {ListRangeOf(IMG.Type, rt::FilterValue(type)), ListRange(IMG.NumericID, ownerId)},
                 .filters = {"(IMG:Type=" + rt::filterText(type) + ")"},
                 .fields = {{IMG.Caption, 1}, {IMG.ImageType, 2}, {IMG.RecordID, 0}},
                 .form = askProcedure},
                window, manager);
}

}  // namespace vlmap
