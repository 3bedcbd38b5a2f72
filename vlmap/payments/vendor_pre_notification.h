#pragma once
// VendorPreNotification: "Pre Notification Message", asked when an invoice
// of a vendor whose EFT pre-notification is still to be sent is selected for
// EFT. This thread's PrenoteChoice is the answer: 1 print a check carrying
// the pre-notification, 2 turn the pre-notification off and pay by EFT, 0
// cancel. The caller sets it to 0 first, so a window closed otherwise counts
// as Cancel. It opens no file.

void VendorPreNotification();
