#pragma once
// Printing the tagged waivers: for each chosen type the form the saved format
// "Lien Waivers" names for it (fixed form A or B, or the designed release in
// the type's path), in the order Conditional Final, Conditional Progress,
// Unconditional Final, Unconditional Progress.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vlmap/frame/formats/family_fields.h"

namespace vlmap {

// The printing window's choice to print each waiver's cutoff date in place of
// today's date: one flag for the whole library, the user's last choice.
extern uint8_t REPLACEAPLIENDATE;

// Reads "Lien Waivers" into the APLIMITS buffer; a missing format is made
// with every type on form A. Gives the message of a failure, the format then
// left blank.
std::optional<std::string> ReadLienWaiverFormat();
// The same, a failure told to the user.
void EnsureLienWaiverFormat();

// Prints the tagged rows as each of `types`; the fixed forms print the tags
// of run `shownRun` (1 the most recent, 0 the previous runs), a release
// every tagged row. With no type: "Please select which Lien Waiver type(s)
// to print." and nothing else. A print without preview is one print only.
void PrintLienWaiverTypes(const std::vector<WaiverType>& types, uint8_t shownRun);

}  // namespace vlmap
