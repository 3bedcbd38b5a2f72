#pragma once
// What the other subsystems use of the invoice batches: the batch numbers'
// text, the rows of an invoice, the batch files' backup (the invoice forms
// run it after each saved invoice) and the in-use mark of a batch.
// Other subsystems include this header, not the folder's others.

#include "vlmap/batches/batch_files.h"
#include "vlmap/batches/batch_in_use.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/batches/update_ap_batch.h"
