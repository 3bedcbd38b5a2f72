#include <gtest/gtest.h>

#include "store_fixture.h"

namespace storetest {
namespace {

TEST(StoreDeclaration, PackedOffsetsFollowTheFieldTypes) {
    const rt::Declaration& d = VendorDeclaration();
    struct Case {
        const char* field;
        int offset;
        rt::Kind kind;
        int size;
    };
    const Case cases[] = {
        {"VendorID", 0, rt::Kind::ULong, 4},     {"VendorName", 4, rt::Kind::Text, 30},
        {"Address[1]", 34, rt::Kind::Text, 20},  {"Address[2]", 54, rt::Kind::Text, 20},
        {"LiabFile", 78, rt::Kind::Byte, 1},     {"LiabExpire", 79, rt::Kind::Date, 4},
        {"Balance", 83, rt::Kind::Decimal, 8},   {"Since", 91, rt::Kind::Date, 4},
        {"TaxRate", 95, rt::Kind::Real, 8},
    };
    for (const Case& c : cases) {
        const rt::FieldDecl& f = d.field(c.field);
        EXPECT_EQ(f.offset, c.offset) << c.field;
        EXPECT_EQ(f.type->kind, c.kind) << c.field;
        EXPECT_EQ(f.type->size, c.size) << c.field;
    }
    EXPECT_EQ(d.recordSize(), 103);
}

struct AllTypes {
    uint8_t B{};
    int16_t S{};
    uint16_t US{};
    int32_t L{};
    uint32_t UL{};
    float SR{};
    double R{};
    rt::Time T{};
    rt::Text<7> Str;
    rt::Dec<3, 0> D3;
    rt::Dec<5, 2> D5;
    rt::Dec<15, 2> D15;
    rt::Dec<17, 2> D17;
    rt::Dec<31, 15> D31;
    struct Line {
        rt::Text<2> Code;
        rt::Dec<11, 2> Amount;
    } Lines[2];
};

TEST(StoreDeclaration, SizesOfEveryTypeAndOfGroupArrays) {
    using R = AllTypes;
    rt::Declaration d = rt::Declare<R>("ALLTYPES", "ALL")
                            .field("B", &R::B)
                            .field("S", &R::S)
                            .field("US", &R::US)
                            .field("L", &R::L)
                            .field("UL", &R::UL)
                            .field("SR", &R::SR)
                            .field("R", &R::R)
                            .field("T", &R::T, rt::Kind::Time)
                            .field("Str", &R::Str)
                            .field("D3", &R::D3)
                            .field("D5", &R::D5)
                            .field("D15", &R::D15)
                            .field("D17", &R::D17)
                            .field("D31", &R::D31)
                            .group(&R::Lines, rt::Group<R::Line>()
                                                  .field("Code", &R::Line::Code)
                                                  .field("Amount", &R::Line::Amount));
    // 1+2+2+4+4+4+8+4+7 = 36; decimals 2+3+8+9+16 = 38; two lines of 2+6.
    const std::pair<const char*, int> offsets[] = {{"D3", 36},      {"D5", 38},       {"D15", 41},
                                                   {"D17", 49},     {"D31", 58},      {"Code[1]", 74},
                                                   {"Amount[1]", 76}, {"Code[2]", 82}, {"Amount[2]", 84}};
    for (auto [name, offset] : offsets) EXPECT_EQ(d.field(name).offset, offset) << name;
    EXPECT_EQ(d.recordSize(), 90);
    EXPECT_EQ(d.field("T").type->kind, rt::Kind::Time);
}

TEST(StoreDeclaration, NamesAreFoundInAnyCase) {
    const rt::Declaration& d = InvoiceDeclaration();
    EXPECT_EQ(d.findField("invoiceno"), d.findField("INVOICENO"));
    EXPECT_GE(d.findField("InvoiceNo"), 0);
    EXPECT_EQ(d.findKey("KeyVendorInvoiceNo"), 2);
    EXPECT_EQ(d.findField("Nothing"), -1);
    EXPECT_EQ(VEN.key("keyvendorname").index, VEN.KEYVENDORNAME.index);
    EXPECT_THROW(VEN.key("KEYNONE"), std::invalid_argument);
}

TEST(StoreDeclaration, ADeclarationThatDoesNotHoldTogetherIsRefused) {
    using R = NoteRecord;
    const std::function<rt::Declaration()> bad[] = {
        [] { return rt::Declare<R>("BAD", "B").field("Line", &R::Line).key("K", {rt::asc("Nope")}); },
        [] { return rt::Declare<R>("BAD", "B").field("Line", &R::Line).field("LINE", &R::Count); },
        [] { return rt::Declare<R>("BAD", "B").field("Line;DROP", &R::Line); },
        [] { return rt::Declare<R>("BAD TABLE", "B").field("Line", &R::Line); },
        [] { return rt::Declare<R>("BAD", "B").field("Line", &R::Line).key("K", {rt::asc("Line")}, rt::AutoInc); },
        [] { return rt::Declare<R>("BAD", "B").field("Line", &R::Line).key("K", {}); },
        [] { return rt::Declare<R>("BAD", "B").field("Count", &R::Count, rt::Kind::Decimal); },
    };
    for (std::size_t i = 0; i < std::size(bad); ++i) EXPECT_THROW(bad[i](), std::logic_error) << "case " << i;
}

TEST(StoreDeclaration, ABufferRefusesADeclarationOfAnotherRecordType) {
    EXPECT_THROW(rt::File<VendorRecord>{InvoiceDeclaration()}, std::logic_error);
}

}  // namespace
}  // namespace storetest
