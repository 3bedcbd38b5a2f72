#pragma once
// VLMMISC: the suite's shared procedures (posting, attachments, notes and the
// other record forms of a vendor, e-mail, report footers and exports, text
// case and field editors).

#include "suite/data/library.h"

extern suite::Library VLMMISC;
