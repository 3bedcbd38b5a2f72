#include "vlmap/frame/pdf/pdf_bookmark_class.h"

#include "runtime/text.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace vlmap {

namespace {

constexpr std::size_t kTitleWidth = 512;
constexpr long kAllValues = 62;  // left, top, right, bottom and zoom

std::string title(std::string_view text) { return std::string(rt::cutChars(rt::CLIP(text), kTitleWidth)); }

}  // namespace

void PDFBookmarkClass::SetInfo(long fitType, float left, float right, float top, float bottom, float zoom) {
    BOOKMARKSQ.clear();
    BOOKMARKINFO.FITTYPE = fitType;
    BOOKMARKINFO.LEFT = left;
    BOOKMARKINFO.RIGHT = right;
    BOOKMARKINFO.TOP = top;
    BOOKMARKINFO.BOTTOM = bottom;
    BOOKMARKINFO.ZOOM = zoom;
}

void PDFBookmarkClass::Add(std::string_view text, long page, long level) {
    BookmarkEntry entry;
    entry.TITLE = title(text);
    entry.TREELEVEL = level;
    entry.DEST.PAGENUMBER = page;
    entry.DEST.DESTTYPE = BOOKMARKINFO.FITTYPE;
    entry.DEST.MASK = kAllValues;
    entry.DEST.LEFT = BOOKMARKINFO.LEFT;
    entry.DEST.TOP = BOOKMARKINFO.TOP;
    entry.DEST.RIGHT = BOOKMARKINFO.RIGHT;
    entry.DEST.BOTTOM = BOOKMARKINFO.BOTTOM;
    entry.DEST.ZOOM = BOOKMARKINFO.ZOOM;
    BOOKMARKSQ.push_back(entry);
}

void PDFBookmarkClass::Update(long index, long page, bool keepTitle, std::string_view text) {
    if (index < 1 || index > Records()) return;
    BookmarkEntry& entry = BOOKMARKSQ[index - 1];
    if (!keepTitle) entry.TITLE = title(text);
    if (entry.DEST.PAGENUMBER == 0) {
        entry.DEST.PAGENUMBER = page;
        return;
    }
    BookmarkEntry copy = entry;
    copy.DEST.PAGENUMBER = page;
    BOOKMARKSQ.push_back(copy);
}

int PDFBookmarkClass::Apply(PDFEditorClass& editor) {
    if (BOOKMARKSQ.empty()) return -1;
    return editor.SetBookmarks(BOOKMARKSQ);
}

}  // namespace vlmap
