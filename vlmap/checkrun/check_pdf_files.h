#pragma once
// The check PDF files of the user's "Brintell" folder under the
// application-data folder: the pass files the forms write ("Checks.pdf",
// "Vouchers.pdf") and one file per check or voucher ("Check #1001.pdf",
// "Voucher #EFT5001.pdf"). A check number goes into a name with its letters,
// digits and "-" as they are and every other character as "_" and its code
// in hex, so no number can name a file outside the folder and no two numbers
// share a name. The files carry bank numbers: the folder and the files are
// the user's alone.

#include <string>
#include <string_view>
#include <vector>

namespace vlmap::checkpdf {

std::string folder();
// "Checks.pdf", or "Vouchers.pdf" for the voucher pass, in the folder.
std::string passFile(bool vouchers);
// The per-check file of `checkNumber` in the folder: "Check #" or
// "Voucher #", the number as a file name has it, ".pdf". Empty for a blank
// number.
std::string checkFile(std::string_view checkNumber, bool voucher);
// A check number as it stands in a file name: its letters, digits and "-",
// any other character as "_" and two hex digits.
std::string fileNameNumber(std::string_view checkNumber);

// Makes the folder when it is missing, readable by its owner only.
void makeFolder();
// Leaves `file` readable and writable by its owner only.
void ownerOnly(const std::string& file);

// The files the print driver wrote for the check run, kept until
// DeleteCheckPdfs or AttachCheckPDFs has dealt with them.
void remember(const std::string& file);
void forget(const std::string& file);
// The run's print wrote `file`: only such files are filed with its checks.
bool remembered(const std::string& file);
std::vector<std::string> rememberedFiles();

// The check files of the folder that no print of this program keeps for
// filing: what a run that died left, with the bank's numbers. A check run
// deletes them before it starts: the pass and continuation files, the
// per-check files ("Check #", "Voucher #") and the continuation parts
// ("Cont "). Other files of the folder stay.
void removeLeftovers();

// Deletes `file` when it exists; false when it could not be deleted.
bool removeIfPresent(const std::string& file);

}  // namespace vlmap::checkpdf
