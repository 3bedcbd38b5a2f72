#pragma once
// The demo's walk through the payables cycle: one table of named steps, run
// in order on the demo company. docs/demo.md describes each step under the
// same name, in the same order.

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct DemoStep {
    std::string_view name;
    // Answers 0 when the step ran to its scripts' end.
    int (*run)(const std::vector<std::string>& commandLine);
};

const std::vector<DemoStep>& demoSteps();

// Runs the steps in order, stopping at the first that does not answer 0;
// answers that step's code, or 0.
int runDemoSteps(const std::vector<std::string>& commandLine);

}  // namespace host
