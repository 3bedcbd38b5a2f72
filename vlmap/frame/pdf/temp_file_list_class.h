#pragma once
// The temporary PDF documents of one output file, joined into that file.

#include <string>
#include <string_view>
#include <vector>

namespace vlmap {

struct TempPdfFile {
    std::string PDFFILENAME;  // full path
    long PDFPAGECOUNT = 0;
    bool PDFPASSOMITTED = false;
    std::string PDFPASSWORD;
    std::string PDFBOOKMARK;  // a bookmark title for the file
};

class TempFileListClass {
public:
    bool DONEINIT = false;
    bool ADDBOOKMARKS = false;
    std::vector<TempPdfFile> FNQ;

    void Init() {
        FNQ.clear();
        DONEINIT = false;
    }
    void Kill() { FNQ.clear(); }  // the files stay on disk
    void Start(bool withBookmarks);
    // Adds a file that exists and reads as a PDF; 0, or -1 when it does not.
    int AddPdfFile(std::string_view file, bool passwordOmitted, bool noTitle, std::string_view password,
                   std::string_view bookmarkTitle);
    // Adds a document the run has just drawn, of `pages` pages, as it
    // stands: it is not read here (a long report's pages are read no more
    // than the output needs), and a damaged one fails the read that joins
    // or finishes it. 0, or -1 when the list is not started.
    int AddDrawnFile(std::string_view file, long pages);
    // Joins the listed files, in order, into the output file.
    int JoinFiles(std::string_view outputFile);
    void Finish(bool deleteFiles);
};

}  // namespace vlmap
