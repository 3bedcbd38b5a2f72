// SENDEMAILMESSAGE leaves a draft e-mail to the addressee in the outbox.

#include "suite/misc/email.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "suite/data/system_files.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"
#include "support/die_at_calls.h"

namespace {

namespace fs = std::filesystem;

// Drives SENDEMAILMESSAGE through the global REPORTFILTER, which carries a request such as "Email
// to Ann <a@b>", and judges the result by the files in the Outbox folder under the fixture's
// directory. A good request must leave one .eml file, which message() reads back so that the tests
// can check its headers. A refused request must leave no file, and its reason is read from the
// call log. The sender comes from the USR row, so the tests that add none expect no From header.
class Email : public suitetest::Company {
public:
    // The one message in the outbox.
    std::string message() {
        fs::path outbox = dir.path() / "Outbox";
        EXPECT_TRUE(fs::exists(outbox));
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(outbox)) files.push_back(entry.path());
        // These checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The test therefore runs on after a failure, and the empty check below
        // keeps files[0] valid.
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        EXPECT_EQ(files[0].extension(), ".eml");
        // Binary mode keeps the line ends as stored, since the tests look for \r\n.
        std::ifstream in(files[0], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Email, ADraftToTheAddresseeFromTheSignedOnUserIsLeftInTheOutbox) {
    suitetest::add(USR, [] {
        USR.USERID = "ABC";
        USR.FirstName = "Ann";
        USR.LastName = "Lee";
        USR.Email = "ann@builder.example";
    });
    REPORTFILTER = "Email to Acme Supply <orders@acme.example>";
    SENDEMAILMESSAGE();
    std::string text = message();
    EXPECT_NE(text.find("From: Ann Lee <ann@builder.example>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("To: \"Acme Supply\" <orders@acme.example>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("X-Unsent: 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\n"), std::string::npos) << "headers end before the (empty) body";
}

// A send killed before its message is whole leaves nothing that the next
// send keeps: the outbox then holds that send's message alone.
TEST_F(Email, ASendKilledBeforeItsMessageIsWholeLeavesNothingBehind) {
    REPORTFILTER = "Email to orders@acme.example";
    // Each round stops the send at a different step: first at fsync, then at a rename call. Both
    // rounds use the same outbox, so the last send meets whatever they left there.
    for (const std::vector<long>& calls : {std::vector<long>{SYS_fsync}, vlmtest::renameCalls()}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Status 2 means the trap could not be set. That is a normal exit, so the WIFSIGNALED
            // check below reports it. _exit also skips static destructors and exit handlers in the
            // forked copy.
            if (!vlmtest::dieAtCalls(calls)) ::_exit(2);
            SENDEMAILMESSAGE();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the send ran to its end: status " << status;
        // Without a leftover file here, the last send would have nothing to clear and the final
        // check would prove nothing.
        ASSERT_FALSE(fs::is_empty(dir.path() / "Outbox")) << "the killed send left nothing to sweep";
    }
    SENDEMAILMESSAGE();
    // rfind with position 0 matches only at the start of the text, so To must be the first header.
    // message() also fails if a leftover still lies beside the new file.
    EXPECT_EQ(message().rfind("To: orders@acme.example\r\n", 0), 0u);
}

TEST_F(Email, ABareAddressWithoutAUserAddress) {
    REPORTFILTER = "Email to orders@acme.example";
    SENDEMAILMESSAGE();
    std::string text = message();
    EXPECT_EQ(text.rfind("To: orders@acme.example\r\n", 0), 0u) << "no From without the user's address";
}

// The addressee is one mailbox: the name is quoted, so it cannot name a
// second recipient.
TEST_F(Email, ANameWithSignsStaysTheName) {
    REPORTFILTER = "Email to Acme, Inc: evil@x.example <orders@acme.example>";
    SENDEMAILMESSAGE();
    EXPECT_EQ(message().rfind("To: \"Acme, Inc: evil@x.example\" <orders@acme.example>\r\n", 0), 0u);
}

// An addressee that is not exactly one address (line breaks that would add
// headers included) leaves no message; the user is told why.
TEST_F(Email, AnAddresseeThatIsNotOneAddressIsRefused) {
    // Besides the line break, the cases cover a bracket closed too early, a second address after
    // the first, empty brackets, a bracket left open and a name with no address.
    for (const char* request : {"Email to x@acme.example\r\nBcc: spy@evil.example", "Email to a@b>, evil@x <x",
                                "Email to Ann <a@b>, evil@x", "Email to a@b, evil@x", "Email to Ann <a@b>, <evil@x>",
                                "Email to Ann <>", "Email to Ann <a@b", "Email to Ann"}) {
        SCOPED_TRACE(request);
        REPORTFILTER = request;
        // The answer has to be prepared before the call, because the message is shown while
        // SENDEMAILMESSAGE runs.
        user.answer(1, "is not one e-mail address");
        SENDEMAILMESSAGE();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(user.messages().back().title, "E-mail Not Sent");
        EXPECT_NE(suite::lastCall("SENDEMAILMESSAGE").input("refused").find("is not one e-mail address"),
                  std::string::npos);
        // An empty Outbox folder is accepted here; only a file in it counts as a message.
        EXPECT_FALSE(fs::exists(dir.path() / "Outbox") && !fs::is_empty(dir.path() / "Outbox"));
    }
}

TEST_F(Email, NoAddresseeNoMessage) {
    // The cases are an empty request, the prefix with nothing after it, and a different prefix in
    // front of a good address.
    for (const char* request : {"", "Email to ", "Send to x@acme.example"}) {
        REPORTFILTER = request;
        SENDEMAILMESSAGE();
        EXPECT_EQ(suite::lastCall("SENDEMAILMESSAGE").input("refused"), "no addressee") << request;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "Outbox"));
}

}  // namespace
