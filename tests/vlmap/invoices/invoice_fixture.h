#pragma once
// A fresh company for the invoice-entry tests: the module loaded, the files
// invoice entry reads and writes created, a signed-on user "TST", a scripted
// user and a halt turned into an exception. Every file manager is left
// closed when the test ends.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "support/module_company.h"

struct APVENDORRecord;
struct APDETBRecord;
namespace rt {
class FileBase;
class Window;
}

namespace invoicetest {

using vlmtest::Halted;

class InvoiceTest : public vlmtest::ModuleCompany {
protected:
    InvoiceTest();
    void SetUp() override;
    void TearDown() override;

    // Adds a row to `file` as `fill` sets it (the file opened for the add
    // and closed again).
    static void add(rt::FileBase& file, const std::function<void()>& fill);
    // The company record as `fill` sets it.
    static void setCompany(const std::function<void()>& fill);
    // The lines of the batch file, in the order added.
    static std::vector<APDETBRecord> lines();
    // A control's text without the blanks its picture pads it with.
    static std::string text(rt::Window& w, const char* use);
    // The lines of a text file written by the form, read back without their
    // line ends (CR LF or LF).
    static std::vector<std::string> fileLines(const std::string& path);
    // The texts of the posting log's rows, in the order written.
    static std::vector<std::string> postLogTexts();

    // The company made ready to post: its settings name every account, each
    // in the chart (the missing-accounts account "9999"), journal 10, March
    // 2026 open and current.
    static void readyToPost();
    // Posts batch 1 as the batch browse does; answers POSTTYPE.
    static int postBatch1();
    // What the books audit finds wrong with the company's database.
    std::string audit() const;

    // The script checks, where it comes to it, the last message shown.
    void lastMessageSays(const std::string& title, const std::string& text);
    // A posted invoice "DUP" of `vendor` dated 1/5/26, and a posted check 901
    // of account 1000; the company warns of duplicate invoice numbers.
    static void addPostedDuplicates(uint32_t vendor);
    // "DUP" typed three times on a form whose duplicate question changes
    // the number, with another unposted invoice "DUP" of `vendor`: Yes to
    // the posted duplicate clears it; No to both keeps it (`afterKept`
    // checks where the focus went); View, then Yes to the unposted one,
    // clears it.
    void changeDuplicateNumber(uint32_t vendor, const std::function<void(rt::Window&)>& afterKept);
};

}  // namespace invoicetest
