#pragma once
// UpdateAPCheckRegisterLimits: the form of one check register format, run by
// the browse with GLOBALREQUEST insert, change, delete or view and the format
// in the GLLIMITS buffer; GLOBALRESPONSE completed or cancelled.

void UpdateAPCheckRegisterLimits();
