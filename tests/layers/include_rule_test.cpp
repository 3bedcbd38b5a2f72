// The layers include only downwards, and so do the module's subsystems:
// checked on small trees made for the purpose, then on the project's own
// sources.

#include "include_rule.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

using layerstest::includeRuleBreaches;
using Strings = std::vector<std::string>;

// A tree with one file per entry: path, then its text.
void writeTree(const std::filesystem::path& root, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, text] : files) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
}

TEST(IncludeRule, AnUpwardIncludeIsABreachWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        Strings breaches;
    };
    const Case cases[] = {
        {"platform/runtime/window/window.h", "#pragma once\n#include <string>\n#include \"suite/data/globals.h\"\n",
         {"platform/runtime/window/window.h:3 includes suite/data/globals.h"}},
        {"platform/runtime/text.cpp", "#  include <classlib/level.h>\n", {"platform/runtime/text.cpp:1 includes classlib/level.h"}},
        {"platform/classlib/browse.cpp", "#include \"kits/html_help.h\"\n", {"platform/classlib/browse.cpp:1 includes kits/html_help.h"}},
        {"platform/kits/help.cpp", "#include \"classlib/level.h\"\n", {"platform/kits/help.cpp:1 includes classlib/level.h"}},
        {"platform/suite/data/x.h", "#include \"vlmap/frame/lifecycle.h\"\n", {"platform/suite/data/x.h:1 includes vlmap/frame/lifecycle.h"}},
        {"vlmap/vendors/x.cpp", "#include \"host/script.h\"\n", {"vlmap/vendors/x.cpp:1 includes host/script.h"}},
        {"vlmap/frame/d.cpp", "#include \"desktop/desktop.h\"\n", {"vlmap/frame/d.cpp:1 includes desktop/desktop.h"}},
        {"platform/desktop/v.cpp", "#include \"suite/data/globals.h\"\n", {"platform/desktop/v.cpp:1 includes suite/data/globals.h"}},
        {"platform/desktop/p.cpp", "#include \"desktop/desktop.h\"\n#include \"runtime/window/window.h\"\n", {}},
        {"platform/runtime/y.cpp", "#include \"runtime/text.h\"\n#include \"y.h\"\n#include <vector>\n", {}},
        {"platform/suite/z.cpp", "#include \"classlib/level.h\"\n#include \"kits/html_help.h\"\n#include \"runtime/text.h\"\n", {}},
        {"vlmap/frame/w.cpp", "#include \"suite/data/globals.h\"\n#include \"vlmap/frame/w.h\"\n", {}},
        {"host/main.cpp", "#include \"vlmap/frame/lifecycle.h\"\n#include \"host/script.h\"\n", {}},
        {"tests/runtime/t.cpp", "#include \"suite/data/globals.h\"\n", {}},
        {"platform/runtime/notes.md", "#include \"suite/data/globals.h\"\n", {}},
    };
    for (const Case& c : cases) {
        vlmtest::TempDir dir;
        writeTree(dir.path(), {{c.file, c.text}});
        EXPECT_EQ(includeRuleBreaches(dir.path()), c.breaches) << c.file;
    }
}

TEST(IncludeRule, EveryBreachOfATreeIsListed) {
    vlmtest::TempDir dir;
    writeTree(dir.path(), {{"platform/runtime/a.h", "#include \"suite/b.h\"\n"},
                           {"platform/classlib/c.h", "#include \"runtime/a.h\"\n#include \"vlmap/d.h\"\n"},
                           {"vlmap/d.h", "#include \"platform/e.h\"\n"}});
    EXPECT_EQ(includeRuleBreaches(dir.path()),
              (Strings{"platform/runtime/a.h:1 includes suite/b.h", "platform/classlib/c.h:2 includes vlmap/d.h"}));
}

// vlmap's folders include downwards only, and of a lower folder only what its
// services.h names.
TEST(IncludeRule, AModuleFolderIncludesOnlyWhatAFolderBelowItExports) {
    struct Case {
        const char* file;
        const char* text;
        Strings breaches;
    };
    const Case cases[] = {
        {"vlmap/frame/lifecycle.cpp", "#include \"vlmap/vendors/vendor_name_list.h\"\n",
         {"vlmap/frame/lifecycle.cpp:1 includes vlmap/vendors/vendor_name_list.h: a subsystem above it"}},
        {"vlmap/formmaker/f.cpp", "#include \"vlmap/checkrun/services.h\"\n",
         {"vlmap/formmaker/f.cpp:1 includes vlmap/checkrun/services.h: a subsystem above it"}},
        {"vlmap/invoices/x.cpp", "#include \"vlmap/vendors/vendor_rows.h\"\n",
         {"vlmap/invoices/x.cpp:1 includes vlmap/vendors/vendor_rows.h: a header vlmap/vendors/services.h does not "
          "export"}},
        {"vlmap/invoices/y.cpp",
         "#include \"vlmap/invoices/y.h\"\n#include \"vlmap/procedures.h\"\n#include \"vlmap/vendors/services.h\"\n"
         "#include \"vlmap/vendors/hold_payment.h\"\n",
         {}},
        {"vlmap/newfolder/z.cpp", "#include \"vlmap/vendors/services.h\"\n",
         {"vlmap/newfolder/z.cpp:1 includes vlmap/vendors/services.h: vlmap/newfolder is in no place of the "
          "subsystem order"}},
        {"vlmap/procedures.cpp", "#include \"vlmap/invoices/services.h\"\n", {}},
    };
    for (const Case& c : cases) {
        vlmtest::TempDir dir;
        writeTree(dir.path(), {{"vlmap/vendors/services.h", "#pragma once\n#include \"vlmap/vendors/hold_payment.h\"\n"},
                               {c.file, c.text}});
        EXPECT_EQ(includeRuleBreaches(dir.path()), c.breaches) << c.file;
    }
}

TEST(IncludeRule, TheProjectsSourcesKeepIt) {
    const std::filesystem::path root = VLM_SOURCE_DIR;
    ASSERT_TRUE(std::filesystem::exists(root / "platform/runtime")) << root;
    EXPECT_EQ(includeRuleBreaches(root), Strings{});
}

}  // namespace
