#include "suite/misc/email.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "kits/previewer/mime.h"
#include "runtime/files.h"
#include "runtime/output_folder.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/standin/buffer.h"

namespace {

constexpr std::string_view kPrefix = "Email to ";

// The users file through a buffer of its own; the caller's stays as it is.
thread_local rt::File<USERFILERecord> Users(USERFILEDeclaration(), "EMAILUSERS", "EMUS");

// A header value on one line: control characters (line breaks above all,
// which would start headers of their own) become blanks.
std::string headerValue(std::string_view text) {
    std::string value(text);
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return rt::CLIP(rt::LEFT(value, value.size()));
}

// The signed-on user's name and address, from USERFILE.
std::string sender() {
    suite::UseFile use(Users);
    Users.USERID = USERID();
    if (!use.ok() || Users.GET(Users.key("KEYUSERID")) != 0 || Users.Email.empty()) return {};
    std::string name = rt::CLIP(Users.FirstName.str() + " " + Users.LastName.str());
    return name.empty() ? Users.Email.str() : name + " <" + Users.Email.str() + ">";
}

// The To line's mailbox from "Name <address>" or the bare address. The name
// ends at the first "<", so a "<" or ">" anywhere else is left in the address
// and refused with it. Throws std::invalid_argument unless the address is
// exactly one address.
std::string mailboxOf(const std::string& addressee) {
    namespace mime = kits::previewer::mime;
    const std::size_t open = addressee.find('<');
    const std::string to =
        open == std::string::npos || !addressee.ends_with('>')
            ? mime::mailbox("", addressee)
            : mime::mailbox(rt::CLIP(addressee.substr(0, open)), addressee.substr(open + 1, addressee.size() - open - 2));
    if (to.empty()) throw std::invalid_argument("\"" + addressee + "\" is not one e-mail address");
    return to;
}

}  // namespace

void SENDEMAILMESSAGE() {
    std::string request = REPORTFILTER.str();
    suite::Call& call = suite::logCall("SENDEMAILMESSAGE", {{"REPORTFILTER", request}});
    const std::string addressee =
        request.starts_with(kPrefix) ? headerValue(request.substr(kPrefix.size())) : std::string();
    if (addressee.empty()) {
        call.note("refused", "no addressee");
        return;
    }
    try {
        const std::string to = mailboxOf(addressee);
        std::string data = rt::CLIP(DATAPATH().str());
        if (data.empty()) throw std::runtime_error("no company data folder is set");
        std::string outbox = rt::safeJoin(data, "Outbox");
        rt::makeOutputFolder(outbox);
        std::string path = rt::makeTempFile(outbox, "Message ", ".eml");
        std::ostringstream out;
        std::string from = headerValue(sender());
        if (!from.empty()) out << "From: " << from << "\r\n";
        out << "To: " << to << "\r\n"
            << "Subject: \r\n"
            << "Date: " << kits::previewer::mime::dateHeader() << "\r\n"
            << "MIME-Version: 1.0\r\n"
            << "Content-Type: text/plain; charset=UTF-8\r\n"
            << "X-Unsent: 1\r\n"
            << "\r\n";
        try {
            rt::writeFile(path, out.str());
        } catch (const rt::FileError&) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            throw;
        }
        call.note("file", path);
    } catch (const std::exception& error) {
        if (dynamic_cast<const std::invalid_argument*>(&error)) call.note("refused", error.what());
        rt::MESSAGE(std::string("The e-mail could not be prepared.|") + error.what(), "E-mail Not Sent",
                    rt::Icon::Exclamation);
    }
}
