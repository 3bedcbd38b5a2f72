#pragma once
// The cash requirements list and its notice.
//
// CreateCashReq: asks whether to preview, then prints a page header and
// footer over the posted invoices that REPORTFILTER admits (a filter over
// the fields of APINV and of the work file APTEMP, compiled by the store's
// filter language; blank: every invoice). A filter that does not compile is
// told (message 36) and nothing prints.
//
// BrowseAPTemp: says "Cash Requirements List is now ready to print!" over the
// rows of APTEMP; its Ok prints the last cash projection for the format
// REPORTFILTER names and closes.

void CreateCashReq();
void BrowseAPTemp();
