// A cell left plain shows, when read, what formatting its variable would
// have shown, for every type of variable and picture a list uses.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/cell_format.h"
#include "runtime/window/list_box.h"
#include "runtime/window/use.h"

namespace {

using namespace rt;

// The cell as a loaded list leaves it: the variable's plain text, to be
// formatted with `picture` when read.
CellText leftPlain(const Use& variable, const std::string& picture) {
    CellText cell;
    variable.appendPlain(cell.edit());
    cell.formatWhenRead(cellFormat(variable, picture));
    return cell;
}

TEST(CellTextTest, AValueLeftPlainReadsAsItsVariableFormatted) {
    Text<30> name = "Birch Lumber";
    Text<10> digits = "12";
    std::string note = "held";
    uint32_t id = 7;
    int32_t negative = -5;
    uint64_t large = 9007199254740993u;
    Date date = 80000, noDate = 0;
    Dec<15, 2> amount = Decimal::fromText("-1234.50");
    Decimal small = Decimal::fromText("-0.01");
    double real = 2.5, tiny = 1e-7;
    const std::vector<std::pair<Use, std::string>> cases{
        {name, "@s30"},    {name, "@s5"},      {name, ""},         {digits, "@n6"},       {note, "@s1"},
        {id, "@n_6"},      {id, ""},           {negative, "@n-6"}, {large, "@n20"},       {date, "@d1"},
        {date, "@d17"},    {noDate, "@d1b"},   {amount, "@n-21.2"}, {amount, "@n$15.2b"}, {small, "@n-12.2"},
        {real, "@n6.2"},   {tiny, "@s20"},     {real, ""}};
    for (const auto& [variable, picture] : cases) {
        const std::optional<Picture> parsed =
            picture.empty() ? std::nullopt : std::optional<Picture>(Picture::parse(picture));
        const std::string formatted = variable.format(parsed ? &*parsed : nullptr);
        CellText cell = leftPlain(variable, picture);
        const CellText copied = cell;  // a copy taken before the cell is read
        EXPECT_EQ(cell.str(), formatted) << variable.plain() << " with " << picture;
        EXPECT_EQ(copied.str(), formatted) << variable.plain() << " with " << picture;
    }
}

TEST(CellTextTest, TextWrittenOverAValueLeftPlainStands) {
    Dec<15, 2> amount = Decimal::fromText("950.00");
    CellText written = leftPlain(amount, "@n-14.2");
    written = "written";
    EXPECT_EQ(written.str(), "written");
    CellText cleared = leftPlain(amount, "@n-14.2");
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    CellText edited = leftPlain(amount, "@n-14.2");
    edited.edit() += "!";
    EXPECT_EQ(edited.str(), Use(amount).plain() + "!") << "the plain text, edited in place, is no longer formatted";
}

}  // namespace
