#include "suite/misc/field_editors.h"

#include <cctype>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/standin/buffer.h"

namespace {

// The editor's own buffer over the chart of accounts; the caller's GLMASTER
// buffer stays as it is.
thread_local rt::File<GLMASTERRecord> Accounts(GLMASTERDeclaration(), "EDITACCOUNTGL", "EAGL");

std::string trimmed(std::string_view text) { return rt::CLIP(rt::LEFT(text, text.size())); }

std::string onlyDigits(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

// Letters and digits only, in capitals.
std::string alphanumerics(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) kept += char(std::toupper(static_cast<unsigned char>(c)));
    return kept;
}

// Just after the "n" that starts a number picture, outside ~literals~.
std::size_t afterNumberLetter(std::string_view picture) {
    bool literal = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == '~')
            literal = !literal;
        else if (!literal && (picture[i] == 'n' || picture[i] == 'N'))
            return i + 1;
    }
    return std::string_view::npos;
}

bool isCanadianPostalCode(const std::string& code) {
    if (code.size() != 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        unsigned char c = static_cast<unsigned char>(code[i]);
        if (i % 2 == 0 ? !std::isalpha(c) : !std::isdigit(c)) return false;
    }
    return true;
}

}  // namespace

std::string EDITPHONENUM(std::string_view typed) {
    suite::logCall("EDITPHONENUM", {{"text", std::string(typed)}});
    std::string digits = onlyDigits(typed);
    if (digits.size() == 11 && digits[0] == '1') digits.erase(0, 1);
    std::string result;
    if (digits.size() == 10)
        result = "(" + digits.substr(0, 3) + ") " + digits.substr(3, 3) + "-" + digits.substr(6);
    else if (digits.size() == 7)
        result = digits.substr(0, 3) + "-" + digits.substr(3);
    else
        result = trimmed(typed);
    return std::string(rt::cutChars(result, 20));
}

std::string EDITZIPCODE(std::string_view typed) {
    suite::logCall("EDITZIPCODE", {{"text", std::string(typed)}});
    std::string text = trimmed(typed);
    std::string digits = onlyDigits(text);
    std::string letters = alphanumerics(text);
    std::string result = text;
    if (digits.size() == letters.size() && digits.size() == 5)
        result = digits;
    else if (digits.size() == letters.size() && digits.size() == 9)
        result = digits.substr(0, 5) + "-" + digits.substr(5);
    else if (isCanadianPostalCode(letters))
        result = letters.substr(0, 3) + " " + letters.substr(3);  // ASCII: a postal code
    return std::string(rt::cutChars(result, 10));
}

std::string EDITCURRENCY(const rt::Decimal& value, std::string_view mode, std::string_view picture) {
    suite::logCall("EDITCURRENCY",
                   {{"value", value.toText()}, {"mode", std::string(mode)}, {"picture", std::string(picture)}});
    if (mode == "Token") {
        try {
            rt::Picture parsed = rt::Picture::parse(picture);
            if (parsed.kind() != rt::Picture::Kind::Number || parsed.currency()) return std::string(picture);
            std::string token(picture);
            return token.insert(afterNumberLetter(token), "$");
        } catch (const rt::PictureError&) {
            return std::string(picture);
        }
    }
    return trimmed(rt::FORMAT(value, "@n$-31.2"));
}

std::string EDITACCOUNTNUM(std::string_view typed) {
    suite::logCall("EDITACCOUNTNUM", {{"account", std::string(typed)}});
    std::string account = rt::UPPER(trimmed(typed));
    std::string wanted = alphanumerics(account);
    suite::UseFile use(Accounts);
    if (wanted.empty() || !use.ok()) return account;
    Accounts.Account = account;
    if (Accounts.GET(Accounts.key("KEYACCOUNT")) == 0) return Accounts.Account.str();
    Accounts.SET(Accounts.key("KEYACCOUNT"));
    while (Accounts.NEXT() == 0)
        if (alphanumerics(Accounts.Account.str()) == wanted) return Accounts.Account.str();
    return account;
}
