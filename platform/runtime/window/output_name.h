#pragma once
// The name the user gave an output (a PDF, an export, the e-file), looked at
// before anything is written: refused when no output may go there, and
// asked about when it would replace a file that is not an earlier output of
// the same kind by the same report.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/store/output_ledger.h"

namespace rt {

// Declares the files the company stores beyond those protectFiles names by
// folder (its layouts, its attachments, the files its records name): `stored`
// answers whether a full path is one. No name a user gives an output may be
// one of them. An empty function declares none.
void protectStoredFiles(std::function<bool(const std::string& path)> stored);

// True to go on writing `name`. A name no output may take (rt::checkOutputName:
// a link, a folder, a device, a FIFO, one of the company's own files; or a
// file the company stores) is told in a message titled `title` and refused.
// An existing plain file that is not an earlier output of `mark`
// (output_ledger.h) is written over only when the user answers Yes to
// "NAME exists and is not KIND. Replace it?" (titled "Replace File?"). The
// caller records the output once written (recordOutput).
bool outputNameAccepted(std::string_view name, const OutputMark& mark, std::string_view title);

}  // namespace rt
