/*
 * Sorts a script's lines by their first word: lookup lines become prepared answers in
 * script.lookups, and the rest go to the scripted user's own reader. A row choice is only kept
 * while reading; the file is walked when the lookup is called, and GLOBALRESPONSE then tells the
 * caller the request was completed.
 */
#include "host/script.h"

#include <sstream>

#include "classlib/file_manager.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"

namespace host {

namespace {

// The user's choice of the `row`-th record of the call's file, in the order
// of its first key.
void chooseNthRow(const suite::Question& question, long row) {
    cl::FileManager* manager = suite::data::fileManager(question.file);
    if (!manager) throw ScriptError("no file " + question.file + " to choose from");
    rt::FileBase& f = manager->File();
    bool wasOpen = f.isOpen();
    if (!wasOpen) f.OPEN();
    f.SET(rt::KeyRef{&f.declaration(), 0});
    // SET only places the file before its first record, so row 2 takes two NEXTs.
    for (long i = 0; i < row; ++i)
        if (f.NEXT() != 0) break;
    // A file the caller already had open stays open.
    if (!wasOpen) f.CLOSE();
    GLOBALRESPONSE = cl::RequestCompleted;
}

}  // namespace

void readScript(const std::string& text, Script& script) {
    std::istringstream lines(text);
    std::string line;
    // The user's steps are read in one go after the loop, so a bad lookup line throws before
    // script.user gets any.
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
        script.lookups.then(procedure, [row](const suite::Question& q) { chooseNthRow(q, row); });
    }
    script.user.read(userSteps);
}

}  // namespace host
