#include "host/script.h"

#include <sstream>

#include "classlib/file_manager.h"
#include "runtime/text.h"
#include "suite/data/access.h"

namespace host {

namespace {

// An answer that puts the `row`-th record of the question's file, in the
// order of its first key, into the file's buffer.
suite::Answer chooseRow(std::string file, long row) {
    return [file = std::move(file), row] {
        cl::FileManager* manager = suite::data::fileManager(file);
        if (!manager) throw ScriptError("no file " + file + " to choose from");
        rt::FileBase& f = manager->File();
        bool wasOpen = f.isOpen();
        if (!wasOpen) f.OPEN();
        f.SET(rt::KeyRef{&f.declaration(), 0});
        for (long i = 0; i < row; ++i)
            if (f.NEXT() != 0) break;
        if (!wasOpen) f.CLOSE();
    };
}

}  // namespace

suite::Answer LookupAnswers::operator()(const suite::Question& question) {
    if (steps_.empty() || rt::UPPER(steps_.front().procedure) != rt::UPPER(question.procedure))
        throw suite::UnpreparedQuestion("the script has no answer for " + question.procedure);
    Step step = steps_.front();
    steps_.pop_front();
    if (step.row == 0) return {};
    return chooseRow(question.file, step.row);
}

void readScript(const std::string& text, Script& script) {
    std::istringstream lines(text);
    std::string line;
    std::string userSteps;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string verb, procedure, choice;
        words >> verb;
        if (verb != "lookup") {
            userSteps += line + "\n";
            continue;
        }
        if (!(words >> procedure >> choice))
            throw ScriptError("line " + std::to_string(number) + ": lookup needs a procedure and a row or cancel");
        if (choice == "cancel") {
            script.lookups.cancel(procedure);
            continue;
        }
        long row = 0;
        try {
            row = std::stol(choice);
        } catch (const std::exception&) {
        }
        if (row < 1) throw ScriptError("line " + std::to_string(number) + ": \"" + choice + "\" is not a row number");
        script.lookups.choose(procedure, row);
    }
    script.user.read(userSteps);
}

}  // namespace host
