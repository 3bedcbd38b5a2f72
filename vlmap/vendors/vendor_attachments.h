#pragma once
// Attaching files to a vendor and showing an attachment: an IMAGES row per
// file (type "APVendor", the vendor's number) with a stored copy, its
// caption and kind worked out from the path; the preview a picture for the
// kind, or the picture file itself (or its stored copy) fitted into the
// preview area.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/appearance.h"

namespace cl {
class BrowseClass;
class WindowManager;
}
namespace rt {
class Window;
}

namespace vlmap {

// The kind of file by the extension after the path's last "." (its first
// two letters, in capitals): "PDF", "Bitmap", "DOC", "PPT", "TXT", "XL",
// "WebPage" or "Other".
std::string AttachmentKind(std::string_view path);

// The caption of a new attachment: the file's name (after the last "\" or
// "/") when the setting AttachmentCaption is "F" or missing, else "Vendor "
// and the vendor's number.
std::string AttachmentCaption(std::string_view path, uint32_t vendor);

// The owner of new attachments: its type ("APVendor", "APInvB"), its
// number and the caption a file's path gives.
struct AttachmentOwner {
    std::string type;
    uint32_t id = 0;
    std::function<std::string(std::string_view path)> caption;
};

// Attaches each file to the owner in order, each row numbered, inserted
// and then stored. A folder, a file that cannot be read, and a file whose
// row cannot be numbered or inserted are told and passed over, with no row
// and no stored copy. IMAGES must be open. Answers how many were attached.
int AttachFiles(const std::vector<std::string>& paths, const AttachmentOwner& owner);
// The same for the vendor, captioned by AttachmentCaption.
int AttachFiles(const std::vector<std::string>& paths, uint32_t vendor);

// The files chosen in the attach dialog, started in the company's
// attachment folder (SYSTEMS must be open); the thread's current folder as
// it was afterwards. Empty when the user cancelled.
std::vector<std::string> ChooseAttachmentFiles();

// Gives a new vendor's attachments, added under the number it was primed
// with, the number it was saved under. IMAGES must be open. False when a
// row could not be written.
bool MoveAttachments(uint32_t from, uint32_t to);

// What the preview shows for the attachment in the IMAGES buffer: a
// picture of the module's for a kind that is not a picture; for a picture,
// the file at its path when that is a regular file, else its stored copy,
// else "~nophoto.gif". A picture that cannot be decoded shows "~nophoto.gif".
// With `storedCopyOnly` the path in the row is not looked at: only the
// stored copy shows.
struct AttachmentPreview {
    std::string picture;
    int width = 0;  // the picture's own size; 0 for the module's pictures
    int height = 0;
};
AttachmentPreview PreviewAttachment(bool storedCopyOnly = false);

// Where a picture of `width` × `height` stands in the preview area `area`
// (its place when the form opened) of a window grown by `grownBy` since:
// the height available grows with the window. Scaled down to the height
// and width available, proportions kept; centred across and down where it
// is smaller.
rt::Bounds FitPreview(int width, int height, rt::Bounds area, int grownBy);

// Sets up `list` (the window's list control `control`) over the IMAGES rows
// of the owner of type `type` whose number `ownerId` holds when the list is
// read: caption and kind shown, the record id kept, `askProcedure` the
// attachment form's number in the window's update calls.
void InitAttachmentList(cl::BrowseClass& list, rt::Window& window, const char* control, cl::WindowManager& manager,
                        const std::string& type, uint32_t& ownerId, int askProcedure);

// The highlighted attachment of `list` deleted once the user confirms: the
// row first, so a row that cannot be deleted keeps its stored copy. The
// list is read again and a new selection posted to it.
void DeleteHighlightedAttachment(rt::Window& window, cl::BrowseClass& list);

// The highlighted attachment of `list` in the window's "?Image", fitted
// into `area` (its place as designed); hidden when the list is empty.
void ShowAttachmentPreview(rt::Window& window, cl::BrowseClass& list, rt::Bounds area, bool storedCopyOnly);

}  // namespace vlmap
