#pragma once
// The record forms of the rows that hang on a vendor or an invoice, under the
// form protocol: GLOBALREQUEST 1 insert (the buffer primed with the owner),
// 2 change, 3 delete, the row in the file's record buffer; GLOBALRESPONSE 1
// when the row was written.

void UPDATECONTACT();   // CONTACT
void UPDATEPHONE();     // PHONE
void UPDATEEXPIRE();    // EXPIRE
// NOTES; a new note is dated today and carries the signed-on user.
void UPDATENOTES();
// IMAGES; deleting a row also removes its stored copy.
void UPDATEIMAGES();
// DROPLIST: one value of the drop-down list named in REPORTFILTER
// ("APV Classification").
void UPDATEDROPLIST();
