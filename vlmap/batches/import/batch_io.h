#pragma once
// The batch browse's export, import and batch lookup, and the program that
// shows an exported file (VLM_TEXT_VIEWER, else the desktop's opener).

#include <string>

// The batch in the APBATCH buffer written to a text file.
void ExportAPInv();

namespace vlmap::batchio {
std::string TextViewerProgram();
}  // namespace vlmap::batchio
