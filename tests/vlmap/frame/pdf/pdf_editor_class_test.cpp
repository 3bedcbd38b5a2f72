/*
 * Exercises the PDF editor on small PDFs: reading, page copying and deletion, document
 * information, encryption, signing, overlays and watermarks. The fixture's helpers set the usual
 * path: pdf() writes a source file, read() opens it in a fresh editor, an operation is accepted or
 * refused by its return code, and WriteDocument or WriteUpdate puts the result on disk. The result
 * is then read back with outside tools through texts(), expectSound() and runTool, so the editor
 * is not judged by its own reading. Some faults, such as a wrong certificate password, show up
 * only at the write.
 */
#include "vlmap/frame/pdf/pdf_editor_class.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <tuple>

#include <gtest/gtest.h>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

#include "pdf_tools.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace {

using pdftest::pageText;
using pdftest::runTool;
using vlmap::PDFEditorClass;

class EditorTest : public ::testing::Test {
protected:
    // A new editor with an empty document, as every caller starts one.
    std::unique_ptr<PDFEditorClass> editor() {
        // Two steps: the base's Init alone leaves the editor without a document, as
        // EveryOperationNeedsADocument relies on, and the second Init opens an empty one.
        auto e = std::make_unique<PDFEditorClass>();
        e->PDFBaseClass::Init();
        e->Init(true, false, "");
        return e;
    }
    // A failed read is reported but the editor is still returned, since gtest's ASSERT macros can
    // only leave functions that return void.
    std::unique_ptr<PDFEditorClass> read(const std::string& file) {
        auto e = editor();
        EXPECT_EQ(e->ReadDocument(false, true, file, ""), 0) << file;
        return e;
    }
    std::string pdf(const std::string& name, std::vector<std::string> texts) {
        const std::string path = dir_.file(name);
        pdftest::writePdf(path, texts);
        return path;
    }
    std::vector<std::string> texts(const std::string& file) {
        std::vector<std::string> all;
        for (int page = 1; page <= pdftest::pageCount(file); ++page) all.push_back(pageText(file, page));
        return all;
    }
    // qpdf exits with 0 only when it has neither errors nor warnings, so a file it had to repair
    // fails too. No password is passed, so the file must open without one.
    void expectSound(const std::string& file) {
        const auto check = runTool({"qpdf", "--check", file});
        EXPECT_EQ(check.status, 0) << check.output;
    }

    vlmtest::TempDir dir_;
};

TEST_F(EditorTest, ReadsAndCountsPages) {
    const auto e = read(pdf("three.pdf", {"Page 1", "Page 2", "Page 3"}));
    EXPECT_EQ(e->GetPagesCount(), 3);
    EXPECT_EQ(e->FILENAME, dir_.file("three.pdf"));

    auto missing = editor();
    EXPECT_EQ(missing->ReadDocument(false, true, dir_.file("none.pdf"), ""), -1);
    EXPECT_LT(missing->GetLastError(), 0);
    EXPECT_EQ(missing->ReadDocument(false, true, "   ", ""), -1);

    std::filesystem::copy_file("/etc/hostname", dir_.file("not.pdf"));
    EXPECT_EQ(editor()->ReadDocument(false, true, dir_.file("not.pdf"), ""), -1);
}

TEST_F(EditorTest, EveryOperationNeedsADocument) {
    // Made by hand instead of with editor(), which would open a document.
    PDFEditorClass e;
    e.PDFBaseClass::Init();
    EXPECT_EQ(e.GetPagesCount(), -1);
    EXPECT_EQ(e.SetTitle("x"), -1);
    EXPECT_EQ(e.ReadDocument(false, true, "a.pdf", ""), -1);
    EXPECT_EQ(e.WriteDocument(false, -1, 2, true, dir_.file("x.pdf")), -1);
    EXPECT_EQ(e.GetLastError(), -1);
    EXPECT_EQ(e.Init(true, false, ""), 0);
    EXPECT_EQ(e.Init(true, false, ""), -1);  // a document is open already
}

TEST_F(EditorTest, AWriteThatGivesTheDocumentUpStillSucceeds) {
    auto e = read(pdf("one.pdf", {"One"}));
    EXPECT_EQ(e->WriteDocument(false, -1, 2, false, dir_.file("out.pdf")), 0);
    // With false as the fourth argument the document is gone after the write, and that must not
    // turn the return code into a failure.
    EXPECT_FALSE(e->PDFDOC);
    EXPECT_EQ(pageText(dir_.file("out.pdf"), 1), "One");
}

namespace {
// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

// A document written as an update is its file as it stands with the
// information and viewer settings appended: outside tools read the pages as
// before and the new settings, also when it is written over the file it was
// read from. A document with something else to write is refused, and a
// write that does not go through leaves no file.
TEST_F(EditorTest, AnUpdateKeepsTheFileAndAppendsItsInformation) {
    const std::string source = pdf("two.pdf", {"Page 1", "Page 2"});
    const std::string drawn = fileBytes(source);
    // The order matters: the first round leaves the source untouched, and the second writes over
    // it. The bytes in drawn were taken before either, so the comparison holds for both.
    for (const std::string& to : {dir_.file("out.pdf"), source}) {
        SCOPED_TRACE(to);
        auto e = read(source);
        EXPECT_EQ(e->SetTitle("Aging Report"), 0);
        EXPECT_EQ(e->SetAuthor("\xc5\x81\xc3\xb3\x64\xc5\xba Supply"), 0);
        EXPECT_EQ(e->SetPageLayout(1), 0);
        EXPECT_EQ(e->SetViewerPreferences(8), 0);
        EXPECT_EQ(e->SetSpecVersion(0x17, 1), 0);
        ASSERT_EQ(e->WriteUpdate(to), 0);
        expectSound(to);
        const std::string written = fileBytes(to);
        // The old bytes must come first and unchanged. The version therefore cannot be raised in
        // the file's header, and the checks look for it under /Version in the catalog.
        EXPECT_EQ(written.substr(0, drawn.size()), drawn);
        EXPECT_EQ(texts(to), (std::vector<std::string>{"Page 1", "Page 2"}));
        EXPECT_EQ(pdftest::infoValue(to, "Title"), "Aging Report");
        EXPECT_EQ(pdftest::infoValue(to, "Author"), "\xc5\x81\xc3\xb3\x64\xc5\xba Supply");
        QPDF back;
        back.processFile(to.c_str());
        EXPECT_EQ(back.getRoot().getKey("/PageLayout").getName(), "/OneColumn");
        EXPECT_TRUE(back.getRoot().getKey("/ViewerPreferences").getKey("/FitWindow").getBoolValue());
        EXPECT_EQ(back.getRoot().getKey("/Version").getName(), "/1.7");
    }

    // Encryption changes the existing bytes, so it cannot be appended: setting it succeeds and the
    // update is refused.
    auto secured = read(source);
    EXPECT_EQ(secured->SetSecurity(3, 256, 0, "owner", ""), 0);
    EXPECT_EQ(secured->WriteUpdate(dir_.file("secured.pdf")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("secured.pdf")));

    vlmtest::SmallDisk full(64 * 1024);
    if (!full.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    {
        // Offers 64 × 4096 bytes, 256 KiB, to a 64 KiB disk. Flushing each block makes the stream
        // fail as soon as the space is gone, which ends the loop; the inner scope closes the file
        // before the editor writes.
        std::ofstream filler(full.file("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    auto e = read(source);
    EXPECT_EQ(e->SetTitle("Aging Report"), 0);
    // The failure must also leave its reason in WRITEERROR and no partial file on the disk.
    EXPECT_EQ(e->WriteUpdate(full.file("out.pdf")), -1);
    EXPECT_FALSE(e->WRITEERROR.empty());
    EXPECT_FALSE(std::filesystem::exists(full.file("out.pdf")));
}

// A document past the size read whole (a long report's) is parsed from its
// file and written into the new one as qpdf goes, and written over the file
// it is read from, it comes through whole: every page, its attachment, the
// new title.
TEST_F(EditorTest, ALargeDocumentIsReadFromItsFileAndWrittenWhole) {
    const std::string blob = dir_.file("blob.bin");
    {
        std::ofstream out(blob, std::ios::binary);
        std::uint64_t x = 88172645463325252ull;  // noise, so the attachment stays as large compressed
        for (int i = 0; i < (20 << 20) / 8; ++i) {
            // A xorshift step, whose three parts run left to right. The start value must not be 0,
            // which would stay 0; being fixed, it gives the same 20 MiB on each run.
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            out.write(reinterpret_cast<const char*>(&x), 8);
        }
    }
    const std::string big = dir_.file("big.pdf");
    ASSERT_EQ(runTool({"qpdf", pdf("three.pdf", {"Page 1", "Page 2", "Page 3"}), "--add-attachment", blob, "--",
                       big})
                  .status,
              0);
    // Guards the test itself: if the noise compressed well, the file could fall below 16 MiB and
    // the large-file route would go untested without a sign.
    ASSERT_GT(std::filesystem::file_size(big), std::uintmax_t{16} << 20);
    for (const std::string& to : {dir_.file("copy.pdf"), big}) {
        SCOPED_TRACE(to);
        auto e = read(big);
        EXPECT_EQ(e->GetPagesCount(), 3);
        EXPECT_EQ(e->SetTitle("Aging Report"), 0);
        EXPECT_EQ(e->Optimize(true, true, true), 0);
        ASSERT_EQ(e->WriteDocument(false, -1, 2, false, to), 0);
        expectSound(to);
        EXPECT_EQ(texts(to), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
        EXPECT_EQ(pdftest::infoValue(to, "Title"), "Aging Report");
        const auto attached = runTool({"qpdf", "--show-attachment=blob.bin", to});
        ASSERT_EQ(attached.status, 0);
        std::ifstream in(blob, std::ios::binary);
        // Compared inside EXPECT_TRUE so that a failure does not print 20 MiB of bytes.
        EXPECT_TRUE(attached.output == std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

struct InsertCase {
    // Here before is a page of the target counted from 1, with -1 for the end; first and last are
    // pages of the source, where a last of -1 means through to its last page.
    int before, first, last;
    int result;
    std::vector<std::string> pages;  // of the target afterwards
};

TEST_F(EditorTest, InsertPagesToCopiesRanges) {
    const std::string source = pdf("source.pdf", {"S1", "S2", "S3"});
    const std::string target = pdf("target.pdf", {"T1", "T2"});
    // For example {2, 3, 3} puts S3 ahead of T2. A reversed range, a page 0 or a number past the
    // count (3 in the two-page target, 4 in the three-page source) is refused as a whole: nothing
    // is clipped and the target keeps its two pages.
    const InsertCase cases[] = {
        {-1, 1, -1, 0, {"T1", "T2", "S1", "S2", "S3"}},
        {1, 2, 3, 0, {"S2", "S3", "T1", "T2"}},
        {2, 3, 3, 0, {"T1", "S3", "T2"}},
        {-1, 3, 2, -1, {"T1", "T2"}},
        {0, 1, 1, -1, {"T1", "T2"}},
        {3, 1, 1, -1, {"T1", "T2"}},
        {-1, 0, 1, -1, {"T1", "T2"}},
        {-1, 1, 4, -1, {"T1", "T2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.first << " " << c.last);
        auto from = read(source);
        auto to = read(target);
        EXPECT_EQ(to->InsertPagesTo(*from, c.before, c.first, c.last), c.result);
        from.reset();  // the copies must not depend on the source editor
        ASSERT_EQ(to->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
        expectSound(dir_.file("out.pdf"));
        EXPECT_EQ(texts(dir_.file("out.pdf")), c.pages);
    }
}

struct DeleteCase {
    int first, last;
    int result;
    std::vector<std::string> pages;  // left afterwards
};

TEST_F(EditorTest, DeletePagesTakesRangesOut) {
    const std::string source = pdf("three.pdf", {"P1", "P2", "P3"});
    // A last of -1 deletes through the end, so {2, -1} leaves P1 alone. {2, 4} on three pages is
    // refused, not cut down to 2 and 3.
    const DeleteCase cases[] = {
        {1, 1, 0, {"P2", "P3"}},
        {2, -1, 0, {"P1"}},
        {2, 2, 0, {"P1", "P3"}},
        {3, 2, -1, {"P1", "P2", "P3"}},
        {0, 1, -1, {"P1", "P2", "P3"}},
        {2, 4, -1, {"P1", "P2", "P3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.last);
        auto e = read(source);
        EXPECT_EQ(e->DeletePages(c.first, c.last), c.result);
        ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
        expectSound(dir_.file("out.pdf"));
        EXPECT_EQ(texts(dir_.file("out.pdf")), c.pages);
    }
}

// The check run: one PDF per check from the run's PDF, then each check's
// continuation pages appended to its own file.
TEST_F(EditorTest, SplitsAPdfPerCheckAndAppendsContinuations) {
    const std::string checks = pdf("Checks.pdf", {"Check 1001", "Check 1002", "Check 1003"});
    const std::string continuation = pdf("Continuation.pdf", {"Cont 1001 a", "Cont 1001 b", "Cont 1003"});
    auto all = read(checks);
    for (int n = 1; n <= 3; ++n) {
        // Each check gets a new empty editor, while the run's PDF stays open as the source for all
        // three.
        auto one = editor();
        EXPECT_EQ(one->InsertPagesTo(*all, -1, n, n), 0);
        EXPECT_EQ(one->WriteDocument(false, -1, 2, true, dir_.file("Check #100" + std::to_string(n) + ".pdf")), 0);
        one->Destruct();
    }
    auto cont = read(continuation);
    // Check, first and last continuation page: check 1 takes pages 1 and 2, check 3 takes page 3,
    // and check 2 has none and must stay one page long.
    for (const auto& [check, first, last] : {std::tuple{1, 1, 2}, std::tuple{3, 3, 3}}) {
        const std::string name = dir_.file("Check #100" + std::to_string(check) + ".pdf");
        auto own = read(name);
        EXPECT_EQ(own->InsertPagesTo(*cont, -1, first, last), 0);
        // Goes back over the file that this editor was read from, so the check's own page must
        // survive the replacement.
        EXPECT_EQ(own->WriteDocument(false, -1, 2, true, name), 0);
    }
    EXPECT_EQ(texts(dir_.file("Check #1001.pdf")), (std::vector<std::string>{"Check 1001", "Cont 1001 a", "Cont 1001 b"}));
    EXPECT_EQ(texts(dir_.file("Check #1002.pdf")), (std::vector<std::string>{"Check 1002"}));
    EXPECT_EQ(texts(dir_.file("Check #1003.pdf")), (std::vector<std::string>{"Check 1003", "Cont 1003"}));
    for (int n = 1; n <= 3; ++n) expectSound(dir_.file("Check #100" + std::to_string(n) + ".pdf"));
}

TEST_F(EditorTest, WritesDocumentInformationAndViewerSettings) {
    auto e = read(pdf("info.pdf", {"Info"}));
    EXPECT_EQ(e->SetTitle("Aging Report   "), 0);
    EXPECT_EQ(e->SetAuthor("\xc5\x81\xc3\xb3\x64\xc5\xba Supply"), 0);
    EXPECT_EQ(e->SetSubject("Payables"), 0);
    EXPECT_EQ(e->SetKeywords("aging, vendors"), 0);
    EXPECT_EQ(e->SetCreator("VLMAP"), 0);
    EXPECT_EQ(e->SetDocumentInfo("x", 5), -1);
    EXPECT_EQ(e->SetSpecVersion(0x16, 1), 0);
    // The refused calls, here and for page mode 9, must leave the earlier setting alone: 1.6 and
    // /UseOutlines are still expected in the output.
    EXPECT_EQ(e->SetSpecVersion(0x19, 1), -1);
    EXPECT_EQ(e->SetPageLayout(1), 0);
    EXPECT_EQ(e->SetPageMode(1), 0);
    // Flags are combined in one value: 8 is checked as /FitWindow and 32 as /DisplayDocTitle.
    EXPECT_EQ(e->SetViewerPreferences(8 | 32), 0);
    EXPECT_EQ(e->SetPageMode(9), -1);
    EXPECT_EQ(e->Optimize(true, true, true), 0);
    ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
    expectSound(dir_.file("out.pdf"));
    const std::string out = dir_.file("out.pdf");
    EXPECT_EQ(pdftest::infoValue(out, "Title"), "Aging Report");
    EXPECT_EQ(pdftest::infoValue(out, "Author"), "\xc5\x81\xc3\xb3\x64\xc5\xba Supply");
    EXPECT_EQ(pdftest::infoValue(out, "Subject"), "Payables");
    EXPECT_EQ(pdftest::infoValue(out, "Keywords"), "aging, vendors");
    EXPECT_EQ(pdftest::infoValue(out, "Creator"), "VLMAP");
    EXPECT_EQ(pdftest::infoValue(out, "PDF version"), "1.6");
    // Rewritten uncompressed and without object streams, so the catalog's entries can be found as
    // plain text.
    ASSERT_EQ(runTool({"qpdf", "--qdf", "--object-streams=disable", out, dir_.file("qdf.pdf")}).status, 0);
    std::ifstream in(dir_.file("qdf.pdf"), std::ios::binary);
    const std::string qdf{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(qdf.find("/PageLayout /OneColumn"), std::string::npos);
    EXPECT_NE(qdf.find("/PageMode /UseOutlines"), std::string::npos);
    EXPECT_NE(qdf.find("/FitWindow true"), std::string::npos);
    EXPECT_NE(qdf.find("/DisplayDocTitle true"), std::string::npos);
}

TEST_F(EditorTest, TextsInACodePageAreConverted) {
    auto e = read(pdf("cp.pdf", {"x"}));
    // Set before the texts, because conversion happens in the setters: SetAuthor below already
    // fails on a byte with no character. 0xE9 becomes the two bytes C3 A9 and 0x80 the three bytes
    // E2 82 AC.
    e->CODEPAGE = 1252;
    EXPECT_EQ(e->SetTitle("Caf\xe9 \x80"), 0);
    EXPECT_EQ(e->SetAuthor("\x81"), -1);  // not a Windows-1252 character
    ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
    EXPECT_EQ(pdftest::infoValue(dir_.file("out.pdf"), "Title"), "Caf\xc3\xa9 \xe2\x82\xac");
}

// The expected text is the security handler revision that qpdf reports for the written file.
struct SecurityCase {
    int level, keyLength;
    const char* shown;  // in qpdf --show-encryption
};

TEST_F(EditorTest, EncryptsWithTheGivenPasswords) {
    // The key length makes a difference at level 1: 40 gives revision 2 and 128 gives revision 3.
    // Levels 2 and 3 are passed 40 as well and still come out as revisions 4 and 6.
    const SecurityCase cases[] = {
        {1, 40, "R = 2"}, {1, 128, "R = 3"}, {2, 40, "R = 4"}, {3, 40, "R = 6"},
    };
    const std::string plain = pdf("plain.pdf", {"Secret page"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto e = read(plain);
        // Both passwords end in blanks, which are dropped: the checks below open the file with the
        // trimmed ones.
        EXPECT_EQ(e->SetSecurity(c.level, c.keyLength, 4 | 16, "owner pw  ", "user pw "), 0);
        const std::string out = dir_.file("secret.pdf");
        ASSERT_EQ(e->WriteDocument(false, -1, 2, true, out), 0);
        const auto shown = runTool({"qpdf", "--show-encryption", "--password=user pw", out});
        EXPECT_NE(shown.output.find(c.shown), std::string::npos) << shown.output;
        EXPECT_EQ(runTool({"qpdf", "--check", "--password=user pw", out}).status, 0);
        EXPECT_NE(runTool({"pdftotext", out, "-"}).status, 0);  // no password: refused
        EXPECT_EQ(pageText(out, 1, "user pw"), "Secret page");

        // A fresh editor for each attempt keeps a failed read from touching the next. No password
        // and a wrong one are refused; the owner's opens the file as the user's does.
        auto without = editor();
        EXPECT_EQ(without->ReadDocument(false, true, out, ""), -1);
        auto wrong = editor();
        EXPECT_EQ(wrong->ReadDocument(false, false, out, "guess"), -1);
        auto owner = editor();
        EXPECT_EQ(owner->ReadDocument(false, false, out, "owner pw"), 0);
        EXPECT_EQ(owner->GetPagesCount(), 1);
    }
}

TEST_F(EditorTest, LevelZeroWritesAPlainDocument) {
    auto e = read(pdf("plain.pdf", {"Open page"}));
    // Passwords are given, but at level 0 they have no effect, so the text can be read without
    // one.
    EXPECT_EQ(e->SetSecurity(0, 40, 0, "o", "u"), 0);
    ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
    EXPECT_EQ(pageText(dir_.file("out.pdf"), 1), "Open page");
}

TEST_F(EditorTest, SignsSoThatPdfsigVerifies) {
    const std::string cert = dir_.file("signer.pfx");
    pdftest::writeCertificate(cert, "cert pw", "VLMAP Test Signer");
    const std::string stamp = dir_.file("stamp.png");
    pdftest::writePng(stamp, 40, 20);
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        auto e = read(pdf("tosign.pdf", {"Signed page 1", "Signed page 2"}));
        if (encrypted) {
            // An empty user password lets pdfsig and qpdf open the file unasked, while it is still
            // encrypted.
            EXPECT_EQ(e->SetSecurity(3, 256, 4, "owner", ""), 0);
        }
        EXPECT_EQ(e->SignDocumentUsingPFX(-1, 0, 72, 144, 216, 72, cert, "cert pw", "Approved", "\xc5\x81\xc3\xb3\x64\xc5\xba",
                                         "ap@example.com", stamp),
                  0);
        const std::string out = dir_.file("signed.pdf");
        ASSERT_EQ(e->WriteDocument(false, -1, 2, true, out), 0);
        expectSound(out);
        const auto sig = runTool({"pdfsig", out});
        EXPECT_NE(sig.output.find("Signature Validation: Signature is Valid."), std::string::npos) << sig.output;
        EXPECT_NE(sig.output.find("VLMAP Test Signer"), std::string::npos) << sig.output;
        EXPECT_NE(sig.output.find("Signed Ranges"), std::string::npos);
        // Says that the signed ranges reach to the end of the file, so nothing was appended after
        // signing.
        EXPECT_NE(sig.output.find("Total document signed"), std::string::npos) << sig.output;
        EXPECT_EQ(pageText(out, 2), "Signed page 2");
        EXPECT_EQ(runTool({"pdftoppm", "-r", "10", "-png", "-opw", "owner", out, dir_.file("render")}).status, 0);
        // The stamp is the visible signature's look.
        ASSERT_EQ(runTool({"qpdf", "--qdf", "--decrypt", "--password=owner", out, dir_.file("qdf.pdf")}).status, 0);
        std::ifstream qdfIn(dir_.file("qdf.pdf"), std::ios::binary);
        const std::string qdf{std::istreambuf_iterator<char>(qdfIn), {}};
        EXPECT_NE(qdf.find("/Subtype /Image"), std::string::npos);
        EXPECT_NE(qdf.find("/FT /Sig"), std::string::npos);

        // The signed file changed afterwards is no longer valid.
        std::string bytes;
        {
            std::ifstream in(out, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Flips one bit in the page text if that is readable in the file, else in byte 20. The
        // next line changes byte 30 whatever it holds ('%' becomes '#', anything else becomes
        // '%'), so the copy differs from the signed file even where the text is compressed or
        // encrypted.
        bytes[bytes.find("Signed page") != std::string::npos ? bytes.find("Signed page") : 20] ^= 1;
        bytes[30] = bytes[30] == '%' ? '#' : '%';
        std::ofstream(dir_.file("tampered.pdf"), std::ios::binary) << bytes;
        EXPECT_EQ(runTool({"pdfsig", dir_.file("tampered.pdf")}).output.find("Signature is Valid."), std::string::npos);
    }
}

TEST_F(EditorTest, SigningFailsWithAWrongCertificatePassword) {
    const std::string cert = dir_.file("signer.pfx");
    pdftest::writeCertificate(cert, "right", "Signer");
    auto e = read(pdf("tosign.pdf", {"x"}));
    // A missing stamp picture is refused at once, whereas the wrong password below is taken and
    // fails the write, which must leave no file.
    EXPECT_EQ(e->SignDocumentUsingPFX(1, 0, 72, 72, 144, 36, cert, "right", "", "", "", dir_.file("none.png")), -1);
    EXPECT_EQ(e->SignDocumentUsingPFX(1, 0, 0, 0, 0, 0, cert, "wrong", "", "", "", ""), 0);  // checked when written
    EXPECT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("out.pdf")));
    EXPECT_EQ(e->SignDocumentUsingPFX(2, 0, 0, 0, 0, 0, cert, "right", "", "", "", ""), -1);  // no page 2
}

TEST_F(EditorTest, SignsWithAnInstalledCertificate) {
    const std::string cert = dir_.file("signer.pfx");
    pdftest::writeCertificate(cert, "pw", "Installed Signer");
    const int handle = kits::pdf::installCertificate(cert, "pw");
    ASSERT_GT(handle, 0);
    EXPECT_EQ(kits::pdf::installCertificate(cert, "nope"), 0);
    auto e = read(pdf("tosign.pdf", {"x"}));
    EXPECT_EQ(e->SignDocument(handle, 1, 0, 0, 0, 0, 0, "", "", "", ""), 0);
    ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
    EXPECT_NE(runTool({"pdfsig", dir_.file("out.pdf")}).output.find("Signature is Valid."), std::string::npos);
}

struct OverlayCase {
    int pattern;
    std::vector<std::string> overlays;  // the overlay page on each page, "" for none
};

TEST_F(EditorTest, PlaceContentsFollowsThePattern) {
    // The overlay's texts stand right of the pages' texts.
    const std::string overlay = pdf("overlay.pdf", {"                         Overlay A", "                         Overlay B"});
    // Two overlay pages on five: pattern 0 uses each once and then stops, 1 repeats the last one,
    // and 2 starts over, so page 5 gets none, B and A.
    const OverlayCase cases[] = {
        {0, {"A", "B", "", "", ""}},
        {1, {"A", "B", "B", "B", "B"}},
        {2, {"A", "B", "A", "B", "A"}},
    };
    const std::string five = pdf("five.pdf", {"Page 1", "Page 2", "Page 3", "Page 4", "Page 5"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto e = read(five);
        EXPECT_EQ(e->PlaceContents(overlay, "", c.pattern, 0), 0);
        ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
        expectSound(dir_.file("out.pdf"));
        const auto got = texts(dir_.file("out.pdf"));
        ASSERT_EQ(got.size(), 5u);
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], "Page " + std::to_string(i + 1) + (c.overlays[i].empty() ? "" : " Overlay " + c.overlays[i]));
    }
    auto e = read(five);
    EXPECT_EQ(e->PlaceContents(overlay, "", 3, 0), -1);
    EXPECT_EQ(e->PlaceContents(dir_.file("none.pdf"), "", 1, 0), -1);
}

struct FontCase {
    const char* font;
    const char* name;
};

TEST(WatermarkFontName, NumbersPickStandardFonts) {
    // Blanks around a number are ignored, and numbers such as 1 and 13 give a standard font.
    // Numbers outside the list, such as 99 and -3, fall back to Arial, while 0 comes back
    // unchanged, as a font name does.
    const FontCase cases[] = {{"1", "Courier New Bold"}, {"4", "Helvetica"},  {" 11 ", "Times New Roman Bold Italic"},
                              {"13", "Zapf Dingbats"},   {"99", "Arial"},     {"0", "0"},
                              {"Verdana", "Verdana"},    {"-3", "Arial"}};
    for (const auto& c : cases) EXPECT_EQ(PDFEditorClass::WatermarkFontName(c.font), c.name) << c.font;
}

TEST_F(EditorTest, TextWatermarksGoOnTheirPages) {
    const std::string three = pdf("three.pdf", {"Page 1", "Page 2", "Page 3"});
    auto e = read(three);
    // The fourth argument is the page: 0 for every page, 2 for the second, and 4 is refused in a
    // three-page document. Font 1 is Courier New Bold, which is why LiberationMono-Bold is looked
    // for below.
    EXPECT_EQ(e->AddTextWatermark(0, 0x0000FF, 0, 0, 30, 0, 0, 0, 0, 0, 1, 60, "1", "DRAFT"), 0);
    EXPECT_EQ(e->AddTextWatermark(0, 0xFF0000, 0, 2, 100, 0, 0, 7, 1, 5, 1, 20, "Arial", "COPY \xc5\x81\xc3\xb3\x64\xc5\xba"), 0);
    EXPECT_EQ(e->AddTextWatermark(0, 0, 0, 4, 100, 0, 0, 0, 0, 5, 1, 20, "Arial", "NO PAGE"), -1);
    ASSERT_EQ(e->WriteDocument(false, -1, 2, true, dir_.file("out.pdf")), 0);
    expectSound(dir_.file("out.pdf"));
    const auto got = texts(dir_.file("out.pdf"));
    ASSERT_EQ(got.size(), 3u);
    for (const auto& t : got) EXPECT_NE(t.find("DRAFT"), std::string::npos) << t;
    EXPECT_NE(got[1].find("COPY \xc5\x81\xc3\xb3\x64\xc5\xba"), std::string::npos) << got[1];
    EXPECT_EQ(got[0].find("COPY"), std::string::npos);
    const auto fonts = runTool({"pdffonts", dir_.file("out.pdf")});
    EXPECT_NE(fonts.output.find("LiberationMono-Bold"), std::string::npos) << fonts.output;
    EXPECT_EQ(fonts.output.find(" no  "), std::string::npos) << fonts.output;  // every font embedded
}

}  // namespace
