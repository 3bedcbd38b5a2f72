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

#include "runtime/text.h"
#include "vlmap/frame/formats/format_form.h"

namespace vlmap::reports {

class RangeForm : public FormatForm {
public:
    using FormatForm::FormatForm;

protected:
    cl::Level AcceptVendor(std::uint32_t& vendor, std::uint32_t& to);
    cl::Level AcceptVendor(std::uint32_t& vendor);
    cl::Level AcceptJob(rt::Text<10>& job, rt::Text<10>* to = nullptr);
    // The lookup buttons: the lookup opens on the entry's value and puts the
    // choice into it.
    void LookUpVendor(std::uint32_t& vendor);
    void LookUpJob(rt::Text<10>& job);
};

}  // namespace vlmap::reports
