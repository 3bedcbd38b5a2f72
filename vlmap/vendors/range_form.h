#pragma once
// The base of the report forms that choose vendors and jobs by range: the
// handlers of the range entries and their lookup buttons. A handler of an
// accepted entry checks what was typed unless the window accepts all its
// fields at once:
//   - a vendor number other than 0 must be on file, else the vendor lookup
//     opens; a job is a job id on file or the start of a job's name (the
//     picker offers the active, open jobs it fits), else the job lookup opens;
//   - a lookup cancelled, or a pick that comes back blank, puts the cursor
//     back into the entry (Notify);
//   - accepted by the user, a From fills its To (`to`), so a range the user
//     typed survives the pass over all fields on OK.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/text.h"
#include "runtime/window/decl.h"
#include "vlmap/frame/formats/format_form.h"

namespace vlmap {

// Pieces of a report form's window, all in the group "?Format": the group
// itself with the top line ("Report Title", "User", "Lock"); a radio of an
// option ("?APL:SelectedVendors:All"); a From and To pair going down, with
// prompts, entries alerting F2 and, with `lookup`, "..." buttons (":Lookup"),
// in the group or option `parent`.
std::vector<rt::ControlDecl> FormTopLine(int width, int height, const char* userPicture);
rt::ControlDecl FormRadio(const std::string& option, const char* text, int x, int y, const char* value);
std::vector<rt::ControlDecl> FormRange(const std::string& from, const std::string& to, int x, int y,
                                       const char* picture, bool lookup, const std::string& parent = "?Format");

class RangeForm : public FormatForm {
public:
    using FormatForm::FormatForm;

protected:
    // Binds the top line, updates APLIMITS, keeps the history of `history`
    // (Ctrl+'), names OK and Cancel and primes the record unless viewing.
    cl::Level SetUpReportForm(std::initializer_list<const char*> history);

    cl::Level AcceptVendor(std::uint32_t& vendor, std::uint32_t& to);
    cl::Level AcceptVendor(std::uint32_t& vendor);
    cl::Level AcceptJob(rt::Text<10>& job, rt::Text<10>* to = nullptr);
    // The lookup buttons: the lookup opens on the entry's value and puts the
    // choice into it.
    void LookUpVendor(std::uint32_t& vendor);
    void LookUpJob(rt::Text<10>& job);
};

}  // namespace vlmap
