#include "vlmap/checkforms/laser_forms.h"

#include <algorithm>
#include <string>
#include <iterator>
#include <span>
#include <string_view>

#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/system_files.h"
#include "vlmap/checkforms/check_form_run.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/form_settings.h"
#include "vlmap/checkforms/laser_layout.h"

namespace vlmap {

namespace {

using namespace checkforms;

struct Code {
    std::string_view code;
    std::string_view family;  // "9039", "9085" or "9099"
    std::string_view group;   // the MICR groups it shows, "" none
};
constexpr Code kLaserCodes[] = {
    {"9039", "9039", ""},   {"9039L", "9039", ""},    {"Magnetic-C", "9039", "9039"},
    {"9085", "9085", ""},   {"9209", "9085", ""},     {"Magnetic", "9085", "9085"},
    {"9099", "9099", ""},   {"Magnetic-B", "9099", "9099"},
};
constexpr Code kBlankCodes[] = {{"9039(b)", "9039", ""}, {"9085(b)", "9085", ""}, {"9099(b)", "9099", ""}};

// The print height's settings in the order of the company setting.
constexpr const char* kHeights[] = {"Normal", "Higher", "Lower", "Highest", "Lowest"};

// The SPACE bands above a sheet.
int leadCount(std::string_view height) {
    if (height == "Higher") return 1;
    if (height == "Normal") return 2;
    if (height == "Lower") return 3;
    if (height == "Lowest") return 4;
    return 0;
}

void moveTo(rt::Report& report, const std::string& use, int y) {
    report.setPosition(use, report.control(use).box.x, y);
}

class LaserForm : public CheckFormRun {
public:
    explicit LaserForm(bool blank)
        : CheckFormRun(blank ? "PrintAPLaserBlank" : "PrintAPLaser", blank ? laserBlankLayout() : laserLayout()),
          blank_(blank) {}

protected:
    void SetUp(rt::Report& report) override {
        code_ = nullptr;
        for (const Code& c : blank_ ? std::span<const Code>(kBlankCodes) : std::span<const Code>(kLaserCodes))
            if (CheckFormatCode.str() == c.code) code_ = &c;
        if (SYS.LaserPrintHeight < std::size(kHeights)) PRINTHEIGHT = kHeights[SYS.LaserPrintHeight];
        if (alternative9099Layout())
            for (const char* face : {"CHECK9099", "VOIDCHECK9099"})
                for (const char* field : {":Date", ":Amount"}) moveTo(report, std::string(face) + field, 1250);
        if (!code_ || blank_) return;
        if (code_->code == "Magnetic")
            for (const char* stub : {"STUB:Company", "STUBS:Company"}) report.unhide(stub);
        if (code_->code == "9209") {
            for (const char* face : {"CHECK9085", "VOIDCHECK9085"}) {
                const std::string band(face);
                moveTo(report, band + ":Number", 70);
                moveTo(report, band + ":Date", 750);
                moveTo(report, band + ":Amount", 750);
            }
            moveTo(report, "CHECK9085:Words", 1198);
            moveTo(report, "VOIDCHECK9085:Void", 938);
        }
        if (!code_->group.empty()) {
            const std::string family(code_->group);
            micrX_ = report.control(micrLine()).box.x;
            report.unhide("GROUPMAGNETIC" + family);
            report.unhide("GROUPMAGNETIC" + family + "VOID");
            // The group's own, larger number stands in for the face's.
            report.hide("CHECK" + family + ":Number");
        }
    }

    void PrintRow(rt::Report& report) override {
        if (!code_) return;  // a code of another form prints no sheet
        const std::string family(code_->family);
        const char* stub = summaryStub() ? "STUBS" : "STUB";
        std::string face;
        if (voucherPass())
            face = "EFTCHECK" + family;
        else if (!payable())
            face = "VOIDCHECK" + family;
        else
            face = code_->code == "9039L" ? "CHECK9039L" : "CHECK" + family;
        if (!code_->group.empty()) placeMicrLine(report);
        printTimes(report, "SPACE", leadCount(PRINTHEIGHT.str()));
        if (family == "9039") {
            for (const char* band : {stub, face.c_str(), "SEPARATOR", stub}) report.print(band);
        } else if (family == "9085") {
            for (const char* band : {face.c_str(), stub, "SEPARATOR", stub}) report.print(band);
        } else {
            for (const char* band : {stub, "SEPARATOR", stub}) report.print(band);
            if (blank_) report.print("SEPARATOR9099");
            report.print(face);
        }
        report.print("PAGEBREAK");
    }

    // Blank stock ends every pass with one more gap, on a page of its own.
    void AfterRows(rt::Report& report) override {
        if (blank_) report.print("SEPARATOR9099");
    }

private:
    std::string micrLine() const { return "GROUPMAGNETIC" + std::string(code_->group) + ":Micr"; }

    // A reader counts the MICR line's fields from the check's right edge,
    // one 1/8 inch cell a character: the transit field must stand in
    // positions 43 to 33. The line is laid out for a long check number of
    // six characters; a longer one starts the line as many cells further
    // left, so the fields after it keep their places.
    void placeMicrLine(rt::Report& report) {
        constexpr int kCell = 125;
        const int longer = int(rt::charCount(rt::CLIP(APCP.LongCheckNumber.str()))) - 6;
        report.setPosition(micrLine(), micrX_ - kCell * std::max(0, longer), report.control(micrLine()).box.y);
    }

    bool blank_;
    const Code* code_ = nullptr;
    int micrX_ = 0;
};

}  // namespace

void PrintAPLaser() { LaserForm(false).Print(); }
void PrintAPLaserBlank() { LaserForm(true).Print(); }

}  // namespace vlmap
