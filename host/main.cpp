// vlmhost: the program a user starts. It signs on to a company and runs the
// module's procedures; for now it reports what the runtime underneath can do.
#include <cstdio>
#include <string>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace {

int usage() {
    std::fputs("usage: vlmhost demo <company-folder>\n", stderr);
    return 2;
}

int demo(const std::string& folder) {
    std::printf("VLMAP host\ncompany folder: %s\n", folder.c_str());
    rt::Decimal total = rt::Decimal::fromText("0");
    for (int i = 0; i < 10; ++i) total += rt::Decimal::fromText("0.10");
    std::printf("runtime: ten dimes make %s\n", total.toText().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string verb = argv[1];
    if (verb == "demo" && argc == 3) return demo(argv[2]);
    return usage();
}
