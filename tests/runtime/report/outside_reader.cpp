// Running wmf2svg and picking the text out of its SVG.

#include "runtime/report/outside_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>

#include "runtime/windows1252.h"

extern char** environ;

namespace vlmtest {

namespace {

bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string unescaped(std::string s) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, ch] : kEntities)
        for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, std::strlen(entity), ch);
    return s;
}

}  // namespace

std::vector<SvgChar> charsDrawnByWmf2svg(const std::string& wmfPath, const std::string& svgPath) {
    if (!run({"wmf2svg", "-o", svgPath, wmfPath})) {
        ADD_FAILURE() << "wmf2svg (libwmf-bin) could not convert " << wmfPath;
        return {};
    }
    std::ifstream in(svgPath, std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // <text ... transform="matrix(a b c d x y)"\n\t>C</text>; the character
    // is written in the page file's code page.
    static const std::regex kText(
        R"re(<text[^>]*transform="matrix\(\S+ \S+ \S+ \S+ (\S+) (\S+)\)"\s*>([^<]*)</text>)re");
    std::vector<SvgChar> out;
    for (std::sregex_iterator it(svg.begin(), svg.end(), kText), end; it != end; ++it)
        out.push_back(
            {rt::fromWindows1252(unescaped((*it)[3].str())), std::stod((*it)[1].str()), std::stod((*it)[2].str())});
    return out;
}

}  // namespace vlmtest
