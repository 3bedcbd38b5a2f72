#include "byte_cut_rule.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>

namespace layerstest {

namespace {

namespace fs = std::filesystem;

// The text between the parenthesis at `open` and its partner, or npos-long
// text when the line ends first.
std::string arguments(const std::string& line, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < line.size(); ++i) {
        if (line[i] == '(') ++depth;
        if (line[i] == ')' && --depth == 0) return line.substr(open + 1, i - open - 1);
    }
    return line.substr(open + 1);
}

// The second argument at the outer level, empty when there is one.
std::string secondArgument(const std::string& args) {
    int depth = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == '(' || args[i] == '<') ++depth;
        if (args[i] == ')' || args[i] == '>') --depth;
        if (args[i] == ',' && depth == 0) return args.substr(i + 1);
    }
    return {};
}

// The expression the call is made on: the name before `.substr`, or a call
// "DigitsOf(x)" with its name.
std::string receiver(const std::string& line, std::size_t dot) {
    std::size_t end = dot;
    if (end > 0 && line[end - 1] == ')') {
        int depth = 0;
        while (end > 0) {
            --end;
            if (line[end] == ')') ++depth;
            if (line[end] == '(' && --depth == 0) break;
        }
    }
    std::size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '_'))
        --start;
    return line.substr(start, dot - start);
}

void checkLine(const std::string& line, const std::string& where, std::vector<std::string>& cuts) {
    static const std::regex fixedCount(
        R"(^\s*([0-9]+|k[A-Z]\w*|.*LEN\(\).*|std::min(<[^>]*>)?\(.*,\s*([0-9]+|k[A-Z]\w*)\))\s*$)");
    static const std::regex padding(R"(\.resize\(\s*([0-9]+|k[A-Z]\w*)\s*,\s*' '\))");
    static const std::regex digits(R"(digits|Digits|to_string)");
    for (std::size_t at = line.find(".substr("); at != std::string::npos; at = line.find(".substr(", at + 1)) {
        const std::size_t open = at + 7;
        const std::string args = arguments(line, open);
        const std::string after = line.substr(std::min(line.size(), open + args.size() + 2));
        const bool compared = after.find_first_not_of(' ') != std::string::npos &&
                              (after.substr(after.find_first_not_of(' ')).starts_with("==") ||
                               after.substr(after.find_first_not_of(' ')).starts_with("!="));
        const bool storedText = std::string_view(line).substr(0, at).ends_with(".str()");
        const std::string count = secondArgument(args);
        const bool fixed = std::regex_search(count, fixedCount);
        if (!count.empty() && (storedText || fixed) && !compared && !std::regex_search(receiver(line, at), digits))
            cuts.push_back(where + " .substr(" + args + ")");
    }
    std::smatch m;
    if (std::regex_search(line, m, padding)) cuts.push_back(where + " " + m.str());
}

}  // namespace

std::vector<std::string> byteCuts(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* folder : {"vlmap", "platform/suite"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> cuts;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::size_t comment = line.find("//");
            if (comment != std::string::npos) {
                if (line.find("ASCII", comment) != std::string::npos || line.find("by bytes", comment) != std::string::npos)
                    continue;
                line.resize(comment);
            }
            checkLine(line, fs::relative(file, root).generic_string() + ":" + std::to_string(number), cuts);
        }
    }
    return cuts;
}

}  // namespace layerstest
