// The e-mailer's .eml, read back by Python's email package.

#include "kits/previewer/pdf_mailer.h"

#include "runtime/text.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "previewer_support.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kits::previewer::ZERERUDEzirizo;

// What a mail program sees in the message: one line per item.
const char* const kReader = R"(import email, email.policy, sys
eml, pdf = sys.argv[1], sys.argv[2]
with open(eml, 'rb') as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)
defects = [d for part in msg.walk() for d in part.defects]
attachments = list(msg.iter_attachments())
with open(pdf, 'rb') as f:
    same = attachments[0].get_payload(decode=True) == f.read()
print('defects', len(defects))
print('to', repr(str(msg['To'] or '')))
print('subject', repr(str(msg['Subject'])))
print('bcc', msg['Bcc'])
print('unsent', msg['X-Unsent'])
print('body', repr(msg.get_body(('plain',)).get_content()))
print('attachments', len(attachments), attachments[0].get_content_type(), repr(attachments[0].get_filename()))
print('same', same)
)";

class Mailer : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    // The messages in the outbox.
    std::vector<fs::path> outboxFiles() const {
        std::vector<fs::path> files;
        if (fs::exists(outbox))
            for (const auto& entry : fs::directory_iterator(outbox)) files.push_back(entry.path());
        return files;
    }

    // A "PDF" holding every byte value, so that the attachment's coding is tested whole.
    std::string writePdf(const std::string& name) {
        const std::string path = dir.file(name);
        std::ofstream out(path, std::ios::binary);
        out << "%PDF-1.4\n";
        for (int round = 0; round < 5; ++round)
            for (int b = 0; b < 256; ++b) out.put(static_cast<char>(b));
        return path;
    }

    vlmtest::TempDir dir;
    std::string outbox = dir.file("Outbox");
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(Mailer, AMailProgramReadsTheMessageAndTheAttachmentWhole) {
    struct Case {
        const char* what;
        std::string pdfName, address, name, subject, body;
        std::string expected;  // what the reader prints
    };
    const Case cases[] = {
        {"plain", "Vendor List.pdf", "ap@acme.example", "Acme Supply", "Vendor List",
         "Please find the report attached.\nThank you.",
         "defects 0\nto 'Acme Supply <ap@acme.example>'\nsubject 'Vendor List'\nbcc None\nunsent 1\n"
         "body 'Please find the report attached.\\r\\nThank you.'\n"
         "attachments 1 application/pdf 'Vendor List.pdf'\nsame True\n"},
        {"outside ASCII", "Łódź Zestawienie.pdf", "biuro@lodz.example", "Łódź Supply", "Raport – Łódź", "Dziękuję",
         "defects 0\nto 'Łódź Supply <biuro@lodz.example>'\nsubject 'Raport – Łódź'\nbcc None\nunsent 1\n"
         "body 'Dziękuję'\nattachments 1 application/pdf 'Łódź Zestawienie.pdf'\nsame True\n"},
        {"line breaks in headers", "Aging \"Q1\".pdf", "ap@acme.example", "Evil\"\r\nBcc: x@evil.example",
         "Hi\r\nBcc: y@evil.example", "",
         "defects 0\nto '\"Evil\\\\\"  Bcc: x@evil.example\" <ap@acme.example>'\n"
         "subject 'Hi  Bcc: y@evil.example'\nbcc None\nunsent 1\nbody ''\n"
         "attachments 1 application/pdf 'Aging \"Q1\".pdf'\nsame True\n"},
        {"no recipient", "Vendor List.pdf", "", "Acme Supply", "Vendor List", "x",
         "defects 0\nto ''\nsubject 'Vendor List'\nbcc None\nunsent 1\nbody 'x'\n"
         "attachments 1 application/pdf 'Vendor List.pdf'\nsame True\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outbox);
        const std::string pdf = writePdf(c.pdfName);
        EXPECT_EQ(ZERERUDEzirizo(2, pdf, c.address, c.name, c.subject, c.body, outbox), 0);
        const auto files = outboxFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files.front().extension(), ".eml");
        EXPECT_EQ(previewertest::runPython(kReader, {files.front().string(), pdf}, dir.path().string()), c.expected);
    }
}

TEST_F(Mailer, NothingIsWrittenWhenTheMessageCannotBeMade) {
    const std::string pdf = writePdf("Vendor List.pdf");
    struct Case {
        const char* what;
        int mode;
        std::string pdf;
    };
    const Case cases[] = {
        {"another mode", 1, pdf},
        {"no PDF file", 2, dir.file("missing.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.answer(1, "The e-mail could not be written.");
        EXPECT_EQ(ZERERUDEzirizo(c.mode, c.pdf, "ap@acme.example", "Acme", "Vendor List", "", outbox), -1);
        EXPECT_EQ(user.messages().back().title, "E-mail Not Sent");
        EXPECT_TRUE(outboxFiles().empty());
    }
}

// Long headers are folded (or written as encoded words) and read back whole.
TEST_F(Mailer, LongHeadersFoldAndReadBackWhole) {
    const char* const reader = R"(import email, email.policy, sys
with open(sys.argv[1], 'rb') as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)
print(len([d for part in msg.walk() for d in part.defects]))
print(msg['To'].addresses[0].addr_spec)
print(msg['To'].addresses[0].display_name.replace(' ', '') if sys.argv[2] == 'long' else msg['To'].addresses[0].display_name)
print(msg['Subject'])
)";
    std::string words, vietnamese;
    while (words.size() < 2000) words += "Vendor List " + std::to_string(words.size()) + " ";
    words.resize(2000);
    while (vietnamese.size() < 2000) vietnamese += "Nguyễn Văn An ";
    struct Case {
        const char* what;
        std::string name, subject;
        bool longName;  // read without blanks: Python puts one between encoded words
    };
    const Case cases[] = {
        {"2,000 characters of words", "Acme Supply", rt::CLIP(words), false},
        {"one word of 2,000 characters", "Nguyễn Văn An", std::string(2000, 'x'), false},
        {"outside ASCII", "Nguyễn Văn An & Sons", rt::CLIP(vietnamese), false},
        {"a name of 300 characters", std::string(300, 'N'), "Vendor List", true},
    };
    const std::string pdf = writePdf("Vendor List.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outbox);
        ASSERT_EQ(ZERERUDEzirizo(2, pdf, "ap@acme.example", c.name, c.subject, "", outbox), 0);
        const auto files = outboxFiles();
        ASSERT_EQ(files.size(), 1u);
        std::ifstream in(files.front(), std::ios::binary);
        std::string line;
        while (std::getline(in, line) && line != "\r") EXPECT_LE(line.size(), 998u) << line.substr(0, 40);
        EXPECT_EQ(previewertest::runPython(reader, {files.front().string(), c.longName ? "long" : "short"},
                                           dir.path().string()),
                  "0\nap@acme.example\n" + c.name + "\n" + c.subject + "\n");
    }
}

// An address that is not exactly one address cannot add recipients: no
// message is written and the user is told why.
TEST_F(Mailer, AnAddressThatIsNotExactlyOneIsRefused) {
    const std::string pdf = writePdf("Vendor List.pdf");
    for (const char* address : {"a@b>, evil@x <x", "a@b, evil@x", "a@b;evil@x", "Ann <a@b>", "a b@c", "a@b@c", "ab",
                                "a@b\r\nBcc: evil@x"}) {
        SCOPED_TRACE(address);
        user.answer(1, "The e-mail could not be written.");
        EXPECT_EQ(ZERERUDEzirizo(2, pdf, address, "Acme", "Vendor List", "", outbox), -1);
        EXPECT_NE(user.messages().back().text.find("is not one e-mail address"), std::string::npos)
            << user.messages().back().text;
        EXPECT_TRUE(outboxFiles().empty());
    }
}

}  // namespace
