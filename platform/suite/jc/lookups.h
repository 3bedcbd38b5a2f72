#pragma once
// The job-cost lookups, in select mode (suite/standin/lookup.h): the caller
// primes the key in the buffer and reads the chosen row from it when
// GLOBALRESPONSE is 1.

// Jobs: JCHEADER by JCH:JobID.
void BROWSEJCHEADER();
// The cost codes of the job in JOBFIELD: JCCOST by job and JCC:EntryMask.
// The caller names itself in REPORTFILTER.
void BROWSEJCCOST();
// Cost codes: JCCODE by JCD:CostCode.
void BROWSEJCCODE();
