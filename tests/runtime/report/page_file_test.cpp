// Page files: the placeable metafile bytes, and reading every kind of item
// back as it was written.

#include "runtime/report/page_file.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/report/wmf_records.h"
#include "runtime/text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t u16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t u32(const Bytes& b, std::size_t at) { return u16(b, at) | std::uint32_t(u16(b, at + 2)) << 16; }

// The records after the headers: (function, offset of its parameters).
std::vector<std::pair<std::uint16_t, std::size_t>> records(const Bytes& b) {
    std::vector<std::pair<std::uint16_t, std::size_t>> out;
    for (std::size_t at = 40; at + 6 <= b.size(); at += 2 * u32(b, at)) {
        out.emplace_back(u16(b, at + 4), at + 6);
        if (u16(b, at + 4) == 0) break;
    }
    return out;
}

int count(const Bytes& b, std::uint16_t fn) {
    int n = 0;
    for (const auto& r : records(b)) n += r.first == fn;
    return n;
}

rt::PageText text(int x, int y, std::string s, rt::PageFont font = {"Liberation Sans", 139, false, false, false}) {
    rt::PageText t;
    t.x = x;
    t.y = y;
    t.text = std::move(s);
    t.font = std::move(font);
    for (std::size_t k = 0; k < rt::charCount(t.text); ++k) t.advances.push_back(70 + static_cast<int>(k));
    return t;
}

rt::PageDrawing pageOf(std::vector<rt::PageItem> items) { return {8500, 11000, std::move(items)}; }

TEST(ReportPageFile, StartsWithThePlaceableHeaderForThePage) {
    const Bytes b = rt::encodePageFile({11000, 8500, {}});
    EXPECT_EQ(u32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16(b, 6), 0);       // left
    EXPECT_EQ(u16(b, 8), 0);       // top
    EXPECT_EQ(u16(b, 10), 11000);  // right
    EXPECT_EQ(u16(b, 12), 8500);   // bottom
    EXPECT_EQ(u16(b, 14), 1000);   // units per inch
    std::uint16_t sum = 0;
    for (std::size_t k = 0; k < 20; k += 2) sum ^= u16(b, k);
    EXPECT_EQ(u16(b, 20), sum);
}

TEST(ReportPageFile, MetafileHeaderCountsWordsObjectsAndTheLargestRecord) {
    const Bytes b = rt::encodePageFile(pageOf({text(10, 20, "A"), rt::PageRect{{1, 2, 3, 4}, 6, 0, rt::rgb(1, 2, 3)}}));
    EXPECT_EQ(u16(b, 22), 1);       // a memory metafile
    EXPECT_EQ(u16(b, 24), 9);       // header words
    EXPECT_EQ(u16(b, 26), 0x0300);  // version
    EXPECT_EQ(u32(b, 28) * 2, b.size() - 22);
    std::uint32_t largest = 0;
    for (std::size_t at = 40; at < b.size(); at += 2 * u32(b, at)) largest = std::max(largest, u32(b, at));
    EXPECT_EQ(u32(b, 34), largest);
    EXPECT_EQ(u16(b, 32), 3);               // a font, a pen and a brush
    EXPECT_EQ(records(b).back().first, 0);  // the end record
}

TEST(ReportPageFile, TextIsBaselineAlignedOnATransparentBackground) {
    const Bytes b = rt::encodePageFile(pageOf({}));
    bool align = false, transparent = false;
    for (const auto& [fn, at] : records(b)) {
        if (fn == rt::wmf::kSetTextAlign) align = u16(b, at) == rt::wmf::kTaBaseline;
        if (fn == rt::wmf::kSetBkMode) transparent = u16(b, at) == rt::wmf::kTransparent;
    }
    EXPECT_TRUE(align);
    EXPECT_TRUE(transparent);
}

// Every kind of item comes back from the file as it went in.
TEST(ReportPageFile, ItemsReadBackAsWritten) {
    rt::PageText clipped = text(500, 700, "Clipped", {"Liberation Serif", 194, true, true, true});
    clipped.clip = rt::ReportBox{500, 600, 400, 160};
    clipped.colour = rt::rgb(0x12, 0x34, 0x56);
    rt::ReportBitmap pixels{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 6, 5, 4, 3, 2, 1}};
    const rt::PageDrawing page = pageOf({
        text(100, 200, "Plain"),
        clipped,
        text(100, 400, "\u0141\u00f3d\u017a Supply"),
        text(100, 500, "Caf\u00e9"),
        rt::PageLine{10, 20, 30, 40, 6, rt::rgb(0, 0, 0)},
        rt::PageLine{-50, 5, 8000, 5, 30, rt::rgb(200, 0, 0)},
        rt::PageRect{{100, 200, 300, 400}, 6, rt::kBlack, rt::rgb(0xE9, 0xE9, 0xE9)},
        rt::PageRect{{0, 0, 7500, 200}, 0, rt::kNoColour, rt::rgb(1, 2, 3)},
        rt::PageRect{{5, 5, 50, 50}, 10, rt::rgb(0, 0, 255), rt::kNoColour},
        rt::PagePolygon{{{0, 0}, {10, 0}, {10, 20}, {0, 20}}, rt::kBlack},
        rt::PageBitmap{{1000, 1000, 300, 200}, pixels},
    });
    const rt::PageDrawing back = rt::decodePageFile(rt::encodePageFile(page));
    EXPECT_EQ(back.width, 8500);
    EXPECT_EQ(back.height, 11000);
    ASSERT_EQ(back.items.size(), page.items.size());
    for (std::size_t k = 0; k < page.items.size(); ++k) EXPECT_TRUE(back.items[k] == page.items[k]) << "item " << k;
}

TEST(ReportPageFile, Utf8CommentOnlyBesideTextTheCodePageCannotHold) {
    const Bytes plain = rt::encodePageFile(pageOf({text(0, 0, "Caf\u00e9")}));
    EXPECT_EQ(count(plain, rt::wmf::kEscape), 0);
    const Bytes wide = rt::encodePageFile(pageOf({text(0, 0, "\u0141\u00f3d\u017a")}));
    ASSERT_EQ(count(wide, rt::wmf::kEscape), 1);
    // The outside reader's fallback: one byte per character, '?' where the
    // code page has none.
    for (const auto& [fn, at] : records(wide))
        if (fn == rt::wmf::kExtTextOut) {
            EXPECT_EQ(u16(wide, at + 4), 4);  // characters
            EXPECT_EQ(std::string(wide.begin() + at + 8, wide.begin() + at + 12),
                      "?\xf3"
                      "d?");
        }
}

TEST(ReportPageFile, ObjectsAreMadeOnlyWhenTheStyleChanges) {
    const Bytes b = rt::encodePageFile(
        pageOf({text(0, 0, "a"), text(0, 100, "b"), text(0, 200, "c", {"Liberation Sans", 139, true, false, false}),
                rt::PageLine{0, 0, 1, 1, 6, 0}, rt::PageLine{0, 5, 1, 5, 6, 0}}));
    EXPECT_EQ(count(b, rt::wmf::kCreateFontIndirect), 2);
    EXPECT_EQ(count(b, rt::wmf::kCreatePenIndirect), 1);
    EXPECT_EQ(count(b, rt::wmf::kDeleteObject), 1);
}

struct Damage {
    const char* what;
    std::size_t at;  // 0 cuts the file short instead
    std::uint8_t value;
};

class ReportPageFileDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ReportPageFileDamageTest, IsRefused) {
    Bytes b = rt::encodePageFile(pageOf({text(100, 200, "Plain")}));
    if (GetParam().at == 0)
        b.resize(b.size() - 6);  // the end record
    else
        b[GetParam().at] = GetParam().value;
    EXPECT_THROW(rt::decodePageFile(b), rt::ReportError) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Report, ReportPageFileDamageTest,
                         ::testing::Values(Damage{"wrong key", 1, 0x00}, Damage{"cut short", 0, 0},
                                           Damage{"record larger than the file", 40 + 2, 0x7F}),
                         [](const auto& info) { return std::to_string(info.index); });

// A bitmap is read only as far as its record holds rows: dimensions of
// gigabytes in a record of a few bytes are refused before any room is made
// for the pixels.
TEST(ReportPageFile, ABitmapLargerThanItsRecordIsRefused) {
    rt::ReportBitmap pixels{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 6, 5, 4, 3, 2, 1}};
    Bytes b = rt::encodePageFile(pageOf({rt::PageBitmap{{1000, 1000, 300, 200}, pixels}}));
    std::size_t dib = 0;
    for (const auto& [fn, at] : records(b))
        if (fn == rt::wmf::kStretchDib) dib = at + 22;
    ASSERT_NE(dib, 0u);
    for (const auto& [width, height] : {std::pair{25718, 24768}, std::pair{32767, 32767}, std::pair{3, 3}}) {
        for (int k = 0; k < 4; ++k) {
            b[dib + 4 + k] = static_cast<std::uint8_t>(width >> 8 * k);
            b[dib + 8 + k] = static_cast<std::uint8_t>(height >> 8 * k);
        }
        EXPECT_THROW(rt::decodePageFile(b), rt::ReportError) << width << " x " << height;
    }
}

TEST(ReportPageFile, EmptyInputIsRefused) { EXPECT_THROW(rt::decodePageFile({}), rt::ReportError); }

}  // namespace
