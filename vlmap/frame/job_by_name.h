#pragma once
// A job typed by the start of its name, as the invoice forms take it: the
// jobs whose name begins with the text (in any case), not closed and
// active, are listed in RXQUEUE; one is taken, several are offered in the
// job picker at `place` (across + down / 1000 in the window's units).

#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Window;
}

namespace vlmap {

// The job chosen (its first JOBIDLEN characters), the typed text as it is
// when no job's name begins with it, or nothing when the picker was
// dismissed.
std::optional<std::string> JobByName(std::string_view typed, double place);

// The place for JobByName's picker beside the window's entry `field`: just
// below its left edge.
double JobPickerPlace(rt::Window& window, std::string_view field);

}  // namespace vlmap
