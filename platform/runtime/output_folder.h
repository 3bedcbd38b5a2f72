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

#include <string>
#include <string_view>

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

namespace output_detail {

// The folder `path` (absolute, mapped) opened part by part as above (an
// O_PATH descriptor); `attempt` leads the text of a failure. With `make`,
// a missing part is made.
Fd openFolder(const std::string& path, const std::string& attempt, bool make);

// A unique part for a new name: this process's id and a counter, in hex.
std::string uniquePart();

// Is `name` a NewFile's temporary of `leaf` (of any name when empty)?
bool isWritersTemporary(std::string_view name, std::string_view leaf);

// Removes from `folder` the temporaries of `leaf` (of every name when empty)
// that no live run holds. Quiet: what cannot be looked at stays.
void removeLeftTemporaries(int folder, std::string_view leaf);

}  // namespace output_detail

}  // namespace rt
