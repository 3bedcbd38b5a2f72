#pragma once
// The demo company's own rows, laid before the demo's runs: jobs, vendors
// and their forms and lists, check forms, batches to import and post, a
// purchase order, invoices, voids and the check register's formats.

namespace host {

// Only what is missing.
void seedDemoCompany();

}  // namespace host
