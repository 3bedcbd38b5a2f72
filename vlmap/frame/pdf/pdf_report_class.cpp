#include "vlmap/frame/pdf/pdf_report_class.h"

#include <algorithm>

#include "runtime/files.h"
#include "runtime/text.h"
#include "vlmap/frame/pdf/file_name_class.h"

namespace vlmap {

// Metric sizes are millimetres × 72 / 25.4; the three sheet rows hold 720 × 720.
const PaperSize kPaperSizes[41] = {
    {1, 612, 792, "Letter 8 1/2 x 11 in"},
    {2, 612, 792, "Letter Small 8 1/2 x 11 in"},
    {3, 792, 1224, "Tabloid 11 x 17 in"},
    {4, 1224, 792, "Ledger 17 x 11 in"},
    {5, 612, 1008, "Legal 8 1/2 x 14 in"},
    {6, 396, 612, "Statement 5 1/2 x 8 1/2 in"},
    {7, 522, 756, "Executive 7 1/4 x 10 1/2 in"},
    {8, 841.890, 1190.551, "A3 297 x 420 mm"},
    {9, 595.276, 841.890, "A4 210 x 297 mm"},
    {10, 595.276, 841.890, "A4 Small 210 x 297 mm"},
    {11, 419.528, 595.276, "A5 148 x 210 mm"},
    {12, 708.661, 1003.465, "B4 250 x 354"},
    {13, 515.906, 728.504, "B5 182 x 257 mm"},
    {14, 612, 936, "Folio 8 1/2 x 13 in"},
    {15, 609.449, 779.528, "Quarto 215 x 275 mm"},
    {16, 720, 1008, "10x14 in"},
    {17, 792, 1224, "11x17 in"},
    {18, 612, 792, "Note 8 1/2 x 11 in"},
    {19, 279, 639, "Envelope #9 3 7/8 x 8 7/8"},
    {20, 297, 684, "Envelope #10 4 1/8 x 9 1/2"},
    {21, 324, 747, "Envelope #11 4 1/2 x 10 3/8"},
    {22, 342, 792, "Envelope #12 4 3/4 x 11"},
    {23, 360, 828, "Envelope #14 5 x 11 1/2"},
    {24, 720, 720, "C size sheet"},
    {25, 720, 720, "D size sheet"},
    {26, 720, 720, "E size sheet"},
    {27, 311.811, 623.622, "Envelope DL 110 x 220mm"},
    {28, 459.213, 649.134, "Envelope C5 162 x 229 mm"},
    {29, 918.425, 1298.268, "Envelope C3 324 x 458 mm"},
    {30, 649.134, 918.425, "Envelope C4 229 x 324 mm"},
    {31, 323.150, 459.213, "Envelope C6 114 x 162 mm"},
    {32, 323.150, 649.134, "Envelope C65 114 x 229 mm"},
    {33, 708.661, 1000.630, "Envelope B4 250 x 353 mm"},
    {34, 498.898, 708.661, "Envelope B5 176 x 250 mm"},
    {35, 498.898, 354.331, "Envelope B6 176 x 125 mm"},
    {36, 311.811, 651.969, "Envelope 110 x 230 mm"},
    {37, 279, 540, "Envelope Monarch 3.875 x 7.5 in"},
    {38, 261, 468, "6 3/4 Envelope 3 5/8 x 6 1/2 in"},
    {39, 1071, 792, "US Std Fanfold 14 7/8 x 11 in"},
    {40, 612, 864, "German Std Fanfold 8 1/2 x 12 in"},
    {41, 612, 936, "German Legal Fanfold 8 1/2 x 13 in"},
};

namespace {

constexpr std::size_t kInfoWidth = 260, kKeywordsWidth = 1023, kFolderWidth = 261;

std::string setting(std::string_view text, bool clear, std::size_t width) {
    return clear ? std::string() : std::string(rt::cutChars(TrimBlanks(text), width));
}

}  // namespace

PDFReportClass::~PDFReportClass() = default;

void PDFReportClass::Init() {
    InitSettings();
    InitSettings();
    WPAR = std::make_unique<WMFParserClass>();
    WPAR->Init();
    WPAR->Reset();
}

void PDFReportClass::Kill() {
    if (WPAR) WPAR->Kill();
    WPAR.reset();
    KillSettings();
    KillSettings();
}

void PDFReportClass::SetFileName(bool landscape, std::string_view fileName, std::string_view folder, long level) {
    if (DONEINIT) return;
    ORIENTATION = landscape ? 1 : 0;
    SetFileNameParts(fileName, folder, level);
}

void PDFReportClass::SetFileNameParts(std::string_view fileName, std::string_view folder, long level) {
    Prepare(fileName, folder, false, level);
    EMBEDFILENAMES = false;
}

void PDFReportClass::setDefaults() {
    DONEINIT = false;
    VBCOMPRESS = VBASCII = VBTEXT = 0;
    VCOLOR = 65535;
    VJPGQUAL = 50;
    VINDEXED = VMONO = 65535;
    VBENABLELINK = VBENABLESECURITY = 0;
    VSOWNERPW.clear();
    VSUSERPW.clear();
    VVERSION = 20;
    VBCOMPAT = 1;
    VLAYOUT = VPAGEMODE = VVIEWERPREFS = 0;
    FILENAME.clear();
    AUTHOR.clear();
    CREATOR.clear();
    SUBJECT.clear();
    TITLE.clear();
    KEYWORDS.clear();
    DORUN = false;
    RUNAPPNAME.clear();
    DOENCRYPT = false;
    PERMISSIONS = KEYLENGTH = 0;
    OWNERPASSWORD.clear();
    USERPASSWORD.clear();
}

void PDFReportClass::Prepare(std::string_view fileName, std::string_view folder, bool useTemporaryFolder,
                             long level) {
    if (DONEINIT) return;
    setDefaults();
    WATERMARKS = std::make_unique<PDFWatermarkClass>();
    WATERMARKS->Init();
    BOOKMARKS = std::make_unique<PDFBookmarkClass>();
    BOOKMARKS->Init();
    EMBEDFONTQ = std::make_unique<std::vector<EmbedFont>>();
    ANNOTATIONS = std::make_unique<PDFAnnotationClass>();
    ANNOTATIONS->Init();
    OUTFILENAMELIST = std::make_unique<std::vector<std::string>>();
    GENFILENAMELIST = std::make_unique<std::vector<std::string>>();
    const std::string given = TrimBlanks(folder);
    if (useTemporaryFolder || given.empty()) {
        const std::string temp = rt::tempFolder();
        FOLDERNAME = rt::charCount(temp) <= kFolderWidth ? temp : std::string();
    } else {
        FOLDERNAME = given;
    }
    PDFA_LEVEL = level;
    NormalizeFileName(fileName);
    DOBOOKMARKS = DOEMBEDDEDFONTS = DOEMBEDALLOW = DOEMBEDFORCE = false;
    DONEINIT = true;
}

bool PDFReportClass::NormalizeFileName(std::string_view fileName) {
    FILENAME.clear();
    if (TrimBlanks(fileName).empty()) return true;
    FileNameClass name;
    name.SetPath(fileName, false);
    if (name.GetDirectory().rfind('.', 0) != 0 && (!name.HasDrive() || !name.HasDirectory())) {
        FileNameClass folder, current;
        folder.SetPath(FOLDERNAME, true);
        current.SetPath(rt::currentFolder(), true);
        if (!name.HasDrive()) name.SetDrive(folder.HasDrive() ? folder.GetDrive() : current.GetDrive());
        if (!name.HasDirectory())
            name.SetDirectory(folder.HasDirectory() ? folder.GetDirectory() : current.GetDirectory());
    }
    if (!name.HasExtension()) name.SetExtension(".pdf");
    // A directory that starts with "." stays relative to the current folder.
    std::string path = name.GetPath();
    if (name.GetDirectory().rfind('.', 0) == 0) {
        std::replace(path.begin(), path.end(), '\\', '/');
    } else {
        try {
            path = rt::mapPath(path);
        } catch (const rt::FileError&) {
            path.clear();
        }
    }
    FILENAME = TrimBlanks(path);
    return true;
}

void PDFReportClass::SetPaper(int code, long units, bool defaultOrientation, unsigned long orientation, double width,
                              double height) {
    PAPERCODE = static_cast<short>(code);
    PAPERUNITS = units;
    ORIENTATION = defaultOrientation ? 0 : orientation;
    if (code == kCustomPaper) {
        const double factor = units == kThousandths ? 72.0 / 1000 : units == kMillimetres ? 72.0 / 25.4 : 1.0;
        if (units != kThousandths && units != kMillimetres && units != kPoints) {
            PAPERCODE = 0;
            return;
        }
        PAPERWIDTH = width * factor;
        PAPERHEIGHT = height * factor;
    } else if (code == 0) {
        PAPERUNITS = 0;
        PAPERWIDTH = PAPERHEIGHT = 0.0;
        ORIENTATION = 0;
    } else {
        for (const PaperSize& paper : kPaperSizes)
            if (paper.code == code) {
                if (paper.width > 0) {
                    PAPERWIDTH = paper.width;
                    PAPERHEIGHT = paper.height;
                }
                break;
            }
    }
}

void PDFReportClass::SetAuthor(std::string_view text, bool clear) { AUTHOR = setting(text, clear, kInfoWidth); }
void PDFReportClass::SetTitle(std::string_view text, bool clear) { TITLE = setting(text, clear, kInfoWidth); }
void PDFReportClass::SetSubject(std::string_view text, bool clear) { SUBJECT = setting(text, clear, kInfoWidth); }
void PDFReportClass::SetCreator(std::string_view text, bool clear) { CREATOR = setting(text, clear, kInfoWidth); }
void PDFReportClass::SetKeywords(std::string_view text, bool clear) { KEYWORDS = setting(text, clear, kKeywordsWidth); }

void PDFReportClass::SetOpenAfterCreate(bool on, bool clear, std::string_view program) {
    DORUN = on;
    RUNAPPNAME = on && !clear ? TrimBlanks(program) : std::string();
}

int PDFReportClass::SetAnnotationInfo(int opacity, long color, long flags, long dashArray, long dashCount,
                                      long borderType, double borderWidth) {
    if (!ANNOTATIONS) return -1;
    return ANNOTATIONS->SetInfo(opacity, color, flags, dashArray, dashCount, borderType, borderWidth);
}

void PDFReportClass::Reset() {
    setDefaults();
    WATERMARKS.reset();
    BOOKMARKS.reset();
    EMBEDFONTQ.reset();
    ANNOTATIONS.reset();
    OUTFILENAMELIST.reset();
    GENFILENAMELIST.reset();
}

long PDFReportClass::OutputFileCount() const {
    return DONEINIT && OUTFILENAMELIST ? static_cast<long>(OUTFILENAMELIST->size()) : 0;
}

std::string PDFReportClass::GetOutputFileName(long index) const {
    if (index < 1 || index > OutputFileCount()) return {};
    return (*OUTFILENAMELIST)[index - 1];
}

}  // namespace vlmap
