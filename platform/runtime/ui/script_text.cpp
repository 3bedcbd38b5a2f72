// Reading a script in its text form (the syntax is in scripted_user.h).

#include <charconv>
#include <fstream>
#include <sstream>

#include "runtime/picture.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"

namespace rt {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

class LineError {
public:
    explicit LineError(std::string what) : what(std::move(what)) {}
    std::string what;
};

std::vector<Token> tokens(std::string_view line) {
    std::vector<Token> result;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true};
            for (++i;; ++i) {
                if (i >= line.size()) throw LineError("a quote is not closed");
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                t.text += line[i];
            }
            ++i;
            result.push_back(std::move(t));
        } else {
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string_view::npos) end = line.size();
            result.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return result;
}

bool is(const Token& t, std::string_view word) {
    if (t.quoted || t.text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t.text[i])) != word[i]) return false;
    return true;
}

int number(const Token& t) {
    int value = 0;
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
    if (t.quoted || ec != std::errc() || end != t.text.data() + t.text.size())
        throw LineError("\"" + t.text + "\" is not a number");
    return value;
}

int keyCode(const Token& t) {
    auto code = keys::fromName(t.text);
    if (!code) throw LineError("\"" + t.text + "\" is not a key");
    return *code;
}

// Words that may follow a click or a drag: row n, column n, divider, shift, ctrl.
ClickAt place(const std::vector<Token>& t, std::size_t from) {
    ClickAt at;
    for (std::size_t i = from; i < t.size(); ++i) {
        if (is(t[i], "row") && i + 1 < t.size())
            at.row = number(t[++i]);
        else if (is(t[i], "column") && i + 1 < t.size())
            at.column = number(t[++i]);
        else if (is(t[i], "divider"))
            at.divider = true;
        else if (is(t[i], "shift"))
            at.modifiers |= keys::Shift;
        else if (is(t[i], "ctrl"))
            at.modifiers |= keys::Ctrl;
        else
            throw LineError("\"" + t[i].text + "\" is not a place to click");
    }
    return at;
}

void need(const std::vector<Token>& t, std::size_t least, std::size_t most) {
    if (t.size() < least) throw LineError("too few words");
    if (t.size() > most) throw LineError("too many words");
}

}  // namespace

void ScriptedUser::readLine(std::string_view line, int lineNumber) {
    try {
        std::vector<Token> t = tokens(line);
        if (t.empty()) return;
        const Token& verb = t[0];
        constexpr std::size_t any = std::size_t(-1);
        if (is(verb, "window")) {
            need(t, 2, 2);
            window(t[1].text);
        } else if (is(verb, "type")) {
            need(t, 3, 3);
            type(t[1].text, t[2].text);
        } else if (is(verb, "press")) {
            need(t, 2, 2);
            press(t[1].text);
        } else if (is(verb, "click") || is(verb, "doubleclick") || is(verb, "rightclick")) {
            need(t, 2, any);
            ClickAt at = place(t, 2);
            if (is(verb, "click"))
                click(t[1].text, at);
            else if (is(verb, "doubleclick"))
                doubleClick(t[1].text, at);
            else
                rightClick(t[1].text, at);
        } else if (is(verb, "mousedown")) {
            need(t, 2, any);
            mouseDown(t[1].text, place(t, 2));
        } else if (is(verb, "mousemove")) {
            need(t, 2, any);
            mouseMove(is(t[1], "window") ? "" : t[1].text, place(t, 2));
        } else if (is(verb, "mouseup")) {
            need(t, 1, 1);
            mouseUp();
        } else if (is(verb, "dropdown")) {
            need(t, 2, 2);
            dropDown(t[1].text);
        } else if (is(verb, "closeup")) {
            need(t, 1, 1);
            closeUp();
        } else if (is(verb, "key")) {
            need(t, 2, 3);
            if (t.size() == 3)
                key(t[1].text, keyCode(t[2]));
            else
                key(keyCode(t[1]));
        } else if (is(verb, "choose")) {
            need(t, 3, 3);
            if (t[2].quoted)
                choose(t[1].text, t[2].text);
            else
                choose(t[1].text, number(t[2]));
        } else if (is(verb, "drag")) {
            need(t, 4, 7);
            std::size_t next = 4;
            int targetRow = t.size() > 4 && !is(t[4], "shift") && !is(t[4], "ctrl") ? number(t[next++]) : 0;
            ClickAt held = place(t, next);
            drag(t[1].text, number(t[2]), t[3].text, targetRow, held.modifiers);
        } else if (is(verb, "drop")) {
            need(t, 3, any);
            std::vector<std::string> files;
            for (std::size_t i = 2; i < t.size(); ++i) files.push_back(t[i].text);
            dropFiles(is(t[1], "window") ? "" : t[1].text, std::move(files));
        } else if (is(verb, "resize")) {
            need(t, 3, 3);
            resize(number(t[1]), number(t[2]));
        } else if (is(verb, "columnwidth")) {
            need(t, 4, 4);
            columnWidth(t[1].text, number(t[2]), number(t[3]));
        } else if (is(verb, "ticks")) {
            need(t, 2, 2);
            ticks(number(t[1]));
        } else if (is(verb, "close")) {
            need(t, 1, 1);
            close();
        } else if (is(verb, "answer")) {
            need(t, 2, 3);
            answer(number(t[1]), t.size() == 3 ? t[2].text : "");
        } else if (is(verb, "file")) {
            need(t, 2, any);
            if (is(t[1], "cancel")) {
                need(t, 2, 2);
                cancelFile();
            } else {
                std::vector<std::string> files;
                for (std::size_t i = 1; i < t.size(); ++i) files.push_back(t[i].text);
                answerFiles(std::move(files));
            }
        } else if (is(verb, "folder")) {
            need(t, 2, 2);
            is(t[1], "cancel") ? cancelFolder() : answerFolder(t[1].text);
        } else if (is(verb, "date")) {
            need(t, 2, 2);
            if (is(t[1], "cancel")) {
                cancelDate();
            } else {
                try {
                    answerDate(deformatDate(t[1].text, Picture::parse("@d2")));
                } catch (const DeformatError&) {
                    throw LineError("\"" + t[1].text + "\" is not a date");
                }
            }
        } else if (is(verb, "colour")) {
            need(t, 2, 2);
            is(t[1], "cancel") ? cancelColour() : answerColour(number(t[1]));
        } else if (is(verb, "printer")) {
            need(t, 2, 2);
            if (t[1].quoted)
                choosePrinter(t[1].text);
            else if (is(t[1], "ok") || is(t[1], "cancel"))
                answerPrinter(is(t[1], "ok"));
            else
                throw LineError("printer takes ok, cancel or a quoted printer name");
        } else if (is(verb, "popup")) {
            need(t, 2, 2);
            if (is(t[1], "cancel"))
                dismissPopup();
            else if (t[1].quoted)
                answerPopup(t[1].text);
            else
                answerPopup(number(t[1]));
        } else if (is(verb, "deadline")) {
            need(t, 2, 2);
            deadline(number(t[1]));
        } else {
            throw LineError("\"" + verb.text + "\" is not a step");
        }
    } catch (const LineError& e) {
        failed_ = true;
        throw ScriptFailure("script line " + std::to_string(lineNumber) + ": " + e.what + ": " + std::string(line));
    }
}

ScriptedUser& ScriptedUser::read(std::string_view script) {
    int lineNumber = 0;
    while (!script.empty()) {
        std::size_t end = script.find('\n');
        readLine(script.substr(0, end), ++lineNumber);
        if (end == std::string_view::npos) break;
        script.remove_prefix(end + 1);
    }
    return *this;
}

ScriptedUser& ScriptedUser::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failed_ = true;
        throw ScriptFailure("cannot read the script " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.str());
}

}  // namespace rt
