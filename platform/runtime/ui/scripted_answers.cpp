#include "runtime/ui/scripted_answers.h"

namespace rt {

namespace {

const char* kindName(int kind) {
    static const char* const names[] = {"message", "file dialog", "popup menu"};
    return names[kind];
}

}  // namespace

ScriptedAnswers& ScriptedAnswers::answer(const std::string& match, int button) {
    steps_.push_back({Kind::Message, match, button});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::chooseFile(const std::string& fileName) {
    steps_.push_back({Kind::File, fileName, 1});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::cancelFile() {
    steps_.push_back({Kind::File, "", 0});
    return *this;
}

ScriptedAnswers& ScriptedAnswers::choose(int item) {
    steps_.push_back({Kind::Popup, "", item});
    return *this;
}

ScriptedAnswers::Step ScriptedAnswers::next(Kind kind, const std::string& what) {
    if (steps_.empty())
        throw UnexpectedQuestion(std::string("unexpected ") + kindName(int(kind)) + ": " + what);
    Step step = steps_.front();
    if (step.kind != kind)
        throw UnexpectedQuestion(std::string("expected a ") + kindName(int(step.kind)) + ", got a " +
                                 kindName(int(kind)) + ": " + what);
    steps_.pop_front();
    return step;
}

int ScriptedAnswers::message(const MessageBox& box) {
    shown_.push_back(box);
    std::string what = "\"" + box.title + "\" " + box.text;
    if (!steps_.empty() && steps_.front().kind == Kind::Message) {
        const std::string& match = steps_.front().text;
        if (!match.empty() && box.title.find(match) == std::string::npos &&
            box.text.find(match) == std::string::npos)
            throw UnexpectedQuestion("expected a message with \"" + match + "\", got " + what);
    }
    return next(Kind::Message, what).number;
}

std::optional<std::string> ScriptedAnswers::chooseFile(const FileDialog& dialog) {
    Step step = next(Kind::File, "\"" + dialog.title + "\" " + dialog.fileName);
    if (step.number == 0) return std::nullopt;
    return step.text;
}

int ScriptedAnswers::popup(const PopupMenu& menu) { return next(Kind::Popup, menu.items).number; }

}  // namespace rt
