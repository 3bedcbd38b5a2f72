#pragma once
// The lengths of job ids and cost codes the company's job-cost settings give,
// published at sign-on as JOBIDLEN and COSTCODELEN for every thread.

// Reads the JCSETUP row and sets JOBIDLEN and COSTCODELEN from it. A company
// without job-cost settings (no file, no row) gets 0 for both: job ids are
// not zero-filled and cost codes not completed. Answers whether a row was
// read; the JCSETUP buffer then holds it.
bool PublishJobCostLengths();
