#pragma once
// A company for the form-maker check: the check forms' company and
// check-print rows, a job, a cost record and the payee vendor on file, the
// company block set, and layouts written into the company's Forms folder.

#include <string>

#include "../checkforms/check_forms_fixture.h"

namespace formmakertest {

class FormMakerCheckTest : public checkformtest::CheckFormsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` as Forms/`name`; its full name.
    std::string layout(const std::string& name, const std::string& text);
    // Runs PrintAPCheckFM on Forms/`name` the way the check print driver does.
    void runCheck(const std::string& name);
    // Runs PrintAPCheckFM previewing, the scripted user closing the previewer
    // after `pages` pages: the dump of each.
    std::vector<std::string> previewCheck(const std::string& name, int pages);

    std::string forms;
};

// A layout of the check, with the given bands after the header.
std::string checkLayout(const std::string& bands, const std::string& header = "");

}  // namespace formmakertest
