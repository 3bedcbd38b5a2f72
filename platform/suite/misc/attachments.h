#pragma once
// The attachment store: a copy of every attached file, kept in the folder
// "Attachments" of the company's data folder under a name of our own made
// from the IMAGES row's number ("IMG0000000123.pdf"), so that an attachment
// can still be shown when its file has gone. Each works on the IMAGES record
// buffer and reports its own failures in a message.

#include <string>

// Stores a copy of the file named in IMG:FileName for the row just inserted.
// The closing row of a range of check files names no file but holds
// "first id:last id" in IMG:RangeText: the files of the rows in that range
// are stored. Answers true only when every file was stored (a range: at
// least one row, and each of its files); a caller deletes its original files
// only then.
bool STOREIMAGEFILE();
// Removes the stored copy of the row in the buffer, before the row is deleted.
void REMOVEIMAGEFILE();
// Leaves in PDFFILENAME a path that holds the row's file: IMG:FileName while
// that file exists, else the stored copy written out into the store's
// folder "Extracted"; blank when there is neither.
void EXTRACTIMAGEFILE();

namespace suite {
// The store's folder, "Attachments" of the company's data folder; throws
// std::runtime_error when no data folder is set.
std::string attachmentStore();
}  // namespace suite
