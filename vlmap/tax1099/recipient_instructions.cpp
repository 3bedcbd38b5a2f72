// The recipient instructions, as data only.

#include "vlmap/tax1099/recipient_instructions.h"

namespace vlmap::tax1099 {

namespace {

// Left column of the 1099-MISC text: two general paragraphs, then boxes 1 to 6; box 7 opens the
// right column. The array order is the reading order, so a new paragraph goes at its box's place.
// Adjacent literals are joined by the compiler with nothing between them, so the blank before a
// closing quote inside a paragraph separates two words; drop it and they run together. The comma
// after each head matters as well: without it head and text fuse into one head, the text is left
// empty, and the code still compiles.
constexpr InstructionParagraph kMiscLeft[] = {
    {"Account number.", "May show an account or other unique number the payer assigned to distinguish your account."},
    {"Amounts shown may be subject to self-employment (SE) tax.",
     "If your net income from self-employment is $400 or more, you must file a return and compute your SE tax on "
     "Schedule SE (Form 1040). See Pub. 334 for more information. If no income or social security and Medicare taxes "
     "were withheld and you are still receiving these payments, see Form 1040-ES. Individuals must report these "
     "amounts as explained in the box 7 instructions. Corporations, fiduciaries, or partnerships must report the "
     "amounts on the proper line of their tax returns."},
    {"Boxes 1 and 2.",
     "Report rents from real estate on Schedule E (Form 1040). However, report rents on Schedule C (Form 1040) if "
     "you provided significant services to the tenant, sold real estate as a business, or rented personal property "
     "as a business. Report royalties from oil, gas, or mineral properties, copyrights, and patents on Schedule E "
     "(Form 1040). However, report payments for a working interest as explained in the box 7 instructions. For "
     "royalties on timber, coal, and iron ore, see Pub. 544."},
    {"Box 3.",
     "Generally, report this amount on the \"Other income\" line of Form 1040 and identify the payment. The amount "
     "shown may be payments received as the beneficiary of a deceased employee, prizes, awards, taxable damages, "
     "Indian gaming profits, or other taxable income. See Pub. 525. If it is trade or business income, report this "
     "amount on Schedule C or F (Form 1040)."},
    {"Box 4.",
     "Shows backup withholding or withholding on Indian gaming profits. Generally, a payer must backup withhold if "
     "you did not furnish your taxpayer identification number. See Form W-9 and Pub. 505. Report this amount on "
     "your income tax return as tax withheld."},
    {"Box 5.",
     "An amount in this box means the fishing boat operator considers you self-employed. Report this amount on "
     "Schedule C (Form 1040). See Pub. 334."},
    {"Box 6.", "For individuals, report on Schedule C (Form 1040)."},
};

// Right column of the 1099-MISC text, carrying on from box 6. The heads go from box 10 straight to
// box 13 because 11 and 12 are reserved on this form, so the gap is not a lost paragraph. Boxes 16
// to 18 share one paragraph, with the range in its head. Paragraphs lean on each other by number:
// the left column sends the reader to box 7 for self-employment and working interests, and 15b
// refers to both 15a and box 7. Renumbering a box therefore means searching the texts of both
// columns, not just changing a head. Quotation marks within a text need their backslash.
constexpr InstructionParagraph kMiscRight[] = {
    {"Box 7.",
     "Shows nonemployee compensation. If you are in the trade or business of catching fish, box 7 may show cash you "
     "received for the sale of fish. If the amount in this box is SE income, report it on Schedule C or F (Form "
     "1040), and complete Schedule SE (Form 1040). You received this form instead of Form W-2 because the payer did "
     "not consider you an employee and did not withhold income tax or social security and Medicare tax. If you "
     "believe you are an employee and cannot get the payer to correct this form, report the amount on the line for "
     "\"Wages, salaries, tips, etc.\" of Form 1040 and complete Form 8919. If you are not an employee but the amount "
     "is not SE income (for example, income from a sporadic activity or a hobby), report it on the \"Other income\" "
     "line of Form 1040."},
    {"Box 8.",
     "Shows substitute payments in lieu of dividends or tax-exempt interest received by your broker on your behalf "
     "as a result of a loan of your securities. Report on the \"Other income\" line of Form 1040."},
    {"Box 9.",
     "If checked, $5,000 or more of sales of consumer products was paid to you on a buy-sell, deposit-commission, "
     "or other basis. A dollar amount does not have to be shown. Generally, report any income from your sale of "
     "these products on Schedule C (Form 1040)."},
    {"Box 10.", "Report this amount on Schedule F (Form 1040)."},
    {"Box 13.",
     "Shows your total compensation of excess golden parachute payments subject to a 20% excise tax. See the Form "
     "1040 instructions for where to report."},
    {"Box 14.",
     "Shows gross proceeds paid to an attorney in connection with legal services. Report only the taxable part as "
     "income on your return."},
    {"Box 15a.",
     "May show current year deferrals as a nonemployee under a nonqualified deferred compensation (NQDC) plan that "
     "is subject to the requirements of section 409A, plus any earnings on current and prior year deferrals."},
    {"Box 15b.",
     "Shows income as a nonemployee under an NQDC plan that does not meet the requirements of section 409A. This "
     "amount is also included in box 7 as nonemployee compensation. Any amount included in box 15a that is "
     "currently taxable is also included in this box. This income is also subject to a substantial additional tax "
     "to be reported on Form 1040. See \"Total Tax\" in the Form 1040 instructions."},
    {"Boxes 16-18.", "Shows state or local income tax withheld from the payments."},
};

// Left column of the 1099-INT text. The first paragraph has an empty head on purpose: it belongs
// to no box and is set without a bold opening. It must also stay first, because boxes 1 and 3
// here, and boxes 8 and 9 in the right column, refer to "the instructions above" for a covered
// security acquired at a premium, and this is the paragraph they mean. Keep the empty string when
// editing; if it were removed, the long text would become the head. The paragraph on the
// identification number is general too, and boxes 1 to 4 follow in order.
constexpr InstructionParagraph kIntLeft[] = {
    {"",
     "The information provided may be different for covered and noncovered securities. For a description of "
     "covered securities, see the Instructions for Form 8949. For a taxable covered security acquired at a premium, "
     "unless you notified the payer in writing in accordance with Regulations section 1.6045-1(n)(5) that you did "
     "not want to amortize the premium under section 171, or for a tax-exempt covered security acquired at a "
     "premium, your payer generally must report either (1) a net amount of interest that reflects the offset of "
     "the interest paid to you by the premium amortization allocable to the payment(s), or (2) a gross amount for "
     "both the interest paid to you and the premium amortization allocable to the payment(s). If you notified your "
     "payer that you did not want to amortize the premium on a taxable covered security, your payer will only "
     "report the gross amount of interest paid to you. For a noncovered security acquired at a premium, your payer "
     "is only required to report the gross amount of interest paid to you."},
    {"Recipient's identification number.",
     "For your protection, this form may show only the last four digits of your social security number (SSN), "
     "individual taxpayer identification number (ITIN), adoption taxpayer identification number (ATIN), or employer "
     "identification number (EIN). However, the issuer has reported your complete identification number to the "
     "IRS."},
    {"Box 1.",
     "Shows taxable interest paid to you during the calendar year by the payer. This does not include interest "
     "shown in box 3. May also show the total amount of the credits from clean renewable energy bonds, new clean "
     "renewable energy bonds, qualified energy conservation bonds, qualified zone academy bonds, qualified school "
     "construction bonds, and build America bonds that must be included in your interest income. These amounts "
     "were treated as paid to you on the credit allowance dates (March 15, June 15, September 15, and December 15). "
     "See Form 8912. See the instructions above for a taxable covered security acquired at a premium."},
    {"Box 2.",
     "Shows interest or principal forfeited because of early withdrawal of time savings. You may deduct this amount "
     "to figure your adjusted gross income on your income tax return. See the instructions for Form 1040 to see "
     "where to take the deduction."},
    {"Box 3.",
     "Shows interest on U.S. Savings Bonds, Treasury bills, Treasury bonds, and Treasury notes. This may or may not "
     "all be taxable. See Pub. 550. This interest is exempt from state and local income taxes. This interest is not "
     "included in box 1. See the instructions above for a taxable covered security acquired at a premium."},
    {"Box 4.",
     "Shows backup withholding. Generally, a payer must backup withhold if you did not furnish your taxpayer "
     "identification number (TIN) or you did not furnish the correct TIN to the payer. See Form W-9. Include this "
     "amount on your income tax return as tax withheld."},
};

// Right column of the 1099-INT text, boxes 5 to 13. Its wording assumes that the left column is
// read first: box 8 points to "box 4 above", which stands there, and boxes 8 and 9 point to the
// opening paragraph on premiums. Swapping the columns would make those references wrong. The last
// head names box 13 alone while its text covers boxes 13 to 15, so 14 and 15 have no entries of
// their own; in the 1099-MISC text the shared range stands in the head instead. Some amounts are
// parts of others, as box 5 is of box 1 and box 9 of box 8, and the texts say so.
constexpr InstructionParagraph kIntRight[] = {
    {"Box 5.",
     "Any amount shown is your share of investment expenses of a single-class REMIC. If you file Form 1040, you may "
     "deduct these expenses on the \"Other expenses\" line of Schedule A (Form 1040) subject to the 2% limit. This "
     "amount is included in box 1."},
    {"Box 6.",
     "Shows foreign tax paid. You may be able to claim this tax as a deduction or a credit on your Form 1040. See "
     "your Form 1040 instructions."},
    {"Box 7.", "Shows the country or U.S. possession to which the foreign tax was paid."},
    {"Box 8.",
     "Shows tax-exempt interest paid to you during the calendar year by the payer. Report this amount on line 8b of "
     "Form 1040 or Form 1040A. This amount may be subject to backup withholding. See box 4 above. See the "
     "instructions above for a tax-exempt covered security acquired at a premium."},
    {"Box 9.",
     "Shows tax-exempt interest subject to the alternative minimum tax. This amount is included in box 8. See the "
     "Instructions for Form 6251. See the instructions above for a tax-exempt covered security acquired at a "
     "premium."},
    {"Box 10.",
     "For a taxable or tax-exempt covered security, if you made an election under section 1278(b) to include market "
     "discount in income as it accrues and you notified your payer of the election in writing in accordance with "
     "Regulations section 1.6045-1(n)(5), shows the market discount that accrued on the debt instrument during the "
     "year while held by you, unless it was reported on Form 1099-OID. Report the accrued market discount on your "
     "income tax return as directed in the instructions for Form 1040 or 1040A. Market discount on a tax-exempt "
     "security is includible in taxable income as interest income."},
    {"Box 11.",
     "For a taxable covered security, shows the amount of premium amortization allocable to the interest "
     "payment(s), unless you notified the payer in writing in accordance with Regulations section 1.6045-1(n)(5) "
     "that you did not want to amortize bond premium under section 171. If an amount is reported in this box, see "
     "the instructions for Schedule B (Form 1040 or 1040A) to determine the net amount of interest includible in "
     "income. If an amount is not reported in this box for a taxable covered security acquired at a premium, the "
     "payer has reported a net amount of interest in box 1."},
    {"Box 12.",
     "Shows CUSIP number(s) for tax-exempt bond(s) on which tax-exempt interest was paid to you during the calendar "
     "year. If blank, no CUSIP number was issued for the bond(s)."},
    {"Box 13.",
     "Boxes 13 to 15 show the state, the payer's state identification number and the state income tax withheld "
     "from the payments."},
};

}  // namespace

// Returns two spans, which only point at the arrays and copy no text. The arrays are constants
// with static storage, so a caller may keep the result as long as it likes. Each span takes its
// length from its array, here 7 paragraphs on the left and 9 on the right, so adding a paragraph
// needs no count changed. The braces fill the members by position, left and then right; both have
// the same type, so the compiler would not notice them exchanged.
RecipientInstructions MiscInstructions() { return {kMiscLeft, kMiscRight}; }
// Works the same way for the 1099-INT, with 6 paragraphs on the left and 9 on the right. The
// columns are split by hand at box 4, not balanced by code, so a longer text stays in the column
// where it was written. To even them out, move whole paragraphs across the split and keep the box
// order.
RecipientInstructions IntInstructions() { return {kIntLeft, kIntRight}; }

}  // namespace vlmap::tax1099
