#pragma once
// The procedures the instant check calls that other parts of the module
// build. Until each is built it records its call with what it was handed and
// answers through the body a test or the host set for its name (cancelled
// without one); its line goes when the procedure is built.

// The check printing, its mode in DECIMALVARIABLE: 3 prints one copy of the
// instant check of the batch invoice whose id stands in REPORTFILTER, on
// the stock of the checking account in ACCOUNTFIELD.
void PrintAPChecks();
// An alignment sample check, with its own paper prompts.
void PrintAlignmentAPCheck();
// "Print Lien Waiver Forms": the waivers of APLIEN, those of the current run
// first, to tag and print.
void LimitLienWaivers();
