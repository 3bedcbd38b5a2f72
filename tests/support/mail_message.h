#pragma once
// An .eml message as Python's e-mail parser reads it: the addressee, the
// subject, the plain body and the first attachment's name on one line
// (joined by " | "), the attachment itself written out to a file.

#include <string>

#include "support/tool_run.h"

namespace vlmtest {

inline std::string readMailMessage(const std::string& message, const std::string& attachment) {
    return runTool({"python3", "-c", R"(import email, email.policy, sys
with open(sys.argv[1], 'rb') as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)
att = next(msg.iter_attachments())
with open(sys.argv[2], 'wb') as f:
    f.write(att.get_payload(decode=True))
print(msg['To'], '|', msg['Subject'], '|', msg.get_body(('plain',)).get_content().strip(), '|', att.get_filename())
)",
                    message, attachment})
        .output;
}

}  // namespace vlmtest
