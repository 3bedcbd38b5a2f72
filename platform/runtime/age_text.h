#pragma once
// The age of a date as of a day, as reports print it beside a due date or a
// discount's expiry: the age from `day` to `date` (AgeText), so a date already
// past reads "-" and its age ("-5 DAYS"), a date to come its age ("5 DAYS").
// At most 10 characters; empty when `date` is 0. AgeLetters::Lower gives
// "-5 days" where a report prints it so.

#include <string>

#include "runtime/date.h"

namespace rt {

enum class AgeLetters { Upper, Lower };
std::string SignedAgeText(Date date, Date day, AgeLetters letters = AgeLetters::Upper);

}  // namespace rt
