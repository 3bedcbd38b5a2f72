#include "vlmap/checkforms/stub_fields.h"

#include <stdexcept>
#include <string>

#include "suite/data/check_files.h"

namespace vlmap::checkforms {

rt::ReportControl stubField(StubColumn column, int line, std::string_view picture) {
    if (line < 1 || line > kStubLines) throw std::out_of_range("stub line " + std::to_string(line));
    const APCPRINTRecord& r = APCP;
    rt::ReportControl c = rt::caption("");
    switch (column) {
        case StubColumn::Invoice: {
            const rt::Text<30>* lines[] = {&r.Invoice1,  &r.Invoice2,  &r.Invoice3,  &r.Invoice4,  &r.Invoice5,
                                           &r.Invoice6,  &r.Invoice7,  &r.Invoice8,  &r.Invoice9,  &r.Invoice10,
                                           &r.Invoice11, &r.Invoice12, &r.Invoice13, &r.Invoice14, &r.Invoice15,
                                           &r.Invoice16, &r.Invoice17};
            c.source = rt::reportSource(*lines[line - 1]);
            break;
        }
        case StubColumn::Date: {
            const rt::Date* lines[] = {&r.Date1,  &r.Date2,  &r.Date3,  &r.Date4,  &r.Date5,  &r.Date6,
                                       &r.Date7,  &r.Date8,  &r.Date9,  &r.Date10, &r.Date11, &r.Date12,
                                       &r.Date13, &r.Date14, &r.Date15, &r.Date16, &r.Date17};
            c.source = rt::reportSource(*lines[line - 1]);
            break;
        }
        case StubColumn::Description: {
            const rt::Text<60>* lines[] = {&r.Description1,  &r.Description2,  &r.Description3,  &r.Description4,
                                           &r.Description5,  &r.Description6,  &r.Description7,  &r.Description8,
                                           &r.Description9,  &r.Description10, &r.Description11, &r.Description12,
                                           &r.Description13, &r.Description14, &r.Description15, &r.Description16,
                                           &r.Description17};
            c.source = rt::reportSource(*lines[line - 1]);
            break;
        }
        case StubColumn::Gross: {
            const rt::Dec<15, 2>* lines[] = {&r.Gross1,  &r.Gross2,  &r.Gross3,  &r.Gross4,  &r.Gross5,  &r.Gross6,
                                             &r.Gross7,  &r.Gross8,  &r.Gross9,  &r.Gross10, &r.Gross11, &r.Gross12,
                                             &r.Gross13, &r.Gross14, &r.Gross15, &r.Gross16, &r.Gross17};
            c.source = rt::reportSource(*lines[line - 1]);
            break;
        }
        case StubColumn::Retained: {
            const rt::Dec<15, 2>* lines[] = {&r.Retained1,  &r.Retained2,  &r.Retained3,  &r.Retained4,  &r.Retained5,
                                             &r.Retained6,  &r.Retained7,  &r.Retained8,  &r.Retained9,  &r.Retained10,
                                             &r.Retained11, &r.Retained12, &r.Retained13, &r.Retained14, &r.Retained15,
                                             &r.Retained16, &r.Retained17};
            c.source = rt::reportSource(*lines[line - 1]);
            break;
        }
        case StubColumn::Net: {
            const rt::Dec<15, 2>* lines[] = {
                &r.NetAmount1,  &r.NetAmount2,  &r.NetAmount3,  &r.NetAmount4,  &r.NetAmount5,  &r.NetAmount6,
                &r.NetAmount7,  &r.NetAmount8,  &r.NetAmount9,  &r.NetAmount10, &r.NetAmount11, &r.NetAmount12,
                &r.NetAmount13, &r.NetAmount14, &r.NetAmount15, &r.NetAmount16, &r.NetAmount17};
            c.source = rt::reportSource(*lines[line - 1]);
            break;
        }
        case StubColumn::DiscBkchg: {
            // Line 5 of this column is stored narrower than the others.
            const rt::Dec<15, 2>* lines[] = {
                &r.DiscBkchg1,  &r.DiscBkchg2,  &r.DiscBkchg3,  &r.DiscBkchg4,  nullptr,        &r.DiscBkchg6,
                &r.DiscBkchg7,  &r.DiscBkchg8,  &r.DiscBkchg9,  &r.DiscBkchg10, &r.DiscBkchg11, &r.DiscBkchg12,
                &r.DiscBkchg13, &r.DiscBkchg14, &r.DiscBkchg15, &r.DiscBkchg16, &r.DiscBkchg17};
            c.source = line == 5 ? rt::reportSource(r.DiscBkchg5) : rt::reportSource(*lines[line - 1]);
            break;
        }
    }
    return std::move(c).withPicture(picture);
}

int blankStubLineY(int line) {
    static constexpr int y[] = {313, 469, 625, 781, 938, 1094, 1250, 1406, 1563, 1719, 1875, 2031, 2188, 2344, 2500};
    return y[line - 1];
}

int laserStubLineY(int line) {
    static constexpr int y[] = {698, 833, 969, 1104, 1240, 1375, 1510, 1646, 1781, 1917, 2052, 2188, 2323, 2458, 2594};
    return y[line - 1];
}

}  // namespace vlmap::checkforms
