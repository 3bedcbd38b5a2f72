#pragma once
// The bookmarks a PDF run writes: a queue of titles with their nesting
// levels and destinations, applied to the finished document by the editor.

#include <string>
#include <string_view>
#include <vector>

namespace vlmap {

class PDFEditorClass;

struct BookmarkDestination {
    long DESTTYPE = 0;
    long MASK = 0;
    long PAGENUMBER = 0;  // counting from 1
    double LEFT = 0, TOP = 0, RIGHT = 0, BOTTOM = 0, ZOOM = 0;
    std::string URL;
    long LENGTHOFURL = 0;
};

struct BookmarkEntry {
    std::string TITLE;    // up to 512 characters
    long TREELEVEL = 0;   // nesting level; its sign is ignored
    long BOPEN = 0;
    long STYLE = 0;
    long COLOR = 0;
    BookmarkDestination DEST;
};

class PDFBookmarkClass {
public:
    struct Info {
        long MASK = 0;
        long FITTYPE = 0;
        float LEFT = 0, RIGHT = 0, TOP = 0, BOTTOM = 0, ZOOM = 0;
    } BOOKMARKINFO;
    std::vector<BookmarkEntry> BOOKMARKSQ;

    void Init() { BOOKMARKSQ.clear(); }
    void Kill() { BOOKMARKSQ.clear(); }
    void Free() { BOOKMARKSQ.clear(); }
    long Records() const { return static_cast<long>(BOOKMARKSQ.size()); }
    // Empties the queue and sets the destination given to new bookmarks.
    void SetInfo(long fitType, float left, float right, float top, float bottom, float zoom);
    void Add(std::string_view title, long page, long level);
    // Gives entry `index` (from 1) a title and a page; an entry that has a
    // page already is copied with the new page instead.
    void Update(long index, long page, bool keepTitle, std::string_view title);
    int Apply(PDFEditorClass& editor);
};

}  // namespace vlmap
