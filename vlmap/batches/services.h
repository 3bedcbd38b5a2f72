#pragma once
// What the other subsystems use of the invoice batches: the batch browse
// and form, the batch numbers' text, the rows of an invoice, the batch
// files' backup (the invoice forms run it after each saved invoice), the
// in-use mark of a batch, the removal of a batch invoice's payment, the
// values the browse sets for the invoice forms, the deletion of an invoice
// with all that hangs on it (the invoice forms' delete), and the posting
// launch (the void browses post through it too).
// Other subsystems include this header, not the folder's others.

#include "vlmap/batches/batch_files.h"
#include "vlmap/batches/browse_ap_batch.h"
#include "vlmap/batches/batch_in_use.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/entry_values.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/invoice_deletion.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/batches/posting_launch.h"
#include "vlmap/batches/remove_batch_payment.h"
#include "vlmap/batches/update_ap_batch.h"
