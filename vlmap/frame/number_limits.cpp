#include "vlmap/frame/number_limits.h"

#include <optional>
#include <string>

#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

std::string shown(const rt::Decimal& number, const rt::Picture& picture) {
    const std::string text = rt::format(number, picture);
    return rt::CLIP(rt::LEFT(text, text.size()));
}

// The number of the most nines (before the point, and after it as many as
// the picture has places) that the picture reads, with its sign.
std::optional<rt::Decimal> widest(const rt::Picture& picture, bool negative) {
    std::optional<rt::Decimal> found;
    const std::string places = picture.places() > 0 ? "." + std::string(picture.places(), '9') : "";
    for (std::size_t nines = 1; nines <= 30; ++nines) {
        try {
            found = rt::deformatNumber((negative ? "-" : "") + std::string(nines, '9') + places, picture);
        } catch (const rt::DeformatError&) {
            break;
        }
    }
    return found;
}

}  // namespace

std::string NumberEntryTakes(const rt::Picture& picture) {
    const std::optional<rt::Decimal> most = widest(picture, false), least = widest(picture, true);
    std::string takes = "a number";
    if (least && most && *least < rt::Decimal())
        takes += " from " + shown(*least, picture) + " to " + shown(*most, picture);
    else if (most)
        takes += " up to " + shown(*most, picture);
    if (picture.places() == 0) return takes + " without decimal places";
    return takes + " with at most " + std::to_string(picture.places()) + " decimal place" +
           (picture.places() == 1 ? "" : "s");
}

bool NumberEntryHolds(const rt::Picture& picture, const rt::Decimal& number) {
    try {
        return rt::deformatNumber(number.toText(), picture) == number;
    } catch (const rt::DeformatError&) {
        return false;
    }
}

void SayNumberNotTaken(rt::Window& window, int control) {
    const rt::Control& entry = window.control(control);
    const rt::Picture* picture = entry.parsedPicture();
    if (!picture) return;
    const std::string typed = rt::CLIP(rt::LEFT(entry.text, entry.text.size()));
    if (picture->kind() == rt::Picture::Kind::Number)
        rt::MESSAGE("'" + typed + "' cannot be taken here.|This field takes " + NumberEntryTakes(*picture) + ".",
                    "Number Not Taken", rt::Icon::Exclamation);
    else if (picture->kind() == rt::Picture::Kind::Date)
        rt::MESSAGE("'" + typed + "' cannot be taken here.|This field takes a date written as " +
                        rt::CLIP(rt::format(static_cast<long long>(rt::TODAY()), *picture)) + " (today).",
                    "Date Not Taken", rt::Icon::Exclamation);
}

}  // namespace vlmap
