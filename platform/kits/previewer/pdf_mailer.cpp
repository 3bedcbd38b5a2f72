// Writing the e-mail of a PDF into the outbox.

#include "kits/previewer/pdf_mailer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "kits/previewer/mime.h"
#include "runtime/files.h"
#include "runtime/output_folder.h"
#include "runtime/window/user_port.h"

namespace kits::previewer {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("the PDF file " + path + " cannot be read");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("the PDF file " + path + " cannot be read");
    return bytes;
}

std::string randomHex() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::ostringstream out;
    out << std::hex << random() << random();
    return out.str();
}

// Line ends as CR LF, whatever the text used.
std::string crlf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

std::string headers(std::string_view toAddress, std::string_view toName, std::string_view subject) {
    std::string m;
    const std::string to = mime::mailbox(toName, toAddress);
    if (!to.empty()) m += "To: " + to + "\r\n";
    m += mime::header("Subject", subject);
    m += "Date: " + mime::dateHeader() + "\r\n";
    m += "Message-ID: <" + randomHex() + "@vlmap.invalid>\r\n";
    m += "MIME-Version: 1.0\r\n";
    return m;
}

// A message without an attachment: the body alone.
std::string plainMessage(std::string_view toAddress, std::string_view toName, std::string_view subject,
                         std::string_view body) {
    std::string m = headers(toAddress, toName, subject);
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "X-Unsent: 1\r\n\r\n";
    m += mime::base64(crlf(body));
    return m;
}

std::string message(const std::string& pdf, const std::string& fileName, std::string_view toAddress,
                     std::string_view toName, std::string_view subject, std::string_view body) {
    const std::string boundary = "=_vlmap_" + randomHex();
    std::string m = headers(toAddress, toName, subject);
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    m += "X-Unsent: 1\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += mime::base64(crlf(body));
    m += "--" + boundary + "\r\n";
    m += "Content-Type: application/pdf; " + mime::parameter("name", fileName) + "\r\n";
    m += "Content-Disposition: attachment; " + mime::parameter("filename", fileName) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += mime::base64(pdf);
    m += "--" + boundary + "--\r\n";
    return m;
}

}  // namespace

int ZERERUDEzirizo(int mode, std::string_view pdfFile, std::string_view toAddress, std::string_view toName,
                   std::string_view subject, std::string_view body, std::string_view outbox) {
    std::string written;
    try {
        if (mode != 2) throw std::runtime_error("mode " + std::to_string(mode) + " is not a way of sending");
        std::string text;
        if (pdfFile.empty()) {
            text = plainMessage(toAddress, toName, subject, body);
        } else {
            const std::string pdfPath = rt::mapPath(pdfFile);
            text = message(readFile(pdfPath), std::filesystem::path(pdfPath).filename().string(), toAddress, toName,
                           subject, body);
        }
        if (outbox.empty()) throw std::runtime_error("no outbox folder is set");
        rt::makeOutputFolder(outbox);
        written = rt::makeTempFile(outbox, pdfFile.empty() ? "Message " : "Report ", ".eml");
        rt::writeFile(written, text);
        return 0;
    } catch (const std::exception& error) {
        if (!written.empty()) {
            std::error_code ignored;
            std::filesystem::remove(written, ignored);
        }
        rt::MESSAGE(std::string("The e-mail could not be written.|") + error.what(), "E-mail Not Sent",
                    rt::Icon::Exclamation);
        return -1;
    }
}

}  // namespace kits::previewer
