// PrintAPVName, PrintAPVPhone and PrintAPVAddress: the vendors a
// vendor-list format selects, ordered, exported once each and printed in
// newspaper columns (three of number and name, two of number, name and
// telephone, three address blocks). The footer shows the dispatcher's
// parameter lines.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/vendorlists/newspaper_columns.h"
#include "vlmap/vendorlists/vendor_address.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_list_reports.h"
#include "vlmap/vendorlists/vendor_selection.h"

namespace vlmap::vendorlists {

namespace {

// PrintBand finds a band by these names, so the bands built in the shapes below have to carry the
// same constants.
constexpr const char* kVendorBand = "VENDOR";
constexpr const char* kPageBreak = "PAGEBREAK";

// A selected vendor as the listings keep it, each field cut to its width.
struct ListedVendor {
    std::int32_t id = 0;
    std::string name{}, phone{}, extension{}, fax{};
    std::string address1{}, address2{}, city{}, state{}, zip{};
};

// The row the bands show, read each time a band prints.
struct ListingVars {
    // The fields of the bands hold a reference to this object and not a copy of the vendor, so
    // changing row changes what the next printed band shows.
    ListedVendor row;
    std::string lineOne{}, lineTwo{}, lineThree{};  // the address listing's print lines
};

template <std::size_t N>
std::string cut(const rt::Text<N>& text, std::size_t width) {
    // Positions count from 1, so this takes the first `width` characters.
    return rt::SUB(text.str(), 1, width);
}

// The address block's three lines: the address lines there are, then the city line.
void fillAddressLines(ListingVars& v) {
    // Blank address lines are closed up. With address1 blank and address2 "Suite 4", lineOne is
    // "Suite 4", lineTwo is the city line and lineThree is empty. At most three lines are
    // gathered, so the resize only pads and never drops one.
    std::vector<std::string> lines;
    for (const std::string* line : {&v.row.address1, &v.row.address2})
        if (!rt::CLIP(*line).empty()) lines.push_back(*line);
    lines.push_back(CityLine(v.row.city, v.row.state, v.row.zip));
    lines.resize(3);
    v.lineOne = lines[0];
    v.lineTwo = lines[1];
    v.lineThree = lines[2];
}

// Places of the page that differ from listing to listing.
struct ListingPage {
    // These defaults stand for a listing that names no other value; each shape overrides only the
    // places where its page differs.
    int areaHeight = 8135;
    int headerHeight = 1000;
    int runX = 0;
    int headingY = 833;
    std::vector<rt::ReportControl> headings;  // beside the kit's, for the second and third columns
    int limitX[3] = {0, 2448, 4948};
    int pageX = 3333;
    int pageNumberX = 3854;
    int messageX = 4281;
    int messageWidth = 3083;
};

std::function<void(rt::ReportLayout&)> shapePage(ListingPage page) {
    // The page is captured by copy because the returned function runs after this parameter is
    // gone.
    return [page](rt::ReportLayout& layout) {
        layout.area.height = page.areaHeight;
        rt::ReportBand& header = *layout.header;
        header.height = page.headerHeight;
        ControlOf(header, "RunDate").box.x = page.runX;
        ControlOf(header, "RunDate").box.y = 73;
        ControlOf(header, "RunTime").box.x = page.runX;
        ControlOf(header, "RunTime").box.y = 208;
        // Only the kit's own headings are moved to headingY. The extra ones are appended after
        // this loop and so keep the y they were given; a shape that changes headingY has to change
        // theirs as well.
        for (rt::ReportControl& c : header.controls)
            if (c.use.starts_with("Heading")) c.box.y = page.headingY;
        for (const rt::ReportControl& c : page.headings) header.controls.push_back(c);
        rt::ReportBand& footer = *layout.footer;
        // Footer lines stand in groups of four: 1 to 4 at limitX[0], 5 to 8 at limitX[1], 9 to 12
        // at limitX[2]. FooterLimit6 has i = 5, and 5 / 4 = 1 puts it at 2448 by default. More
        // than twelve lines would run past the array.
        for (std::size_t i = 0; i < kFooterLines; ++i)
            ControlOf(footer, "FooterLimit" + std::to_string(i + 1)).box.x = page.limitX[i / 4];
        ControlOf(footer, "PageCaption").box.x = page.pageX;
        ControlOf(footer, "PageNumber").box.x = page.pageNumberX;
        rt::ReportControl& message = ControlOf(footer, "FooterMessage");
        message.box.x = page.messageX;
        message.box.width = page.messageWidth;
    };
}

rt::ReportControl heading(const char* text, int x, int y, int width = 0) { return rt::caption(text).at(x, y, width); }
rt::ReportControl rule(int x, int y, int length) { return rt::line().at(x, y, length, 0); }

// What makes one listing of the family.
struct Listing {
    // A shape function fills one of these and VendorListing does the rest, so the three listings
    // differ only in this data and its two functions. `take` reads the APV buffer and must be
    // called while the vendor is still in it; `exported` works from the row alone.
    RoadSettings road;
    std::string title;
    ColumnShape columns;
    bool skipUnnamed = false;
    bool pageBreak = false;  // the band PAGEBREAK ends each full page
    std::vector<ReportColumn> headings;  // the first column's headings; the export's
    ListingPage page;
    std::vector<rt::ReportBand> bands;
    // The vendor in the APV buffer as its row.
    std::function<ListedVendor()> take;
    // The export rows of one vendor.
    std::function<std::vector<std::vector<std::string>>(const ListedVendor&)> exported;
};

std::string plainNumber(std::int32_t id) { return std::to_string(id); }

// Holds the current row as its first base, so the row is destroyed after FormatReport, which was
// given the bands that refer to it. Those bands point at this very object, so a copy of the report
// would still print from the row of the original.
class VendorListing : private ListingVars, public FormatReport {
public:
    explicit VendorListing(Listing (*shape)(ListingVars&)) : VendorListing(shape(vars())) {}

protected:
    // Takes the lines the dispatcher left on this thread, so the report has to run on the same
    // thread and after the lines are set.
    std::vector<std::string> MoreParameterLines() override { return VendorListFooterLines(); }

    // Collects all selected vendors before printing any, because both the sort and the column
    // layout need the whole set. Export lines are written first, in sorted order; the bands then
    // follow the order the column blocks give. With no vendor selected, nothing is exported.
    void Body() override {
        std::vector<ListedVendor> rows;
        // The APV buffer holds one vendor at a time, so each is copied into a row of its own as it
        // is read.
        ForEachSelectedVendor({.skipUnnamed = listing_.skipUnnamed}, [&] { rows.push_back(listing_.take()); });
        order(rows);
        for (const ListedVendor& v : rows)
            for (const std::vector<std::string>& line : listing_.exported(v)) AddExportLine(line);
        // The blocks hold positions in the sorted rows, not vendor numbers, so rows must not be
        // reordered or resized after this point.
        const std::vector<ColumnBlock> blocks = NewspaperColumns(rows.size(), listing_.columns);
        for (const ColumnBlock& block : blocks) {
            for (const std::vector<std::size_t>& line : block.lines)
                for (std::size_t slot : line) {
                    // The band's fields read the row while it prints, so the row and its address
                    // lines are set before PrintBand. The address lines are filled for each
                    // listing, though only the address listing shows them.
                    row = rows[slot];
                    fillAddressLines(*this);
                    PrintBand(kVendorBand);
                }
            // Only the name listing turns pageBreak on, and only its bands include PAGEBREAK; a
            // shape that sets one has to supply the other.
            if (block.fullPage && listing_.pageBreak) PrintBand(kPageBreak);
        }
    }

private:
    // Bases are initialized before members, so FormatReport copies what it needs from `listing`
    // first and the move into listing_ comes last.
    explicit VendorListing(Listing listing)
        : FormatReport({.road = listing.road,
                        .format = APLimitsFormat(),
                        .title = listing.title,
                        .idFrom = FormatIdFrom::DecimalVariable,
                        .counted = &APV,
                        .parameters = ParameterLines::Own,
                        .rowBand = false,
                        .page = shapePage(listing.page)},
                       listing.headings, listing.bands),
          listing_(std::move(listing)) {
        Files().Add(Access.APVENDOR);
        Files().Add(Access.LIMLIST);
    }

    ListingVars& vars() { return *this; }

    // By name (letter case aside) or by number; any other order keeps the reading order.
    void order(std::vector<ListedVendor>& rows) const {
        // The sort is stable, so equal names keep their reading order; "Acme" and "ACME" count as
        // equal. Names are compared as `take` cut them, so two that differ only after character 35
        // are equal in the name and telephone listings, while the address listing compares up to
        // 50.
        if (VendorListFields::printOrder() == "N")
            std::stable_sort(rows.begin(), rows.end(), [](const ListedVendor& a, const ListedVendor& b) {
                return rt::UPPER(a.name) < rt::UPPER(b.name);
            });
        else if (VendorListFields::printOrder() == "I")
            std::stable_sort(rows.begin(), rows.end(),
                             [](const ListedVendor& a, const ListedVendor& b) { return a.id < b.id; });
    }

    Listing listing_;
};

RoadSettings roadOf(const char* procedure) {
    // The three listings share one PDF file name and differ here only in the procedure name.
    return {.procedure = procedure, .pdfName = "\\Vendor List.pdf", .exports = true};
}

Listing nameListing(ListingVars& v) {
    // The row keeps 35 characters of the name for the export, but the column prints only the first
    // 33.
    rt::ReportBand band{.name = kVendorBand, .width = 2500, .height = 140, .across = true,
                        .controls = {rt::field([&v] { return plainNumber(v.row.id); }).at(0, 0, 300),
                                     rt::field([&v] { return rt::SUB(v.row.name, 1, 33); }).at(313, 0, 2063)}};
    // Ends the page after the 56th line. 56 bands of 140 take 7840 of the area's 8135, leaving
    // 295, where two more lines would fit without this break. The break's own 208 brings the total
    // to 8048, still inside the area.
    rt::ReportBand pageBreak{.name = kPageBreak, .width = 4167, .height = 208, .pageBreakAfter = true,
                             .controls = {rt::caption(" ").at(0, 0, 4167, 208)}};
    // Three columns of 56 lines make the 168 of singlePage, so a change to one of these numbers
    // calls for a look at the others. This is the one listing that leaves out vendors without a
    // name.
    return {.road = roadOf("PrintAPVName"),
            .title = "Vendor Listing",
            .columns = {.across = 3, .lines = 56, .singlePage = 168},
            .skipUnnamed = true,
            .pageBreak = true,
            .headings = {{.heading = "ID.", .exported = "ID", .x = 63, .width = 300},
                         {.heading = "Name", .x = 625, .width = 1500}},
            .page = {.runX = 6865,
                     .headings = {heading("ID.", 2594, 833), heading("ID.", 5094, 833), heading("Name", 3198, 833),
                                  heading("Name", 5698, 833)}},
            .bands = {band, pageBreak},
            .take = [] { return ListedVendor{.id = static_cast<std::int32_t>(APV.VendorID), .name = cut(APV.VendorName, 35)}; },
            .exported = [](const ListedVendor& r) {
                return std::vector<std::vector<std::string>>{{plainNumber(r.id), rt::CLIP(r.name)}};
            }};
}

Listing phoneListing(ListingVars& v) {
    // 58 lines of 140 take 8120 of this listing's area height of 8146. The 26 left over cannot
    // hold another line, so no page-break band is needed.
    rt::ReportBand band{.name = kVendorBand, .width = 3698, .height = 140, .across = true,
                        .controls = {rt::field([&v] { return plainNumber(v.row.id); }).at(0, 0, 390),
                                     rt::field([&v] { return v.row.name; }).at(406, 0, 1813),
                                     rt::field([&v] { return v.row.phone; }).at(2240, 0, 1400)}};
    return {.road = roadOf("PrintAPVPhone"),
            .title = "Vendor Listing",
            .columns = {.across = 2, .lines = 58, .singlePage = 115},
            .headings = {{.heading = "ID", .x = 52, .width = 300},
                         {.heading = "Name", .x = 417, .width = 1500},
                         {.heading = "Number", .x = 2250, .width = 1000}},
            .page = {.areaHeight = 8146,
                     .runX = 7052,
                     .headingY = 854,
                     .headings = {heading("ID", 3750, 854), heading("Name", 4115, 854), heading("Number", 5969, 854),
                                  rule(0, 990, 3000), rule(3729, 990, 3000)},
                     .limitX = {0, 2917, 5833},
                     .messageWidth = 3219},
            .bands = {band},
            .take =
                [] {
                    // Phone and extension become one text cut to 20 characters, for print and
                    // export alike. After a 14-character phone and " x", four characters remain
                    // for the extension.
                    std::string phone = rt::CLIP(APV.Phone.str());
                    if (!APV.Extension.empty()) phone += " x" + rt::CLIP(APV.Extension.str());
                    return ListedVendor{.id = static_cast<std::int32_t>(APV.VendorID),
                                        .name = cut(APV.VendorName, 35),
                                        .phone = std::string(rt::cutChars(phone, 20))};
                },
            .exported = [](const ListedVendor& r) {
                return std::vector<std::vector<std::string>>{{plainNumber(r.id), rt::CLIP(r.name), rt::CLIP(r.phone)}};
            }};
}

Listing addressListing(ListingVars& v) {
    // Seven blocks of 1073 take 7511 of the default area height of 8135, and the 624 left cannot
    // hold an eighth, so pages end without a break band. lineOne to lineThree are shown as
    // fillAddressLines last set them.
    rt::ReportBand band{
        .name = kVendorBand, .width = 2500, .height = 1073, .across = true,
        .controls = {rt::field([&v] { return v.row.name; }).at(0, 0, 1938, 156),
                     rt::field([&v] { return plainNumber(v.row.id); }).at(1813, 0, 600),
                     rt::field([&v] { return rt::SUB(v.lineOne, 1, 25); }).at(0, 156, 1938),
                     rt::field([&v] { return v.lineTwo; }).at(0, 313, 1938),
                     rt::field([&v] { return v.lineThree; }).at(0, 469, 1938),
                     rt::caption("Phone:").at(0, 625),
                     rt::field([&v] { return v.row.phone; }).at(365, 625, 800),
                     rt::field([&v] { return rt::SUB(v.row.extension, 1, 5); }).at(1167, 625, 400),
                     rt::caption("Fax:").at(0, 781),
                     rt::field([&v] { return v.row.fax; }).at(365, 781, 800),
                     rule(0, 990, 2400)}};
    return {.road = roadOf("PrintAPVAddress"),
            .title = "Vendor Address Listing",
            .columns = {.across = 3, .lines = 7, .singlePage = 21},
            .headings = {{.heading = "Vendor Address & Phone", .x = 0, .width = 1600},
                         {.heading = "#", .x = 1700, .width = 563}},
            .page = {.headerHeight = 917,
                     .runX = 6781,
                     .headingY = 729,
                     .headings = {heading("Vendor Address & Phone", 2500, 729), heading("Vendor Address & Phone", 5271, 729),
                                  heading("#", 4200, 729, 563), heading("#", 6700, 729, 563), rule(0, 885, 2400),
                                  rule(2500, 885, 2400), rule(5000, 885, 2400)},
                     .pageX = 3583,
                     .pageNumberX = 4104,
                     .messageX = 4531,
                     .messageWidth = 2812},
            .bands = {band},
            .take =
                [] {
                    // Unlike the telephone listing, the extension stays in a field of its own,
                    // because the band prints it at a separate place and the export adds it to the
                    // phone line.
                    return ListedVendor{.id = static_cast<std::int32_t>(APV.VendorID),
                                        .name = cut(APV.VendorName, 50),
                                        .phone = cut(APV.Phone, 14),
                                        .extension = APV.Extension.str(),
                                        .fax = cut(APV.Fax, 14),
                                        .address1 = cut(APV.Address, 30),
                                        .address2 = cut(APV.Address2, 30),
                                        .city = cut(APV.City, 20),
                                        .state = APV.State.str(),
                                        .zip = APV.Zip.str()};
                },
            .exported = [](const ListedVendor& r) {
                // Uses its own ListingVars because the export runs before Body sets the printed
                // row; the shared address lines would still be empty or belong to another vendor.
                ListingVars lines{.row = r};
                fillAddressLines(lines);
                std::vector<std::vector<std::string>> rows{{rt::CLIP(r.name), plainNumber(r.id)}};
                // Empty lines are left out, so the number of rows varies. A vendor with one
                // address line, a city, a phone and no fax gives five: name and number, address,
                // city, phone, and the blank row at the end.
                for (const std::string* line : {&lines.lineOne, &lines.lineTwo, &lines.lineThree})
                    if (!rt::CLIP(*line).empty()) rows.push_back({rt::CLIP(*line)});
                if (!rt::CLIP(r.phone).empty())
                    rows.push_back({"Phone: " + rt::CLIP(r.phone) + "  " + r.extension});
                if (!rt::CLIP(r.fax).empty()) rows.push_back({"Fax: " + rt::CLIP(r.fax)});
                // The blank row separates one vendor's block from the next in the export.
                rows.push_back({""});
                return rows;
            }};
}

}  // namespace

}  // namespace vlmap::vendorlists

// The report is a temporary that lives to the end of the statement, so the row its bands refer to
// stays alive throughout Run.
void PrintAPVName() { vlmap::vendorlists::VendorListing(vlmap::vendorlists::nameListing).Run(); }
void PrintAPVPhone() { vlmap::vendorlists::VendorListing(vlmap::vendorlists::phoneListing).Run(); }
void PrintAPVAddress() { vlmap::vendorlists::VendorListing(vlmap::vendorlists::addressListing).Run(); }
