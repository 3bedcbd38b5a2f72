// User-designed layouts compiled and printed, not only read: any text is
// refused with a LayoutError (or a ReportError for a layout the report
// cannot take) or prints three rows into pages, and the run stays within its
// image and memory budgets. The form folder holds a small picture, one whose
// header claims 40000 x 40000 pixels and a FIFO, so layouts may place each
// as often as they like: a FIFO never holds the run, the large picture is
// refused unread, and placements past the layout's budget are refused.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "kits/formmaker/form_layout.h"
#include "kits/formmaker/form_print.h"
#include "kits/formmaker/runtime_report.h"
#include "runtime/decimal.h"
#include "runtime/store/bind.h"
#include "runtime/text.h"

namespace {

constexpr long kMemoryBudgetKb = 2L * 1024 * 1024;  // peak memory of the whole run

const char kSmallPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x02\x00"
    "\x00\x00\xf0\xca\xea\x34\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\x68\x70\x50\x80\x23\x06\x64\x0e\x00\x5e"
    "\x1a\x07\x01\xcd\x2c\x70\x35\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
// A PNG header claiming 40000 x 40000 pixels, and nothing after it.
const char kHugePng[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x9c\x40\x00\x00"
                        "\x9c\x40\x08\x02\x00\x00\x00\x00\x00\x00\x00";

// The form folder, made once per process and removed at its end.
struct FormFolder {
    std::string path = std::filesystem::temp_directory_path() / "vlm-layout-fuzz-XXXXXX";
    FormFolder() {
        fuzz::require(::mkdtemp(path.data()) != nullptr, "a form folder can be made");
        std::ofstream(path + "/logo.png", std::ios::binary).write(kSmallPng, sizeof kSmallPng - 1);
        std::ofstream(path + "/huge.png", std::ios::binary).write(kHugePng, sizeof kHugePng - 1);
        ::mkfifo((path + "/pipe.png").c_str(), 0600);
    }
    ~FormFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& formFolder() {
    static const FormFolder folder;
    return folder.path;
}

struct Row {
    std::string vendor;
    rt::Decimal amount;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kits::formmaker::FormLayout layout;
    try {
        layout = kits::formmaker::parseLayout(text, "fuzz.vlmform");
    } catch (const kits::formmaker::LayoutError&) {
        return 0;
    }
    const std::string& folder = formFolder();
    rt::BindScope scope;
    Row live;
    rt::BIND("ROW:Vendor", live.vendor);
    rt::BIND("ROW:Amount", live.amount);
    const Row rows[] = {{"Acme", rt::Decimal::fromText("10.00")},
                        {"Acme", rt::Decimal::fromText("5.50")},
                        {"Birch", rt::Decimal::fromText("2.25")}};
    kits::formmaker::CRuntimeReport hooks;
    try {
        kits::formmaker::FormPrint print(layout, "fuzz.vlmform", folder, {folder}, hooks);
        rt::Report report(print.reportLayout());
        Row previous, current;
        for (const Row& row : rows) {
            previous = current;
            current = live = row;
            print.row(report, [&] { live = previous; }, [&] { live = current; });
        }
        print.finish(report);
        report.endPage();
        report.deletePageFiles();
    } catch (const kits::formmaker::LayoutError&) {
    } catch (const rt::ReportError&) {
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    fuzz::require(usage.ru_maxrss < kMemoryBudgetKb, "a layout prints within the memory budget",
                  std::to_string(usage.ru_maxrss) + " KB");
    return 0;
}
