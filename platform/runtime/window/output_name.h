#pragma once
// The name the user gave an output (a PDF, an export, the e-file), looked at
// before anything is written: refused when no output may go there, and
// asked about when it would replace a file that is not an earlier output of
// the same kind.

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// The first bytes (up to 4 KB) of an existing plain file; empty when there is
// none or it cannot be read.
std::string outputFileStart(std::string_view name);

// True to go on writing `name`. A name no output may take (rt::checkOutputName:
// a link, a folder, a device, a FIFO, one of the company's own files) is
// told in a message titled `title` and refused. An existing plain file whose
// first bytes `earlier` does not know as an earlier output of the same kind
// is written over only when the user answers Yes to "NAME exists and is not
// KIND. Replace it?".
bool outputNameAccepted(std::string_view name, std::string_view kind, std::string_view title,
                        const std::function<bool(std::string_view start)>& earlier);

// A text output's earlier file: text, without a NUL byte in its start.
bool looksLikeText(std::string_view start);

}  // namespace rt
