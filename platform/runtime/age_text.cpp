#include "runtime/age_text.h"

#include "runtime/text.h"

namespace rt {

std::string SignedAgeText(Date date, Date day, AgeLetters letters) {
    if (date == 0) return std::string();
    std::string text = AgeText(day, date).substr(0, 10);
    return letters == AgeLetters::Lower ? LOWER(text) : text;
}

}  // namespace rt
