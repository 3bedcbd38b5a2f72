// File-name parameters of an attachment, read back by Python's email package.

#include "kits/previewer/mime.h"

#include <fstream>

#include <gtest/gtest.h>

#include "previewer_support.h"
#include "support/temp_dir.h"

namespace {

namespace mime = kits::previewer::mime;

// Whether the message parses without defects, then both file names.
const char* const kReader = R"(import email, email.policy, sys
with open(sys.argv[1], 'rb') as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)
print(len(msg.defects))
print(msg.get_filename())
print(msg.get_param('name'))
)";

TEST(MimeParameter, ShortNamesStayOneParameter) {
    EXPECT_EQ(mime::parameter("filename", "Vendor List.pdf"), "filename=\"Vendor List.pdf\"");
    EXPECT_EQ(mime::parameter("filename", "\u0141\u00f3d\u017a.pdf"), "filename*=UTF-8''%C5%81%C3%B3d%C5%BA.pdf");
}

// A long name, inside ASCII or not, is cut into sections on lines of their
// own; a mail program joins them back into the name.
TEST(MimeParameter, LongNamesFoldAndReadBackWhole) {
    std::string words, polish;
    while (words.size() < 2000) words += "Vendor List " + std::to_string(words.size()) + " ";
    while (polish.size() < 1200) polish += "Zestawienie \u0141\u00f3d\u017a ";
    const std::string cases[] = {words + "x.pdf", polish + "x.pdf", std::string(400, '"') + "\\.pdf",
                                 std::string(1000, 'x')};
    vlmtest::TempDir dir;
    for (const std::string& name : cases) {
        SCOPED_TRACE(name.substr(0, 40));
        const std::string headers = "MIME-Version: 1.0\r\nContent-Type: application/pdf; " +
                                    mime::parameter("name", name) + "\r\nContent-Disposition: attachment; " +
                                    mime::parameter("filename", name) + "\r\n";
        std::size_t lineStart = 0;
        for (std::size_t end; (end = headers.find("\r\n", lineStart)) != std::string::npos; lineStart = end + 2) {
            EXPECT_LE(end - lineStart, 120u) << headers.substr(lineStart, 40);
            EXPECT_TRUE(lineStart == 0 || headers.compare(lineStart, 1, " ") == 0 ||
                        headers.compare(lineStart, 8, "Content-") == 0)
                << "a line that is neither a header nor a fold: " << headers.substr(lineStart, 40);
        }
        const std::string eml = dir.file("message.eml");
        std::ofstream(eml, std::ios::binary) << headers << "\r\nx\r\n";
        EXPECT_EQ(previewertest::runPython(kReader, {eml}, dir.path().string()), "0\n" + name + "\n" + name + "\n");
    }
}

// Bytes that are not UTF-8 (a run of continuation bytes) are cut like any
// others.
TEST(MimeParameter, BytesOutsideUtf8FoldToo) {
    const std::string value = mime::parameter("filename", "Evil" + std::string(400, '\xB3') + ".pdf");
    std::size_t lineStart = 0;
    for (std::size_t end; lineStart <= value.size(); lineStart = end + 3) {
        end = value.find("\r\n ", lineStart);
        if (end == std::string::npos) end = value.size();
        EXPECT_LE(end - lineStart, 80u) << value.substr(lineStart, 40);
    }
}

}  // namespace
