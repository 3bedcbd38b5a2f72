#include "vlmap/frame/pdf/temp_file_list_class.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "vlmap/frame/pdf/pdf_bookmark_class.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace vlmap {

namespace {

// An editor holding the file read with its password.
std::unique_ptr<PDFEditorClass> readFile(const TempPdfFile& entry) {
    auto editor = std::make_unique<PDFEditorClass>();
    editor->PDFBaseClass::Init();
    editor->Init(true, false, "");
    editor->ReadDocument(false, entry.PDFPASSOMITTED, entry.PDFFILENAME, entry.PDFPASSWORD);
    return editor;
}

}  // namespace

void TempFileListClass::Start(bool withBookmarks) {
    FNQ.clear();
    DONEINIT = true;
    ADDBOOKMARKS = withBookmarks;
}

int TempFileListClass::AddPdfFile(std::string_view file, bool passwordOmitted, bool noTitle,
                                  std::string_view password, std::string_view bookmarkTitle) {
    TempPdfFile entry;
    try {
        entry.PDFFILENAME = rt::mapPath(rt::CLIP(file));
    } catch (const rt::FileError&) {
        return -1;
    }
    if (!DONEINIT || !rt::fileExists(entry.PDFFILENAME)) return -1;
    entry.PDFPASSOMITTED = passwordOmitted;
    if (!passwordOmitted) entry.PDFPASSWORD = rt::CLIP(password);
    if (!noTitle) entry.PDFBOOKMARK = std::string(rt::cutChars(rt::CLIP(bookmarkTitle), 128));
    const auto editor = readFile(entry);
    if (editor->GetLastError() != 0) return -1;
    entry.PDFPAGECOUNT = editor->GetPagesCount();
    FNQ.push_back(entry);
    return 0;
}

int TempFileListClass::AddDrawnFile(std::string_view file, long pages) {
    if (!DONEINIT) return -1;
    TempPdfFile entry;
    try {
        entry.PDFFILENAME = rt::mapPath(file);
    } catch (const rt::FileError&) {
        return -1;
    }
    entry.PDFPASSOMITTED = true;
    entry.PDFPAGECOUNT = pages;
    FNQ.push_back(entry);
    return 0;
}

int TempFileListClass::JoinFiles(std::string_view outputFile) {
    if (!DONEINIT || FNQ.empty()) return -1;
    std::string output;
    try {
        output = rt::mapPath(rt::CLIP(outputFile));
        if (FNQ.size() == 1) {
            rt::copyFile(FNQ[0].PDFFILENAME, output);
            return 0;
        }
    } catch (const rt::FileError&) {
        return -1;
    }
    const auto joined = readFile(FNQ[0]);
    if (joined->GetLastError() != 0) return joined->GetLastError();
    PDFBookmarkClass bookmarks;
    bookmarks.SetInfo(2, 0, 0, 0, 0, 0);
    if (!FNQ[0].PDFBOOKMARK.empty()) bookmarks.Add(FNQ[0].PDFBOOKMARK, 1, 1);
    for (std::size_t i = 1; i < FNQ.size(); ++i) {
        const long firstPage = joined->GetPagesCount() + 1;
        const auto next = readFile(FNQ[i]);
        if (next->GetLastError() != 0) return next->GetLastError();
        if (joined->InsertPagesTo(*next, -1, 1, -1) != 0) return joined->GetLastError();
        if (!FNQ[i].PDFBOOKMARK.empty()) bookmarks.Add(FNQ[i].PDFBOOKMARK, firstPage, 1);
    }
    if (ADDBOOKMARKS && bookmarks.Records() > 0) bookmarks.Apply(*joined);
    joined->Optimize(true, true, true);
    return joined->WriteDocument(false, -1, 2, true, output) == 0 ? 0 : joined->GetLastError();
}

void TempFileListClass::Finish(bool deleteFiles) {
    if (!DONEINIT) return;
    if (deleteFiles)
        for (const TempPdfFile& entry : FNQ) {
            try {
                rt::removeFile(entry.PDFFILENAME);
            } catch (const rt::FileError&) {
                // a file that cannot be deleted is left
            }
        }
    FNQ.clear();
    DONEINIT = false;
}

}  // namespace vlmap
