/*
 * Holds the fixed wording of the waiver forms and builds the one paragraph that varies, the
 * warranty. The constants are views of string literals, so they stay valid for the whole run and
 * own no memory. Blanks at the ends of the pieces are part of the wording: several pieces end with
 * one so that a field can follow directly, and some continuations start with one.
 */
#include "vlmap/liens/waiver_texts.h"

namespace vlmap::waivertext {

const std::string_view kReleaseOnEndorsement =
    "And when the check has been properly endorsed and has been paid by the bank on which it is drawn, this "
    "document becomes effective to release any mechanic's lien, any state or federal statutory bond right, any "
    "private bond right, any claim for payment and any rights under any similar ordinance, rule or statute related "
    "to claim or payment rights for persons in the undersigned's position that the undersigned has on the job of:";

const std::string_view kProgressExtent =
    "To the following extent:  This release covers a progress payment for all labor, services, equipment or "
    "material furnished to the jobsite or to ";
const std::string_view kFinalExtent =
    "This release covers the final payment for all labor, services, equipment or material furnished to the jobsite "
    "or to ";

// Starts mid-sentence, so it has to follow other text. Joined by two blanks to the verification
// sentence it gives 108 + 2 + 117 = 227 characters.
const std::string_view kRetentionLimit =
    "Only and does not cover any retention pending, modifications and changes or items furnished after that date.";
const std::string_view kVerifyPayment =
    "Before any recipient of this document relies on it, that person should verify evidence of payment to the "
    "undersigned.";

// Joins three fixed stretches around the two names given. For "final payment", "subject" and false
// the lengths are 102 + 13 + 158 + 7 + 9 = 289 characters; true lengthens the ending by 30. The
// arguments go in as they are, so they should carry no blanks at their ends.
std::string Warranty(std::string_view payment, std::string_view project, bool upToWaiverDate) {
    std::string text = "The undersigned warrants that he either has already paid or will use the monies he receives "
                       "from this ";
    text += payment;
    text += " to promptly pay in full all of his laborers, subcontractors, materialmen and suppliers for all work, "
            "materials, equipment or services provided for or to the ";
    text += project;
    text += upToWaiverDate ? " project up to the date of this waiver." : " project.";
    return text;
}

const std::string_view kProTantoRelease =
    "and does hereby release pro tanto any mechanic's lien, stop notice or bond right that the undersigned has on "
    "the above referenced job to the following extent.  This release covers a progress payment for labor, "
    "services, equipment or materials furnished through ";
const std::string_view kCivilCodeNote =
    "NOTE:  This form of release complies with the requirements of Civil Code Section 3262(d)(2). Where the "
    "claimant is required to execute a waiver and release in exchange for, or in order to induce payment of, a "
    "progress payment and the claimant is not, in fact, paid in exchange for the waiver and release, the waiver "
    "and release shall follow substantially the form set out above in full.";

const std::string_view kBondingRelease =
    "The undersigned also releases and waives all right of action against the Bonding Company or Bonding Companies "
    "on bonds furnished to the Owner, for all such services, labor, materials and equipment furnished by the "
    "undersigned to or for the ";

// Ends without a blank or a full stop because both continuations below begin with a blank; one
// added here would print twice.
const std::string_view kStatutoryRelease =
    "and does hereby release any Mechanic's Lien, any state or federal statutory bond right, any private bond "
    "right, any claim for payment";
const std::string_view kStatutoryReleaseExtent =
    " and any rights under a similar ordinance, rule or statute related to claim or payment rights for persons in "
    "the undersigned's position that the undersigned has on the above referenced project to the following extent:";
// Ends with a blank so that the amount can follow directly.
const std::string_view kDisputedClaimsExtent =
    " and any rights under similar ordinances, rules or statutes related to payment that the undersigned has on the "
    "above referenced project, except for disputed claims for extra work in the amount of ";

const std::string_view kUnconditionalNotice =
    "NOTICE:  THIS DOCUMENT WAIVES RIGHTS UNCONDITIONALLY AND STATES THAT YOU HAVE BEEN PAID FOR GIVING UP THOSE "
    "RIGHTS. THIS DOCUMENT IS ENFORCEABLE AGAINST YOU ONCE YOU SIGN IT, EVEN IF YOU HAVE NOT BEEN PAID. IF YOU "
    "HAVE NOT BEEN PAID, USE A CONDITIONAL RELEASE FORM.";

}  // namespace vlmap::waivertext
