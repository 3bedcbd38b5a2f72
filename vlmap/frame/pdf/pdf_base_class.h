#pragma once
// The common part of the PDF creator and the PDF editor: the kit document,
// the last error code, the document's file name, text conversion and the
// opening of a finished file in the user's viewer.
//
// Operations answer 0 for success and -1 for failure.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "kits/pdf/handle.h"

namespace vlmap {

class PDFBaseClass {
public:
    virtual ~PDFBaseClass() = default;

    bool UNICODE = false;                       // texts handed to the editor are already Unicode
    std::unique_ptr<kits::pdf::Handle> PDFDOC;  // the kit document; none = no document
    int LASTERRORCODE = 0;                      // 0 success, negative failure
    std::string WRITEERROR;                     // why the last write failed, for the user
    int IMAGECOUNT = 0;                         // images of the creator's last load
    std::string FILENAME;                       // the document's file name
    bool WINCOMPATY = true;                     // positions are given from the top of the page
    int CODEPAGE = 0;                           // code page of texts to convert (0 = the runtime's)

    void Init();
    // Drops the document and the name (the derived Release calls it).
    void Clear();
    int GetLastError() const { return LASTERRORCODE; }
    int GetImageCount();
    virtual void Kill() { Release(); }
    virtual void Release() = 0;
    void Destruct() { Kill(); }

    // Converts the NUL-ended text in buffer (bufferSize bytes) from the code
    // page to UTF-16 in place, ended by a 16-bit NUL. Fails, leaving the
    // buffer as it was, when the text is not valid in the code page or the
    // wide text does not fit.
    static int ToWideString(std::size_t bufferSize, char* buffer, int codePage);

    // Opens a file in a viewer: with useShellDefault the user's PDF viewer
    // (PdfViewerProgram), otherwise `program`; the file goes to it as its one
    // argument, never through a shell. Show command -1 or below opens nothing
    // and succeeds. Needs a document (see the creator's NewDocument).
    int OpenFile(int showCommand, bool useOwnName, bool useShellDefault, std::string_view file,
                 std::string_view program);

protected:
    int fail(int code = -1) {
        LASTERRORCODE = code;
        return -1;
    }
};

// The program that opens PDF files for the user: the environment's
// VLM_PDF_VIEWER when set, else xdg-open.
std::string PdfViewerProgram();

}  // namespace vlmap
