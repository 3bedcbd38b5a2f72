#include "runtime/store/filter_text.h"

#include <stdexcept>

#include "runtime/text.h"

namespace rt {

std::string filterText(std::string_view value) {
    std::string literal = "'";
    for (char c : value) {
        literal += c;
        if (c == '\'') literal += c;
    }
    return literal + "'";
}

namespace {

std::string inList(std::string_view subject, const std::vector<std::string>& literals, std::string_view dummy) {
    const std::string opening = "INLIST(" + std::string(subject);
    const std::string closing = ", " + std::string(dummy) + ")";
    std::string text = "(" + opening;
    for (std::size_t i = 0; i < literals.size(); ++i) {
        if (i > 0 && i % kInListGroup == 0) text += closing + " or " + opening;
        text += ", " + literals[i];
    }
    return text + closing + ")";
}

}  // namespace

std::string inListText(std::string_view subject, const std::vector<std::string>& texts) {
    std::vector<std::string> literals;
    literals.reserve(texts.size());
    for (const std::string& t : texts) literals.push_back(filterText(CLIP(t)));
    return inList(subject, literals, "'0'");
}

std::string inListText(std::string_view subject, const std::vector<std::int64_t>& numbers) {
    std::vector<std::string> literals;
    literals.reserve(numbers.size());
    for (std::int64_t n : numbers) literals.push_back(std::to_string(n));
    return inList(subject, literals, "0");
}

std::string inListOf(std::string_view subject, const std::vector<std::int64_t>& numbers) {
    if (numbers.empty()) throw std::invalid_argument("an INLIST of no numbers");
    std::string text = "INLIST(" + std::string(subject);
    for (std::int64_t n : numbers) text += ", " + std::to_string(n);
    return text + ")";
}

}  // namespace rt
