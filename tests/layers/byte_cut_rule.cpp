#include "byte_cut_rule.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>

namespace layerstest {

namespace {

namespace fs = std::filesystem;

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The text between the parenthesis at `open` and its partner, or the rest
// of the line when the line ends first.
std::string arguments(const std::string& line, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < line.size(); ++i) {
        if (line[i] == '(') ++depth;
        if (line[i] == ')' && --depth == 0) return line.substr(open + 1, i - open - 1);
    }
    return line.substr(open + 1);
}

// The arguments at the outer level. A '<' opens a template's arguments only
// right after a name ("min<std::size_t>"), so that a comparison does not.
std::vector<std::string> topArguments(const std::string& args) {
    std::vector<std::string> out;
    int depth = 0, angles = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const char c = args[i];
        const char next = i + 1 < args.size() ? args[i + 1] : '\0';
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == '<' && i > 0 && nameChar(args[i - 1]) && next != '<' && next != '=' && next != ' ') ++angles;
        if (c == '>' && angles > 0 && args[i - 1] != '-') --angles;
        if (c == ',' && depth == 0 && angles == 0) {
            out.push_back(trimmed(args.substr(start, i - start)));
            start = i + 1;
        }
    }
    out.push_back(trimmed(args.substr(start)));
    return out;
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
    while (start > 0 && nameChar(line[start - 1])) --start;
    return line.substr(start, dot - start);
}

// A source file's lines, comments left out, read for its cuts and for where
// the names their counts use are declared.
class Source {
public:
    void add(std::string code, bool exempt) {
        code_.push_back(std::move(code));
        exempt_.push_back(exempt);
    }

    void check(const std::string& file, std::vector<std::string>& cuts) const {
        for (std::size_t n = 0; n < code_.size(); ++n)
            if (!exempt_[n]) checkLine(n, file + ":" + std::to_string(n + 1), cuts);
    }

private:
    // Is the count, standing at `column` of line `n`, a width?
    bool isWidth(const std::string& count, std::size_t n, std::size_t column) const {
        static const std::regex minimum(R"(^std::min\s*(<[^>]*>)?\s*\((.*)\)$)");
        static const std::regex fixed(R"(^([0-9]+|k[A-Z]\w*|.*LEN\(\).*|.*::width)$)");
        static const std::regex member(R"(^[\w\[\]().>-]*(\.|->)(length|width)$)");
        static const std::regex name(R"(^[A-Za-z_]\w*$)");
        const std::string e = trimmed(count);
        std::smatch m;
        if (std::regex_match(e, m, minimum)) {
            const std::vector<std::string> parts = topArguments(m[2].str());
            return std::any_of(parts.begin(), parts.end(),
                               [&](const std::string& part) { return isWidth(part, n, column); });
        }
        if (std::regex_match(e, fixed) || std::regex_match(e, member)) return true;
        return std::regex_match(e, name) && declaredAsWidth(e, n, column);
    }

    // Whether the declaration of `name` nearest before `column` of line `n`
    // makes it a width: a number handed in (a parameter, a template
    // argument) or a local set from a width.
    bool declaredAsWidth(const std::string& name, std::size_t n, std::size_t column) const {
        const std::regex declaration(
            R"((^|[^\w:])(const\s+|constexpr\s+|static\s+)*(std::)?)"
            R"((size_t|string(_view)?::size_type|size_type|unsigned(\s+int)?|long(\s+long)?|int|short|u?int\d+_t|auto))"
            R"(\s*&?\s+)" +
            name + R"(\b)");
        for (std::size_t at = n + 1; at-- > 0;) {
            const std::string text = at == n ? code_[at].substr(0, column) : code_[at];
            std::smatch last;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator();
                 ++it)
                last = *it;
            if (last.empty()) continue;
            const std::size_t start = std::size_t(last.position(0)) + last[1].length();
            const std::size_t end = std::size_t(last.position(0)) + std::size_t(last.length(0));
            const std::string before = trimmed(text.substr(0, start));
            if (std::regex_search(before, std::regex(R"(template\s*<[^>]*$)"))) return true;
            char opening = before.empty() ? '\0' : before.back();
            for (std::size_t up = at; opening == '\0' && up-- > 0;)
                if (const std::string previous = trimmed(code_[up]); !previous.empty()) opening = previous.back();
            const bool loop = std::regex_search(before, std::regex(R"(\b(for|if|while|switch)\s*\($)"));
            if (loop) return false;  // a place walked through the text
            if (opening == '(' || opening == ',') return true;  // a parameter
            // A local is a width when it is fixed at one: a place that moves
            // on (`std::size_t end = 0;`) is not.
            const std::string after = trimmed(text.substr(end));
            if (last[2].length() == 0 || after.empty() || (after[0] != '=' && after[0] != '{')) return false;
            const std::string initial = after.substr(1, after.find_first_of(";}") - 1);
            return isWidth(initial, at, end + 1);
        }
        return false;
    }

    void checkLine(std::size_t n, const std::string& where, std::vector<std::string>& cuts) const {
        static const std::regex digits(R"(digits|Digits|to_string)");
        static const std::regex padding(R"(\.resize\((.*),\s*' '\))");
        static const std::regex erase(R"(\.erase\(([^,()]+)\))");  // the text kept up to a place
        static const std::regex constructed(R"(std::string(_view)?\()");
        const std::string& line = code_[n];
        for (std::size_t at = line.find("substr("); at != std::string::npos; at = line.find("substr(", at + 1)) {
            const bool arrow = at >= 2 && line.compare(at - 2, 2, "->") == 0;
            if (!arrow && (at == 0 || line[at - 1] != '.')) continue;
            const std::size_t dot = at - (arrow ? 2 : 1);
            const std::size_t open = at + 6;
            const std::string args = arguments(line, open);
            const std::string after = trimmed(line.substr(std::min(line.size(), open + args.size() + 2)));
            const bool compared = after.starts_with("==") || after.starts_with("!=");
            const bool storedText = std::string_view(line).substr(0, dot).ends_with(".str()");
            const std::vector<std::string> parts = topArguments(args);
            if (parts.size() < 2 || compared || std::regex_search(receiver(line, dot), digits)) continue;
            if (storedText || isWidth(parts[1], n, at))
                cuts.push_back(where + (arrow ? " ->substr(" : " .substr(") + args + ")");
        }
        std::smatch m;
        if (std::regex_search(line, m, padding) && isWidth(m[1].str(), n, std::size_t(m.position(0))))
            cuts.push_back(where + " " + m.str());
        if (std::regex_search(line, m, erase) && trimmed(m[1].str()) != "0" &&
            isWidth(m[1].str(), n, std::size_t(m.position(0))))
            cuts.push_back(where + " " + m.str());
        for (auto it = std::sregex_iterator(line.begin(), line.end(), constructed); it != std::sregex_iterator(); ++it) {
            const std::size_t open = std::size_t(it->position(0) + it->length(0)) - 1;
            const std::string args = arguments(line, open);
            const std::vector<std::string> parts = topArguments(args);
            const bool fromPointer =
                parts.size() == 2 && (parts[0].ends_with(".data()") || parts[0].ends_with(".c_str()"));
            const std::size_t column = std::size_t(it->position(0));
            if ((parts.size() == 3 && isWidth(parts[2], n, column)) || (fromPointer && isWidth(parts[1], n, column)))
                cuts.push_back(where + " " + it->str() + args + ")");
        }
    }

    std::vector<std::string> code_;
    std::vector<bool> exempt_;
};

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
        Source source;
        for (std::string line; std::getline(in, line);) {
            const std::size_t comment = line.find("//");
            bool exempt = false;
            if (comment != std::string::npos) {
                exempt = line.find("ASCII", comment) != std::string::npos ||
                         line.find("by bytes", comment) != std::string::npos;
                line.resize(comment);
            }
            source.add(std::move(line), exempt);
        }
        source.check(fs::relative(file, root).generic_string(), cuts);
    }
    return cuts;
}

}  // namespace layerstest
