#include "previewer_support.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "support/stand_in_program.h"

namespace previewertest {

std::unique_ptr<PagedReport> pagedReport(const std::vector<std::string>& pageTexts, std::string title) {
    auto paged = std::make_unique<PagedReport>();
    rt::ReportLayout layout;
    layout.area = {500, 500, 7500, 10000};
    layout.title = std::move(title);
    layout.bands.push_back(rt::ReportBand{
        .name = "PAGE", .height = 400, .pageBreakAfter = true, .controls = {rt::field(paged->text).at(0, 0, 6000)}});
    paged->report = std::make_unique<rt::Report>(std::move(layout));
    for (const std::string& text : pageTexts) {
        paged->text = text;
        paged->report->print("PAGE");
    }
    paged->report->endPage();
    return paged;
}

std::string runPython(const std::string& script, const std::vector<std::string>& args, const std::string& folder) {
    static const char* const kWrapper = R"(import contextlib, io, os, sys
out, code = sys.argv[1], sys.argv[2]
sys.argv = [sys.argv[0]] + sys.argv[3:]
buf = io.StringIO()
try:
    with contextlib.redirect_stdout(buf):
        exec(compile(code, 'test', 'exec'), {'__name__': '__main__'})
except BaseException as e:
    buf.write('EXCEPTION %r' % (e,))
with open(out + '.part', 'w', encoding='utf-8') as f:
    f.write(buf.getvalue())
os.replace(out + '.part', out)
)";
    const std::string out = rt::makeTempFile(folder, "python-", ".out");
    std::filesystem::remove(out);
    std::vector<std::string> command{"python3", "-c", kWrapper, out, script};
    command.insert(command.end(), args.begin(), args.end());
    rt::runProgram(command);
    return vlmtest::waitForFile(out);
}

}  // namespace previewertest
