#pragma once
// What a number entry takes, told to the user: the least and the greatest
// number its picture shows, and its decimal places. A form says it when the
// entry refuses what was typed, and when a figure it works out would not fit.

#include <string>

#include "runtime/decimal.h"
#include "runtime/picture.h"

namespace rt {
class Window;
}

namespace vlmap {

// "a number from -999,999,999.99 to 999,999,999.99 with at most 2 decimal
// places" ("up to 99.99%" where the picture shows no negative number).
std::string NumberEntryTakes(const rt::Picture& picture);

// Does the number fit the picture (shown whole, read back the same)?
bool NumberEntryHolds(const rt::Picture& picture, const rt::Decimal& number);

// Tells the user, in an exclamation box titled "Number Not Taken" (or "Date
// Not Taken"), that the text of the window's number or date entry `control`
// was not taken, and what the entry takes (a date as today's is written
// under its picture).
void SayNumberNotTaken(rt::Window& window, int control);

}  // namespace vlmap
