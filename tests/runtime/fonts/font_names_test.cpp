#include <filesystem>

#include <gtest/gtest.h>

#include "runtime/fonts/font_names.h"

namespace {

struct NameCase {
    const char* name;
    const char* family;
};

class FontNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FontNames, MapToTheShippedFamily) {
    EXPECT_EQ(rt::shippedFamily(GetParam().name), GetParam().family) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontNames,
    ::testing::Values(NameCase{"Arial", "Liberation Sans"}, NameCase{"Arial Narrow", "Liberation Sans Narrow"},
                      NameCase{"Times New Roman", "Liberation Serif"}, NameCase{"Courier", "Liberation Mono"},
                      NameCase{"Courier New", "Liberation Mono"}, NameCase{"Segoe UI", "DejaVu Sans"},
                      NameCase{"MS Sans Serif", "DejaVu Sans"}, NameCase{"Microsoft Sans Serif", "DejaVu Sans"},
                      // names from fixed-width fields, in any case
                      NameCase{"ARIAL NARROW                   ", "Liberation Sans Narrow"},
                      NameCase{" segoe ui", "DejaVu Sans"},
                      // shipped families keep their own name
                      NameCase{"Liberation Serif", "Liberation Serif"}, NameCase{"DejaVu Sans", "DejaVu Sans"},
                      // anything else falls back
                      NameCase{"MICR", "Liberation Sans"}, NameCase{"Arial Black", "Liberation Sans"},
                      NameCase{"", "Liberation Sans"}));

TEST(FontFiles, EveryShippedFamilyHasAllFourStylesOnDisk) {
    for (const char* family :
         {"Liberation Sans", "Liberation Sans Narrow", "Liberation Serif", "Liberation Mono", "DejaVu Sans"}) {
        for (bool bold : {false, true}) {
            for (bool italic : {false, true}) {
                const std::string file = rt::shippedFontFile(family, bold, italic);
                EXPECT_TRUE(std::filesystem::is_regular_file(file)) << family << " " << bold << italic << ": " << file;
            }
        }
    }
}

TEST(FontFiles, StylesPickDistinctFiles) {
    EXPECT_EQ(rt::shippedFontFile("Liberation Sans Narrow", true, false),
              "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf");
    EXPECT_EQ(rt::shippedFontFile("DejaVu Sans", false, false), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(rt::shippedFontFile("DejaVu Sans", true, true),
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf");
    EXPECT_EQ(rt::shippedFontFile("Unknown", false, true), rt::shippedFontFile("Liberation Sans", false, true));
}

}  // namespace
