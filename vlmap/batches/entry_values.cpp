#include "vlmap/batches/entry_values.h"

namespace vlmap {

suite::Shared<rt::Text<1>> InvoiceEntryType;
suite::Shared<rt::Text<1>> PreselectedInvoiceType;
suite::Shared<uint16_t> EntryBatchID;
suite::Shared<uint8_t> RememberJobID;
suite::Shared<rt::Text<10>> RememberedSubJobID;
suite::Shared<uint8_t> POReconcileMode;

}  // namespace vlmap
