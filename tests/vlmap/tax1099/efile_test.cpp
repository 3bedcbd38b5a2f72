// The electronic-filing file: written for a small company, read back by a
// reader of the layout's own, compared with golden files, and refused,
// writing nothing, for each fault the tax authority would refuse.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "efile_reader.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/golden_file.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "support/small_disk.h"
#include "vlmap/tax1099/efile_run.h"
#include "vlmap/tax1099/efile_text.h"

namespace efiletest {
namespace {

using vlmap::tax1099::FilingContact;
using vlmap::tax1099::FilingOutcome;
using vlmap::tax1099::FilingTarget;
using vlmap::tax1099::WriteFilingFile;

constexpr int kYear = 2025;
// Found beside this source file, not in the working folder.
const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

// Binary, so that CR LF reaches the reader unchanged; a file that cannot be opened reads as empty.
std::string readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One year of a vendor's history: the whole amount, and the boxes it was spread over by hand, if
// it was. Amounts are text, so cents stay exact.
struct Boxes {
    const char* amount;
    std::vector<std::pair<int, const char*>> boxes{};
    int year = kYear;
};

// Each test gets its own company folder with one SYS record and empty vendor and history files. A
// test adds vendors, tags those to file, calls run() and then reads the result with readBack() or
// compares the bytes.
class ElectronicFiling : public ::testing::Test {
protected:
    void SetUp() override {
        vlmtest::signOn(dir.path());
        COMPANYNAME = "Harbour Builders";
        vlmtest::createFiles({&SYS, &APV, &APH});
        vlmtest::OpenedFiles open{&SYS};
        SYS.CLEAR();
        SYS.FEDTAXID = "12-3456789";
        SYS.ADDRESS1 = "12 Quay Street";
        SYS.ADDRESS2 = "Suite 4";
        SYS.City = "Portland";
        SYS.State = "OR";
        SYS.ZipCode = "97201-1234";
        SYS.PHONE = "(503) 555-0199";
        // The limit that vendor 5 of company(), with 599.99, falls just short of.
        SYS.Minimum1099 = rt::Decimal::fromText("600.00");
        ASSERT_EQ(SYS.ADD(), 0);
        // The tag queue is global, so tags of an earlier test would otherwise join this run;
        // TearDown empties it again for the next one.
        TAGQUE.free();
    }
    void TearDown() override {
        TAGQUE.free();
        // Done here because the folder, a member, is destroyed only after TearDown.
        vlmtest::closeFileManagers();
    }

    // A vendor with its form, box and history; `more` sets any other field.
    void vendor(uint32_t id, const char* name, uint8_t form, uint8_t box, const Boxes& history,
                const std::function<void()>& more = {}) {
        // Writes one APV record and one APH record. The fields are filled with plain valid values
        // first, so a test names only what it wants different.
        vlmtest::OpenedFiles open{&APV, &APH};
        APV.CLEAR();
        APV.VendorID = id;
        APV.VendorName = name;
        APV.Address = "1 Main St";
        APV.City = "Salem";
        // Lower case on purpose of the input: the state is stored as typed, not in the capitals of
        // the filing records.
        APV.State = "or";
        APV.Zip = "97301";
        APV.Print1099 = form;
        APV.Print1099Box = box;
        APV.FederalID = "98-7654321";
        // Runs after the defaults and before ADD, so whatever it sets is what gets stored.
        if (more) more();
        ASSERT_EQ(APV.ADD(), 0);
        APH.CLEAR();
        // Vendor 4 in 2025 gets 45. Ids stay distinct between vendors, but two years of one vendor
        // that end in the same digit would collide.
        APH.RecordID = id * 10 + static_cast<uint32_t>(history.year % 10);
        APH.VendorID = id;
        APH.Year = static_cast<uint16_t>(history.year);
        APH.Amount = rt::Decimal::fromText(history.amount);
        for (auto [b, amount] : history.boxes) {
            const rt::Decimal v = rt::Decimal::fromText(amount);
            switch (b) {
                case 1: APH.Box1 = v; break;
                case 3: APH.Box3 = v; break;
                case 7: APH.Box7 = v; break;
                case 9: APH.Box9 = v; break;
                case 10: APH.Box10 = v; break;
                case 11: APH.Box11 = v; break;
                case 12: APH.Box12 = v; break;
                case 13: APH.Box13 = v; break;
                case 14: APH.Box14 = v; break;
                // FAIL returns from vendor() at once, so an unlisted box leaves the vendor stored
                // without its history. A test that needs another box must add a case here.
                default: FAIL() << "box " << b;
            }
        }
        ASSERT_EQ(APH.ADD(), 0);
    }
    // Adds to what is already tagged; the numbers are not checked against the vendor file, so a
    // tag may name a vendor that does not exist.
    void tag(std::initializer_list<uint32_t> vendors) {
        for (uint32_t v : vendors) {
            TAGQUE.TAGQUE = v;
            TAGQUE.add();
        }
    }

    // The company of the golden files: MISC vendors spread by hand (codes 1,
    // 7, A and B), in boxes 15 and 16, a DBA, one under the minimum; INT
    // vendors with boxes 9 at 1.00 and 11 to 13, one without a TIN.
    void company() {
        // The hand-spread amounts add up to the whole: 1000.00 + 2500.00 + 300.00 = 3800.00. Box
        // 99 marks a vendor whose boxes are read from the history.
        vendor(1, "Acme Rentals", 1, 99, {"3800.00", {{1, "1000.00"}, {7, "2500.00"}, {10, "300.00"}}});
        vendor(2, "Smith;John", 1, 99, {"800.00", {{7, "700.00"}, {13, "100.00"}}}, [] {
            APV.FederalID = "123-45-6789";
            APV.Zip = "972031234";
        });
        // Not spread, so the whole 650.00 belongs to the vendor's own box 15.
        vendor(3, "Dana Ortiz", 1, 15, {"650.00"}, [] {
            APV.DBA = 1;
            APV.DBAName = "Dana's Pipes";
            APV.Zip = "97204-5678";
        });
        vendor(4, "O'Brien & Sons", 1, 16, {"900.00"}, [] { APV.Address2 = "Unit B"; });
        // One cent under the 600.00 minimum, so no B record comes of it even when tagged.
        vendor(5, "Small Jobs", 1, 7, {"599.99"});
        vendor(6, "Harbor Bank", 2, 99,
               {"1101.00", {{1, "1000.00"}, {9, "1.00"}, {11, "50.00"}, {12, "20.00"}, {13, "30.00"}}});
        vendor(7, "Mrs. Lee", 2, 1, {"5000.00"}, [] { APV.FederalID = ""; });
        // Would qualify by form and amount, but no test tags it: its absence shows that only
        // tagged vendors are filed.
        vendor(8, "Untagged Supply", 1, 7, {"1000.00"});
        // Tagged in some tests, yet left out, since form 0 is neither MISC (1) nor INT (2).
        vendor(9, "No Form", 0, 7, {"1000.00"});
    }

    // The default code is in lower case so that the file must show it raised to AB12C.
    FilingOutcome run(const std::string& code = "ab12c") {
        vlmtest::OpenedFiles open{&SYS, &APV, &APH};
        return WriteFilingFile(kYear, FilingContact{code, "Pat Clerk", "pat@harbour.example"},
                               FilingTarget{dir.path().string(), "irstax2025.txt"});
    }
    std::string target() const { return (dir.path() / "irstax2025.txt").string(); }

    // The file read back: no breach of the layout, and its records.
    std::vector<std::string> readBack() {
        // The fault check is an EXPECT, so the records are still returned and the caller's own
        // checks run too.
        FilingFile file = readFilingFile(readAll(target()));
        EXPECT_THAT(file.faults, ::testing::IsEmpty());
        return file.records;
    }

    vlmtest::CompanyFolder dir;
};

TEST_F(ElectronicFiling, BothGroupsInTheirOrderWithTheirCodesAndTotals) {
    company();
    tag({1, 2, 3, 4, 5, 6, 7, 9});
    // Eight vendors are tagged and six filed: 5 is under the minimum and 9 has no form.
    FilingOutcome outcome = run();
    ASSERT_TRUE(outcome.written) << ::testing::PrintToString(outcome.problems);
    const std::vector<std::string> r = readBack();
    std::string types;
    for (const std::string& record : r) types += record[0];
    // T, then the MISC payer with vendors 1 to 4 and its C, then the INT payer with 6 and 7 and
    // its C, then F. The indexes below rest on this order: r[2] to r[5] are vendors 1 to 4, r[8]
    // and r[9] are 6 and 7.
    EXPECT_EQ(types, "TABBBBCABBCF");
    EXPECT_EQ(at(r[0], 16, 20), "AB12C");
    EXPECT_EQ(at(r[1], 26, 41), "A 17ABDE        ");  // MISC: 1, 7, A (10), B (13), D (15), E (16)
    EXPECT_EQ(at(r[7], 26, 41), "6 19BDE         ");  // INT: 1; 9 (at 1.00 too); B (11), D (13), E (12)
    // Harbor Bank: box 9 at 1.00 written, its code declared above; boxes
    // 11, 12, 13 in B, E and D.
    const std::string bank = r[8];
    // Amounts are in cents, zero-filled to 12 digits: 1.00 is 100. Field 8, code 9, starts at 55 +
    // 12 * 8 = 151.
    EXPECT_EQ(at(bank, 151, 162), "000000000100");
    EXPECT_EQ(at(bank, 175, 186), "000000005000");  // B: box 11
    EXPECT_EQ(at(bank, 199, 210), "000000003000");  // D: box 13
    EXPECT_EQ(at(bank, 211, 222), "000000002000");  // E: box 12
    // MISC boxes 15 and 16 of the vendors' own box in D and E.
    EXPECT_EQ(at(r[4], 199, 210), "000000065000");
    EXPECT_EQ(at(r[5], 211, 222), "000000090000");
    // The DBA name first; the hyphenated TIN and ZIPs as their digits. A
    // name line holds letters, digits, blanks, "&" and "-" only: a person
    // stored surname ";" first name is written surname first with a blank.
    EXPECT_EQ(rt::CLIP(at(r[4], 248, 287)), "DANA S PIPES DBA DANA ORTIZ");
    EXPECT_EQ(rt::CLIP(at(r[3], 248, 287)), "SMITH JOHN");
    EXPECT_EQ(rt::CLIP(at(r[5], 248, 287)), "O BRIEN & SONS");
    EXPECT_EQ(at(r[3], 12, 20), "123456789");
    EXPECT_EQ(at(r[3], 490, 498), "972031234");
    EXPECT_EQ(at(r[4], 490, 498), "972045678");
    // A five-digit ZIP is filled with blanks, not zeros, to the nine positions.
    EXPECT_EQ(at(r[2], 490, 498), "97301    ");
    EXPECT_EQ(at(r[0], 272, 280), "972011234");
    EXPECT_EQ(at(r[9], 12, 20), "         ");  // no TIN stays blank
    // Last, so that a named field check speaks before the comparison of the whole file does. A
    // change to company() changes the golden files too.
    vlmtest::expectGoldenFile(kGolden / "efile_both_groups.txt", readAll(target()));
}

// Vendor 5 is under the minimum and 9 has no form, so no payer group opens. The run still counts
// as written: an empty choice is not a refusal.
TEST_F(ElectronicFiling, NoPayeeGivesTransmitterAndEndOnly) {
    company();
    tag({5, 9});
    ASSERT_TRUE(run().written);
    const std::vector<std::string> r = readBack();
    ASSERT_EQ(r.size(), 2u);
    // The eight digits after F are the payer count.
    EXPECT_EQ(at(r[1], 1, 9), "F00000000");
    EXPECT_EQ(at(r[1], 50, 57), "00000000");
    EXPECT_EQ(at(r[1], 500, 507), "00000002");
}

// With no MISC payee there is no MISC payer record either, so the INT group comes straight after
// T: T A B B C F.
TEST_F(ElectronicFiling, InterestOnly) {
    company();
    tag({6, 7});
    ASSERT_TRUE(run().written);
    const std::vector<std::string> r = readBack();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(at(r[1], 26, 27), "6 ");
    vlmtest::expectGoldenFile(kGolden / "efile_interest_only.txt", readAll(target()));
}

// The work file is private, and gone once copied; the copy is private too.
TEST_F(ElectronicFiling, TheCopyIsPrivateAndNoWorkFileStays) {
    company();
    tag({1});
    ASSERT_TRUE(run().written);
    struct stat st {};
    ASSERT_EQ(::stat(target().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("transmit")) << entry.path();
}

// One way to be refused. arrange spoils the company before the run, code is the transmitter code
// given, and told is a part of the expected message. name becomes the test's name, so it must be
// unique and made of letters and digits.
struct Refusal {
    const char* name;
    std::function<void(ElectronicFiling&)> arrange;
    const char* code;
    const char* told;
};

// Makes vendor(), protected in the base, public so that the free functions below can call it.
class FilingRefusals : public ElectronicFiling, public ::testing::WithParamInterface<Refusal> {
public:
    using ElectronicFiling::vendor;
};

// Vendor 1 is always tagged beside the faulty 20, so each case also shows that one bad payee holds
// back the whole file, the good ones included. Where arrange adds no vendor 20, its tag names
// nobody and the fault comes from the transmitter code or the company.
TEST_P(FilingRefusals, NothingIsWrittenAndTheCauseIsNamed) {
    company();
    // Stands where the output would go, so that a run that wrote anything there would be seen.
    std::ofstream(target()) << "the earlier file\r\n";
    GetParam().arrange(*this);
    tag({1, 20});
    FilingOutcome outcome = run(GetParam().code);
    EXPECT_FALSE(outcome.written);
    // Contains, not ElementsAre: a case may raise further problems beside the one it names.
    EXPECT_THAT(outcome.problems, ::testing::Contains(::testing::HasSubstr(GetParam().told)));
    EXPECT_EQ(readAll(target()), "the earlier file\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("transmit")) << entry.path();
}

// The cast holds because the only caller passes the running FilingRefusals test through arrange.
// Calling this with a plain ElectronicFiling would be undefined.
void misc(ElectronicFiling& f, uint8_t box, Boxes h, std::function<void()> more = {}) {
    static_cast<FilingRefusals&>(f).vendor(20, "Refused Vendor", 1, box, h, std::move(more));
}
// Same as misc() with form 2, whose boxes map to other codes.
void interest(ElectronicFiling& f, uint8_t box, Boxes h) {
    static_cast<FilingRefusals&>(f).vendor(20, "Refused Vendor", 2, box, h);
}

// Cases with box 99 spread the amount by hand; the rest put it all in the named box. In
// NegativeBox 800.00 - 100.00 still gives the history's 700.00, so the total alone would not show
// the fault. In AmountWiderThanItsField 10000000000.00 is 1000000000000 cents, 13 digits for a
// field of 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilingRefusals,
    ::testing::Values(
        Refusal{"BlankTransmitterCode", [](ElectronicFiling&) {}, "", "Transmitter Control Code"},
        Refusal{"ShortTransmitterCode", [](ElectronicFiling&) {}, "AB-1", "Transmitter Control Code"},
        Refusal{"NegativeBox", [](ElectronicFiling& f) { misc(f, 99, {"700.00", {{1, "800.00"}, {3, "-100.00"}}}); },
                "AB12C", "Vendor 20 (Refused Vendor): box 3 holds a negative amount"},
        Refusal{"MiscBox9", [](ElectronicFiling& f) { misc(f, 9, {"700.00"}); }, "AB12C", "box 9 has no amount code"},
        Refusal{"MiscBox9SpreadByHand",
                [](ElectronicFiling& f) { misc(f, 99, {"700.00", {{7, "650.00"}, {9, "50.00"}}}); }, "AB12C",
                "box 9 holds 50.00 but has no amount code"},
        Refusal{"MiscBox11", [](ElectronicFiling& f) { misc(f, 11, {"700.00"}); }, "AB12C", "box 11 has no amount code"},
        Refusal{"MiscBox12SpreadByHand", [](ElectronicFiling& f) { misc(f, 99, {"700.00", {{12, "700.00"}}}); },
                "AB12C", "box 12 holds 700.00"},
        Refusal{"MiscBox17", [](ElectronicFiling& f) { misc(f, 17, {"700.00"}); }, "AB12C", "box 17 has no"},
        Refusal{"BoxZero", [](ElectronicFiling& f) { misc(f, 0, {"700.00"}); }, "AB12C", "box 0 has no"},
        Refusal{"IntBox7", [](ElectronicFiling& f) { interest(f, 7, {"700.00"}); }, "AB12C", "box 7 has no"},
        Refusal{"IntBox14SpreadByHand", [](ElectronicFiling& f) { interest(f, 99, {"700.00", {{14, "700.00"}}}); },
                "AB12C", "box 14 holds"},
        Refusal{"SpreadWithNothingInTheBoxes", [](ElectronicFiling& f) { misc(f, 99, {"700.00"}); }, "AB12C",
                "no box with an amount code holds an amount"},
        Refusal{"AmountWiderThanItsField", [](ElectronicFiling& f) { misc(f, 7, {"10000000000.00"}); }, "AB12C",
                "box 7 holds 10000000000.00, more than its field takes"},
        Refusal{"PayeeTinOfEightDigits",
                [](ElectronicFiling& f) { misc(f, 7, {"700.00"}, [] { APV.FederalID = "12-345678"; }); }, "AB12C",
                "its Federal ID has 8 digits"},
        Refusal{"PayeeTinOfTenDigits",
                [](ElectronicFiling& f) { misc(f, 7, {"700.00"}, [] { APV.FederalID = "12-34567890"; }); }, "AB12C",
                "its Federal ID has 10 digits"},
        Refusal{"NameWithoutPlainLetters",
                [](ElectronicFiling& f) { misc(f, 7, {"700.00"}, [] { APV.VendorName = "Ærø Stål"; }); }, "AB12C",
                "its name holds a character"},
        Refusal{"AddressWithAControlCharacter",
                [](ElectronicFiling& f) { misc(f, 7, {"700.00"}, [] { APV.Address = "1 Main\tSt"; }); }, "AB12C",
                "its address holds a character"},
        Refusal{"CompanyTinOfEightDigits",
                [](ElectronicFiling&) {
                    vlmtest::OpenedFiles open{&SYS};
                    // SET and NEXT bring in the one SYS record, which PUT then rewrites; adding a
                    // second record would leave the good one in the file.
                    SYS.SET();
                    ASSERT_EQ(SYS.NEXT(), 0);
                    SYS.FEDTAXID = "12-345678";
                    ASSERT_EQ(SYS.PUT(), 0);
                },
                "AB12C", "Company: its Federal Tax ID has 8 digits"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(ElectronicFiling, AFileNameWithAFolderIsRefused) {
    company();
    tag({1});
    // Opened here because the test calls WriteFilingFile itself, not through run().
    vlmtest::OpenedFiles open{&SYS, &APV, &APH};
    // A step up, a subfolder, a backslash, the parent folder and no name at all. Each must give
    // exactly one problem, so the blank contact name and e-mail may not add their own.
    for (const char* name : {"../out.txt", "sub/out.txt", "a\\b.txt", "..", ""}) {
        FilingOutcome outcome = WriteFilingFile(kYear, FilingContact{"AB12C", "", ""},
                                                FilingTarget{dir.path().string(), name});
        EXPECT_FALSE(outcome.written) << name;
        EXPECT_THAT(outcome.problems, ::testing::ElementsAre(::testing::HasSubstr("plain file name"))) << name;
    }
}

// A plain TEST: these functions work on text alone and need no company.
TEST(ElectronicFilingLines, OnlyTheCharactersALineTakes) {
    using vlmap::tax1099::AddressLine;
    using vlmap::tax1099::NameLine;
    // Each run of characters the line does not take becomes one blank, and none stays at the ends.
    // In "12 1/2 MAIN ST. #4" the ". #" shrinks to one blank in both lines, while the "/" survives
    // only in the address.
    const struct {
        std::string_view plain, name, address;
    } cases[] = {
        {"SMITH;JOHN", "SMITH JOHN", "SMITH JOHN"},
        {"SMITH; JOHN", "SMITH JOHN", "SMITH JOHN"},
        {"O'BRIEN & SONS, INC.", "O BRIEN & SONS INC", "O BRIEN SONS INC"},
        {"MARY-ANN LEE", "MARY-ANN LEE", "MARY-ANN LEE"},
        {"12 1/2 MAIN ST. #4", "12 1 2 MAIN ST 4", "12 1/2 MAIN ST 4"},
        {"(ACME)", "ACME", "ACME"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameLine(c.plain), c.name) << c.plain;
        EXPECT_EQ(AddressLine(c.plain), c.address) << c.plain;
    }
}

// The second argument asks for capitals; with false the case is kept. A letter without a base
// letter, such as "ß", gives nullopt for the whole text, not a text with a gap.
TEST_F(ElectronicFiling, AccentsFoldToTheirBaseLetter) {
    EXPECT_EQ(vlmap::tax1099::PlainText("Müller Čížek Åsa", true), "MULLER CIZEK ASA");
    EXPECT_EQ(vlmap::tax1099::PlainText("José Núñez", false), "Jose Nunez");
    EXPECT_EQ(vlmap::tax1099::PlainText("Straße", true), std::nullopt);
    EXPECT_EQ(vlmap::tax1099::PlainText("東京", true), std::nullopt);
    company();
    vendor(21, "Zoë Brontë", 1, 7, {"700.00"});
    tag({21});
    ASSERT_TRUE(run().written);
    // Vendor 21 is the only payee, so its B record follows T and A at index 2.
    EXPECT_EQ(rt::CLIP(at(readBack()[2], 248, 287)), "ZOE BRONTE");
}

// A copy that fails on a full disk is told and leaves the earlier file whole.
TEST_F(ElectronicFiling, AFailedCopyKeepsTheEarlierFileWhole) {
    // The company stays in its own folder and only the target lies on the small disk, so it is the
    // copy that runs out of room, not the work file.
    vlmtest::SmallDisk disk(4096);
    if (!disk.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    company();
    // Six payees in two groups make 12 records, 12 * 750 = 9000 bytes, more than the disk was made
    // for.
    tag({1, 2, 3, 4, 6, 7});
    const std::string earlier = disk.file("irstax2025.txt");
    std::ofstream(earlier) << "the earlier file\r\n";
    {
        // The inner block closes the filler, so its bytes are on the disk before the run starts.
        std::ofstream filler(disk.file("filler"));
        filler << std::string(3000, 'x');
    }
    vlmtest::OpenedFiles open{&SYS, &APV, &APH};
    FilingOutcome outcome = WriteFilingFile(kYear, FilingContact{"AB12C", "", ""},
                                            FilingTarget{std::filesystem::path(earlier).parent_path().string(),
                                                         "irstax2025.txt"});
    EXPECT_FALSE(outcome.written);
    // The system's own reason must reach the user, as the only problem.
    EXPECT_THAT(outcome.problems, ::testing::ElementsAre(::testing::HasSubstr("No space left on device Copying File")))
        << ::testing::PrintToString(outcome.problems);
    // Holds only if the earlier file is not truncated before the new one is complete.
    EXPECT_EQ(readAll(earlier), "the earlier file\r\n");
}

}  // namespace
}  // namespace efiletest
