// Avery5160, Avery5161, Avery5366 and Avery5385: one label per vendor the
// vendor-list format selects, in its print order, across the sheet and then
// down. A page holds labels only: no header, footer, export or zoom.

#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/vendorlists/vendor_address.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_list_reports.h"
#include "vlmap/vendorlists/vendor_selection.h"

namespace vlmap::vendorlists {

namespace {

constexpr const char* kLabelBand = "LABEL";

// The texts of the label being printed.
struct LabelVars {
    std::string name{}, address{}, address2{}, cityLine{};
    std::string phone{}, fax{}, email{}, website{}, contact{};  // the rotary card's
};

// One stock: its print area and its label cell.
struct LabelStock {
    const char* procedure;
    rt::ReportBox area;
    int width, height;
    int offset = 0;  // of the label's contents in its cell, across and down
};

// A line of the label showing at most `characters` of its text.
rt::ReportControl line(const std::string& text, std::size_t characters, int x, int y, int height) {
    return rt::field(text, "s" + std::to_string(characters)).at(x, y, 0, height);
}

// "Ph: " and the field, cut to `length`; blank when the field is.
std::string captioned(const char* caption, const std::string& field, std::size_t length) {
    return rt::CLIP(field).empty() ? std::string() : std::string(rt::cutChars(caption + field, length));
}

std::vector<rt::ReportControl> addressLabel(const LabelVars& v) {
    return {line(v.name, 29, 177, 167, 155).closeUp(), line(v.address, 25, 177, 323, 155).closeUp(),
            line(v.address2, 25, 177, 479, 155).closeUp(), line(v.cityLine, 29, 177, 635, 155)};
}

std::vector<rt::ReportControl> wideAddressLabel(const LabelVars& v) {
    return {line(v.name, 35, 615, 177, 155), line(v.address, 25, 615, 333, 155).closeUp(),
            line(v.address2, 25, 615, 500, 155).closeUp(), line(v.cityLine, 30, 615, 656, 155)};
}

std::vector<rt::ReportControl> folderLabel(const LabelVars& v) {
    return {rt::field(v.name, "s35").at(31, 229, 3979, 155).center()};
}

// Each line of the card is as high as the step to the line below it, so a
// line that closes up hands its place to the next. The right-hand column
// (phone, fax) has nothing below it; a blank fax line leaves the left-hand
// lines in their places.
std::vector<rt::ReportControl> rotaryCard(const LabelVars& v) {
    return {line(v.name, 35, 167, 0, 167).bold(),
            line(v.address, 25, 167, 167, 166).closeUp(),
            line(v.address2, 25, 167, 333, 167).closeUp(),
            line(v.cityLine, 30, 167, 500, 167).closeUp(),
            rt::field(v.phone, "s22").at(2021, 0).right(),
            rt::field(v.fax, "s22").at(2021, 167).right(),
            line(v.email, 30, 167, 740, 166).closeUp(),
            line(v.website, 40, 167, 906, 167).closeUp(),
            line(v.contact, 40, 167, 1073, 167).closeUp()};
}

class MailingLabels : private LabelVars, public FormatReport {
public:
    MailingLabels(const LabelStock& stock, std::vector<rt::ReportControl> (*lines)(const LabelVars&))
        : FormatReport({.road = {.procedure = stock.procedure,
                                 .pdfName = "\\Vendor Labels.pdf",
                                 .exportButton = false,
                                 .zoom = false},
                        .format = APLimitsFormat(),
                        .idFrom = FormatIdFrom::DecimalVariable,
                        .counted = &APV,
                        .parameters = ParameterLines::None,
                        .rowBand = false,
                        .formArea = stock.area},
                       {},
                       {rt::ReportBand{.name = kLabelBand,
                                       .x = stock.offset,
                                       .y = stock.offset,
                                       .width = stock.width,
                                       .height = stock.height,
                                       .minHeight = stock.height,
                                       .across = true,
                                       .controls = lines(vars())}}) {
        Files().Add(Access.APVENDOR);
        Files().Add(Access.LIMLIST);
    }

protected:
    void Body() override {
        ForEachSelectedVendor({.labels = true}, [this] {
            take();
            ThisReport().print(kLabelBand);
        });
    }

private:
    LabelVars& vars() { return *this; }

    void take() {
        name = LabelName(APV.VendorName.str());
        address = APV.Address.str();
        address2 = APV.Address2.str();
        cityLine = rt::cutChars(CityLine(APV.City.str(), APV.State.str(), APV.Zip.str(), "  "), 30);
        phone = captioned("Ph: ", APV.Phone.str(), 22);
        fax = captioned("Fx: ", APV.Fax.str(), 22);
        email = captioned("Email: ", APV.Email.str(), 60);
        website = captioned("Website: ", APV.WebSite.str(), 60);
        contact = captioned("Contact: ", APV.Contact.str(), 60);
    }
};

constexpr LabelStock k5160{"Avery5160", {250, 500, 8500, 10000}, 2750, 1000};
constexpr LabelStock k5161{"Avery5161", {250, 500, 8500, 10104}, 3750, 1000, 10};
constexpr LabelStock k5366{"Avery5366", {250, 500, 8500, 10104}, 4000, 666};
constexpr LabelStock k5385{"Avery5385", {375, 1396, 7750, 10104}, 3875, 2167};

}  // namespace

}  // namespace vlmap::vendorlists

void Avery5160() { vlmap::vendorlists::MailingLabels(vlmap::vendorlists::k5160, vlmap::vendorlists::addressLabel).Run(); }
void Avery5161() {
    vlmap::vendorlists::MailingLabels(vlmap::vendorlists::k5161, vlmap::vendorlists::wideAddressLabel).Run();
}
void Avery5366() { vlmap::vendorlists::MailingLabels(vlmap::vendorlists::k5366, vlmap::vendorlists::folderLabel).Run(); }
void Avery5385() { vlmap::vendorlists::MailingLabels(vlmap::vendorlists::k5385, vlmap::vendorlists::rotaryCard).Run(); }
