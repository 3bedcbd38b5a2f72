#pragma once
// The lien waivers in the demo, on the rows the check run and the instant
// check made: the printing window tags the most recent run and prints it on
// the conditional progress form, dated by each waiver's cutoff, through
// "Generate PDF File" to "Lien Release.pdf"; a waiver is made from an
// earlier payment and its amount changed in the list; the unconditional
// progress waivers print through a release layout shipped in the Forms
// folder; the previous runs' waivers of one vendor are deleted. Two jobs
// gain addresses the forms must cope with: one with only a second street
// line, one in a state outside the forms' table.

#include <string>
#include <vector>

namespace host {

// Answers 0 when every script ran to its end and each print was written.
int runLienDemo(const std::vector<std::string>& commandLine);

}  // namespace host
