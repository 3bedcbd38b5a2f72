#pragma once
// The procedure the check run and the instant check call that another part
// of the module builds. Until it is built it records its call with what it
// was handed and answers through the body a test or the host set for its
// name (cancelled without one); its line goes when the procedure is built.

// "Print Lien Waiver Forms": the waivers of APLIEN, those of the current run
// first, to tag and print.
void LimitLienWaivers();
