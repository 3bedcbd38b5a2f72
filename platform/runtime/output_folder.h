#pragma once
// The folders outputs are written in, and the temporaries their writers
// leave.
//
// Below the company's folder no part of an output's path may be a symbolic
// link: each part is opened without following one, so a link planted there
// (a Spool folder made a link to a folder elsewhere) never carries the
// company's prints, attachments or e-mail out of it. The folders above the
// company's, and paths outside it, are taken as the system resolves them.
//
// A NewFile writes its new file beside the name as ".<name>.<process>-<n>.tmp"
// and holds a lock on it (flock) while it is open. A run killed before its
// rename leaves that file behind, and nothing else would ever remove it: the
// next write of the same name and the opener of the company's folders
// (makeOutputFolder) remove every such file whose lock they can take, which
// no live run holds.
//
// A file written under a name of its own (a print in the spool) first
// reserves the name (ReservedName): an empty file made exclusively, and
// beside it a writer's temporary of that name, locked for as long as the
// run holds the name. A run killed before it filled the name leaves both;
// the sweep that removes the temporary removes the empty name with it (a
// name whose unique part is the dead writer's process, so no other empty
// file goes).

#include <string>
#include <string_view>
#include <utility>

#include "runtime/file_descriptor.h"

namespace rt {

// Names the company's folder (setDataFolder does); empty: none.
void setCompanyFolder(std::string_view folder);

// Makes `folder` and its missing parts, refusing (OutputRefused) a part that
// is a link below the company's folder; FileError for any other failure.
// Then removes the temporaries left in it by writers no live run holds. The
// company's opener for its own folders: the spool, the attachment store, the
// outbox, the check files, the settings.
void makeOutputFolder(std::string_view folder);

// A unique name in `folder` (prefix, a unique part, extension), reserved as
// above while the object lives, for the file the run writes in its place
// (NewFile). FileError when none can be made.
class ReservedName {
public:
    ReservedName(std::string_view folder, std::string_view prefix, std::string_view extension);
    ~ReservedName();  // the name's temporary goes; the name stays, filled or not
    ReservedName(const ReservedName&) = delete;
    ReservedName& operator=(const ReservedName&) = delete;

    const std::string& name() const { return name_; }  // its full name

private:
    Fd folder_;
    std::string name_;
    std::string held_;  // the temporary beside it
    Fd lock_;
};

namespace output_detail {

// The folder `path` (absolute, mapped) opened part by part as above (an
// O_PATH descriptor); `attempt` leads the text of a failure. With `make`,
// a missing part is made.
Fd openFolder(const std::string& path, const std::string& attempt, bool make);

// A unique part for a new name: this process's id and a counter, in hex.
std::string uniquePart();

// Is `name` a NewFile's temporary of `leaf` (of any name when empty)?
bool isWritersTemporary(std::string_view name, std::string_view leaf);

// Makes a writer's temporary of `leaf` in `folder`, locked: its name in the
// folder and its descriptor. FileError (`attempt`) when none can be made.
std::pair<std::string, Fd> makeHeldTemporary(int folder, std::string_view leaf, const std::string& attempt);

// Removes from `folder` the temporaries of `leaf` (of every name when empty)
// that no live run holds, each with the name it reserved when that is still
// empty. Quiet: what cannot be looked at stays.
void removeLeftTemporaries(int folder, std::string_view leaf);

}  // namespace output_detail

}  // namespace rt
