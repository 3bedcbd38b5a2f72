#pragma once
// The module's request for a PDF of the report being run: set by the
// previewer's "Generate PDF File" button, by an e-mail request, by
// UNIVERSALREPORT or by a check form; every report clears it at its first
// record and it keeps its value after the run. Each thread has its own, so
// one user's report never clears the request of a report another thread is
// running.

#include <cstdint>

namespace vlmap {

extern thread_local std::uint8_t PDFME;

}  // namespace vlmap
