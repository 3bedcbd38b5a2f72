#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host/demo_steps.h"

namespace {

// docs/demo.md describes the demo step by step; its headings are the table's
// names, numbered in the order the demo runs them.
TEST(DemoSteps, TheDocListsEveryStepInTheOrderTheDemoRunsThem) {
    std::ifstream doc(VLM_SOURCE_DIR "/docs/demo.md");
    ASSERT_TRUE(doc) << "cannot read docs/demo.md";
    std::vector<std::string> headings;
    const std::regex heading(R"(^## (\d+)\. (.+)$)");
    std::smatch m;
    for (std::string line; std::getline(doc, line);)
        if (std::regex_match(line, m, heading)) {
            EXPECT_EQ(std::stoul(m[1]), headings.size() + 1) << line;
            headings.push_back(m[2]);
        }
    std::vector<std::string> names;
    for (const host::DemoStep& step : host::demoSteps()) names.emplace_back(step.name);
    EXPECT_EQ(headings, names);
}

}  // namespace
