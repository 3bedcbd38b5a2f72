#pragma once
// Creating PDF documents from page files: each page file (a placeable
// Windows metafile) is loaded as an image and drawn onto a page with cairo,
// so its text stays text and its fonts are embedded (as subsets).
//
// Positions are PDF points; a placed image's position is its top left
// corner, measured from the page's left and bottom edges.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kits/pdf/handle.h"

namespace kits::pdf {

class Creator : public Handle {
public:
    Creator();
    ~Creator() override;

    // Loads a page file (as rt::pageBytes reads it): its images' identifiers are appended to `ids` and
    // their number is the answer (a page file is one image), or a negative
    // code when the file cannot be read or is not a placeable metafile.
    int loadImages(const std::string& path, std::vector<int>& ids);
    // Forgets the images loaded so far; their identifiers are no longer valid.
    void releaseImages();

    // Starts a page of the given size; its identifier goes to `page`. The
    // page before it is ended if it is still open.
    int addPage(double width, double height, int& page);
    int placeImage(int page, int image, double x, double y, double width, double height);
    int endPage(int page);

    // Web addresses in the text of pages drawn from now on become links.
    void setLinkWebAddresses(bool on);

    // Before the first page: the document goes into the file `path` as its
    // pages end, instead of being kept in memory until write().
    int streamTo(const std::string& path);

    // Writes the document (at least one page) to the file; after streamTo,
    // finishes it in the file it went to, which must be `path`.
    int write(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kits::pdf
