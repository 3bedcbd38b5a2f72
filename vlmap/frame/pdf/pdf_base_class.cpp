#include "vlmap/frame/pdf/pdf_base_class.h"

#include <cstdlib>
#include <cstring>

#include "runtime/files.h"
#include "runtime/text.h"
#include "vlmap/frame/pdf/code_page.h"
#include "vlmap/frame/pdf/file_name_class.h"

namespace vlmap {

void PDFBaseClass::Init() {
    PDFDOC.reset();
    LASTERRORCODE = 0;
    FILENAME.clear();
    WINCOMPATY = true;
    CODEPAGE = 0;
}

void PDFBaseClass::Clear() {
    PDFDOC.reset();
    FILENAME.clear();
    LASTERRORCODE = 0;
}

int PDFBaseClass::GetImageCount() {
    if (!PDFDOC) return fail();
    return IMAGECOUNT;
}

int PDFBaseClass::ToWideString(std::size_t bufferSize, char* buffer, int codePage) {
    if (!buffer || bufferSize == 0) return -1;
    const std::size_t length = strnlen(buffer, bufferSize);
    const auto chars = DecodeCodePage(std::string_view(buffer, length), codePage);
    if (!chars) return -1;
    std::u16string wide;
    for (const char32_t c : *chars) {
        if (c < 0x10000) {
            wide += static_cast<char16_t>(c);
        } else {
            wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    wide += u'\0';
    if (wide.size() * 2 > bufferSize) return -1;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        buffer[2 * i] = static_cast<char>(wide[i] & 0xFF);
        buffer[2 * i + 1] = static_cast<char>(wide[i] >> 8);
    }
    return 0;
}

int PDFBaseClass::OpenFile(int showCommand, bool useOwnName, bool useShellDefault, std::string_view file,
                           std::string_view program) {
    LASTERRORCODE = 0;
    if (!PDFDOC) return -1;
    if (showCommand == -1) return 0;
    const std::string name = useOwnName ? FILENAME : rt::CLIP(file);
    if (name.empty()) return -1;
    if (showCommand < -1) return 0;
    const std::string viewer = useShellDefault ? PdfViewerProgram() : TrimBlanks(program);
    try {
        rt::runProgram({viewer, rt::mapPath(name)});
    } catch (const rt::FileError&) {
        return -1;
    }
    return 0;
}

std::string PdfViewerProgram() {
    const char* configured = std::getenv("VLM_PDF_VIEWER");
    return configured && *configured ? configured : "xdg-open";
}

}  // namespace vlmap
