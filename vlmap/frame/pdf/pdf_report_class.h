#pragma once
// The PDF writer of the reports: turns the page files of a printed report
// into one PDF file (or several), showing a status window while it works.
//
// Each report owns one object for its whole run: Init when it is built, the
// settings (SetFileName first) before each PDF, Generate, Reset, and Kill
// when the report ends. Passwords are the caller's; none is built in.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vlmap/frame/pdf/pdf_annotation_class.h"
#include "vlmap/frame/pdf/pdf_bookmark_class.h"
#include "vlmap/frame/pdf/pdf_watermark_class.h"
#include "vlmap/frame/pdf/wmf_parser_class.h"

namespace vlmap {

struct EmbedFont {
    std::string FONTNAME;  // up to 128 characters
    int EMBEDTYPE = 0;
};

// A digital signature request.
struct SignatureRequest {
    long SOURCE = 0;  // 0 none, 1 an installed certificate, 2 a certificate file
    long PCERT = 0;   // the installed certificate
    std::string PFXFILE, PFXPASSWORD;
    long PAGEINDEX = 0;  // page of the visible signature; -1 the last
    double LEFT = 0, TOP = 0, RIGHT = 0, BOTTOM = 0;
    std::string REASON, LOCATION, CONTACTINFO, IMAGEFILE;
    long DWFLAGS = 0;
};

// A paper size: code, width and height in points (portrait) and its label.
struct PaperSize {
    int code;
    double width, height;
    const char* label;
};
// The 41 Windows paper sizes.
extern const PaperSize kPaperSizes[41];

class PDFReportClass {
public:
    // Unit codes of custom paper sizes.
    static constexpr int kMillimetres = 31772;
    static constexpr int kThousandths = 31773;
    static constexpr int kPoints = 31774;
    static constexpr int kCustomPaper = 256;

    virtual ~PDFReportClass();

    bool DONEINIT = false;
    long LASTERRORCODE = 0;
    long PDFA_LEVEL = 0;
    unsigned long ORIENTATION = 0;  // 1 landscape
    unsigned long PAGEWIDTH = 0, PAGEHEIGHT = 0;
    long VBCOMPRESS = 0, VBASCII = 0, VBTEXT = 0;
    long VCOLOR = 65535, VJPGQUAL = 50, VINDEXED = 65535, VMONO = 65535;
    long VBENABLELINK = 0;
    long VBENABLESECURITY = 0;  // encryption level; 0 none
    std::string VSOWNERPW, VSUSERPW;
    long VVERSION = 20;  // 0x14: PDF 1.4 at least
    long VBCOMPAT = 1;
    long VLAYOUT = 0, VPAGEMODE = 0, VVIEWERPREFS = 0;
    std::string FILENAME;  // the output file, a full path after SetFileName
    std::string AUTHOR, CREATOR, SUBJECT, TITLE, KEYWORDS;
    bool DOENCRYPT = false;
    std::string OWNERPASSWORD, USERPASSWORD;
    long PERMISSIONS = 0;
    long KEYLENGTH = 0;
    bool USEMEMORYFILES = false;
    short PAPERCODE = 0;  // 0 none, 1 to 41 a row of kPaperSizes, 256 custom
    long PAPERUNITS = 0;
    double PAPERWIDTH = 0, PAPERHEIGHT = 0;  // points
    bool DORUN = false;                      // open the finished file
    std::string RUNAPPNAME;                  // the program that opens it; empty = the user's PDF viewer
    std::string FOLDERNAME;                  // completes an output name given without a directory
    bool DOBOOKMARKS = false;
    std::unique_ptr<PDFBookmarkClass> BOOKMARKS;
    PDFBookmarkClass::Info BOOKMARKINFO;
    bool DOWATERMARKS = false;
    std::unique_ptr<PDFWatermarkClass> WATERMARKS;
    bool DOEMBEDDEDFONTS = false, DOEMBEDALLOW = false, DOEMBEDFORCE = false, DOEMPTYEMBEDLIST = false,
         DOEMBEDUNICODE = false;
    std::unique_ptr<std::vector<EmbedFont>> EMBEDFONTQ;
    std::unique_ptr<PDFAnnotationClass> ANNOTATIONS;
    SignatureRequest DSG;
    bool DOOVERLAY = false;
    std::string PDFOLVERLAYFILE, PDFOLVERLAYPW;
    long OVLPATTERN = 0, OVLALIGNMENT = 0;
    std::unique_ptr<std::vector<std::string>> OUTFILENAMELIST;  // names for the output files of a split run
    std::unique_ptr<std::vector<std::string>> GENFILENAMELIST;  // the output files a run wrote, in order
    std::unique_ptr<WMFParserClass> WPAR;
    bool EMBEDFILENAMES = false;
    std::string FAILURE;  // why the last Generate wrote no file, for the user; empty after a cancel

    void Init();
    void Kill();
    void SetFileName(bool landscape, std::string_view fileName, std::string_view folder, long level);
    void SetFileNameParts(std::string_view fileName, std::string_view folder, long level);
    void Prepare(std::string_view fileName, std::string_view folder, bool useTemporaryFolder, long level);
    bool NormalizeFileName(std::string_view fileName);
    void SetPaper(int code, long units, bool defaultOrientation, unsigned long orientation, double width,
                  double height);
    void SetAuthor(std::string_view text, bool clear);
    void SetTitle(std::string_view text, bool clear);
    void SetSubject(std::string_view text, bool clear);
    void SetCreator(std::string_view text, bool clear);
    void SetKeywords(std::string_view text, bool clear);
    void SetOpenAfterCreate(bool on, bool clear, std::string_view program);
    virtual int SetAnnotationInfo(int opacity, long color, long flags, long dashArray, long dashCount,
                                  long borderType, double borderWidth);
    virtual bool EmptyHook() { return false; }
    // Builds the PDF from the page files, in order (Generate in
    // pdf_report_generate.cpp): true when the run went through to its end.
    virtual bool Generate(const std::vector<std::string>& pageFiles, bool showWindow, long pagesPerTempDocument,
                          long pagesPerOutputFile);
    void Reset();
    long OutputFileCount() const;
    std::string GetOutputFileName(long index) const;

protected:
    // Hooks for settings of a derived writer; empty here.
    virtual void InitSettings() {}
    virtual void KillSettings() { Reset(); }

private:
    void setDefaults();
};

}  // namespace vlmap
