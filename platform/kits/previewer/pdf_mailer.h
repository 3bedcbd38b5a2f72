#pragma once
// The previewer's e-mailer: a finished PDF sent as the attachment of an
// e-mail. There is no mail transport: the message is written as an .eml
// file (MIME, the body as text, the PDF in base64) into an outbox folder,
// marked unsent so that a mail program opens it ready to send.

#include <string_view>

namespace kits::previewer {

// Mode 2 mails `pdfFile` to `toAddress` (shown as `toName`) with `subject`
// and `body`, writing the message into `outbox` (created when missing); with
// no `pdfFile` the message has no attachment, for the user to write.
// Answers 0, or -1 after telling the user why no message was written (also
// for any other mode). A message that cannot be written whole is not left
// behind.
int ZERERUDEzirizo(int mode, std::string_view pdfFile, std::string_view toAddress, std::string_view toName,
                   std::string_view subject, std::string_view body, std::string_view outbox);

}  // namespace kits::previewer
