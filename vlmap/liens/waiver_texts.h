#pragma once
// The paragraphs of the eight lien-waiver forms: every text the forms splice
// their fields around, written once here.

#include <string>
#include <string_view>

namespace vlmap::waivertext {

// Conditional forms, first paragraph (427 characters): the release takes
// effect once the check is paid; it leads to the job printed below it.
extern const std::string_view kReleaseOnEndorsement;
// Conditional forms, second paragraph, before the company's name: progress
// (143 characters) and final (116).
extern const std::string_view kProgressExtent;
extern const std::string_view kFinalExtent;
// Conditional forms, third paragraph: progress is the retention sentence, two
// blanks and the final forms' verification sentence (227 characters); final
// is that sentence alone (117).
extern const std::string_view kRetentionLimit;
extern const std::string_view kVerifyPayment;

// The warranty of prompt payment: "progress payment" or "final payment"
// received, the project "above referenced" or "subject", up to the waiver's
// date or not. The conditional forms' fourth paragraph (331 and 328
// characters) and the unconditional B forms' third (322 and 289).
std::string Warranty(std::string_view payment, std::string_view project, bool upToWaiverDate);

// Unconditional progress A: the second paragraph before the cutoff date (261
// characters) and the civil-code note (386).
extern const std::string_view kProTantoRelease;
extern const std::string_view kCivilCodeNote;
// Unconditional final A: the bonding paragraph before the job's name (240).
extern const std::string_view kBondingRelease;

// Unconditional B: the release's opening, shared by both; progress goes on to
// its extent (350 characters in all), final to the disputed claims (329
// before the amount).
extern const std::string_view kStatutoryRelease;
extern const std::string_view kStatutoryReleaseExtent;
extern const std::string_view kDisputedClaimsExtent;
// Unconditional B, the fourth paragraph (265 characters).
extern const std::string_view kUnconditionalNotice;

}  // namespace vlmap::waivertext
