// The one walk over metafile records: a strict walk refuses a damaged file
// with the fault named, a lenient walk of the same bytes gives the records
// before the damage and stops.

#include "runtime/report/wmf_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/report/page_file.h"
#include "runtime/report/style.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using rt::wmf::Walk;

// A page with a line and a rectangle: several records before the end record.
Bytes samplePage() {
    rt::PageRect rect;
    rect.box = {100, 100, 500, 300};
    rect.border = 10;
    rect.borderColour = 0x0000FF;
    return rt::encodePageFile({8500, 11000, {rt::PageLine{0, 0, 1000, 0, 10, 0}, rect}});
}

std::vector<std::uint16_t> functions(const Bytes& b, Walk walk) {
    std::vector<std::uint16_t> out;
    rt::wmf::RecordReader reader(b, walk);
    while (const auto r = reader.next()) out.push_back(r->function);
    return out;
}

std::string strictFault(const Bytes& b) {
    try {
        functions(b, Walk::Strict);
    } catch (const rt::ReportError& e) {
        return e.what();
    }
    return "";
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* fault;       // what the strict walk says
    int lenientRecords;  // how many records the lenient walk gives (-1: all of them)
};

TEST(WmfFile, StrictAndLenientWalksDifferOnlyInWhatAFaultDoes) {
    const Bytes good = samplePage();
    const auto all = functions(good, Walk::Lenient);
    ASSERT_EQ(functions(good, Walk::Strict), all);
    ASSERT_GT(all.size(), 3u);
    // Where the second record starts.
    const std::size_t second = 40 + 2 * rt::wmf::readU32(good, 40);

    const Damage cases[] = {
        {"wrong key", [](Bytes& b) { b[1] = 0; }, "page file: not a placeable metafile", 0},
        {"shorter than the headers", [](Bytes& b) { b.resize(30); }, "page file: not a placeable metafile", 0},
        {"end record cut off", [](Bytes& b) { b.resize(b.size() - 6); }, "page file: the file ends before its end record",
         -1},
        {"second record larger than the file", [second](Bytes& b) { b[second + 2] = 0x7F; },
         "page file: a record's size is wrong", 1},
        {"second record smaller than its header", [second](Bytes& b) { b[second] = 1, b[second + 1] = 0; },
         "page file: a record's size is wrong", 1},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        Bytes b = good;
        d.apply(b);
        EXPECT_EQ(strictFault(b), d.fault);
        const std::size_t given = d.lenientRecords < 0 ? all.size() : std::size_t(d.lenientRecords);
        EXPECT_EQ(functions(b, Walk::Lenient), std::vector<std::uint16_t>(all.begin(), all.begin() + long(given)));
    }
}

TEST(WmfFile, AShortRecordReadsAsZerosLenientlyAndIsAFaultStrictly) {
    const std::uint8_t params[] = {0x05, 0x00};  // a pen record with its style only
    for (Walk walk : {Walk::Lenient, Walk::Strict}) {
        const rt::wmf::Record r{0, rt::wmf::kCreatePenIndirect, params, walk};
        if (walk == Walk::Strict) {
            EXPECT_THROW(rt::wmf::penOf(r), rt::ReportError);
            continue;
        }
        const rt::wmf::Pen pen = rt::wmf::penOf(r);
        EXPECT_TRUE(pen.null());
        EXPECT_EQ(pen.width, 0);
        EXPECT_EQ(pen.colour, 0u);
    }
}

TEST(WmfFile, ObjectsTakeTheLowestFreeSlot) {
    rt::wmf::ObjectTable<int> table;
    table.add(1);
    table.add(2);
    table.add(3);
    table.remove(1);
    table.add(4);
    ASSERT_NE(table.find(1), nullptr);
    EXPECT_EQ(*table.find(1), 4);
    table.remove(0);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_TRUE(table.has(0));  // made once, deleted since
    EXPECT_FALSE(table.has(3));
    table.remove(7);  // never made: nothing happens
    EXPECT_EQ(*table.find(2), 3);
}

}  // namespace
