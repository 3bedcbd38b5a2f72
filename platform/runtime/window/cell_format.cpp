#include "runtime/window/cell_format.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "runtime/picture.h"

namespace rt {

namespace {

class PictureFormat final : public CellFormat {
public:
    PictureFormat(const Use& type, const std::string& picture) : type_(type) {
        if (!picture.empty()) picture_ = Picture::parse(picture);
    }
    void format(std::string_view plain, std::string& out) const override {
        type_.formatPlain(plain, picture_ ? &*picture_ : nullptr, out);
    }

private:
    Use type_;  // its variable is never read: only its type counts
    std::optional<Picture> picture_;
};

}  // namespace

const CellFormat& cellFormat(const Use& type, const std::string& picture) {
    static std::mutex guard;
    static std::map<std::pair<const void*, std::string>, std::unique_ptr<PictureFormat>> formats;
    const std::lock_guard lock(guard);
    std::unique_ptr<PictureFormat>& format = formats[{type.type(), picture}];
    if (!format) format = std::make_unique<PictureFormat>(type, picture);
    return *format;
}

}  // namespace rt
