// The e-mailer with no PDF: a message to write, read back by Python's email
// package as a mail program would.

#include <filesystem>

#include <gtest/gtest.h>

#include "kits/previewer/pdf_mailer.h"
#include "previewer_support.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kReader = R"(import email, email.policy, sys
with open(sys.argv[1], 'rb') as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)
print('defects', len([d for part in msg.walk() for d in part.defects]))
print('to', repr(str(msg['To'])))
print('unsent', msg['X-Unsent'])
print('body', repr(msg.get_body(('plain',)).get_content()))
print('attachments', len(list(msg.iter_attachments())))
)";

TEST(MailWithoutAttachment, IsAMessageReadyToWriteToTheAddressee) {
    vlmtest::TempDir dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port(user);
    const std::string outbox = dir.file("Outbox");
    EXPECT_EQ(kits::previewer::ZERERUDEzirizo(2, "", "ap@acme.example", "Ann Lee", "", "", outbox), 0);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(outbox)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.front().extension(), ".eml");
    EXPECT_EQ(previewertest::runPython(kReader, {files.front().string()}, dir.path().string()),
              "defects 0\nto 'Ann Lee <ap@acme.example>'\nunsent 1\nbody ''\nattachments 0\n");
    EXPECT_TRUE(user.messages().empty());
}

}  // namespace
