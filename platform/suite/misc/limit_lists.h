#pragma once
// The list editors of a saved report format: the LIMLIST rows that belong to
// the format (LL:LimitFile, LL:LimitID, LL:LimitType = the list's name).
// Each edit asks the stand-in body (suite/standin/registry.h) for one value, put
// into the LIMLIST buffer; a value the list holds already is taken out of
// it, any other is added. Cancel ends the editing. A format without a number
// (0) has no list to edit.

// JOBFIELD "APLimits" or "GLLimits" names the format in the APLIMITS or
// GLLIMITS buffer; REPORTFILTER the list ("VendorID" a vendor number in
// LL:NumericValue, "JobID" or "APAccounts" a text in LL:StringValue).
void UPDATELIMLIST();
// The user-defined-field conditions: JOBFIELD the limits file, DECIMALVARIABLE
// the format's number, REPORTFILTER "APVendorUD" or "JCHeaderUD"; a row holds
// the field number (1 to 15) in LL:NumericValue and the value required in
// LL:StringValue. Other field numbers are refused.
void BROWSELIMLISTUD();
// The readability bars' colour: the colour in DECIMALVARIABLE is offered in
// the colour dialog and the one chosen left there; below 1 means none.
// Cancel leaves it as it was.
void READABILITYBARS();
