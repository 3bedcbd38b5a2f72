#include "vlmap/batches/entry_values.h"

namespace vlmap {

thread_local rt::Text<1> InvoiceEntryType;
thread_local rt::Text<1> PreselectedInvoiceType;
thread_local uint16_t EntryBatchID = 0;
thread_local uint8_t POReconcileMode = 0;

suite::Shared<uint8_t> RememberJobID;
suite::Shared<rt::Text<10>> RememberedSubJobID;
suite::Shared<rt::Date> RememberedInvoiceDate;
suite::Shared<uint8_t> RememberedPrePaid;
suite::Shared<uint8_t> RememberPayType;
suite::Shared<rt::Text<10>> RememberedTradeJobID;
suite::Shared<rt::Text<50>> RememberedTradeJobName;

}  // namespace vlmap
