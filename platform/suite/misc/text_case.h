#pragma once
// GETCASE: the text case a user chose for an entry field, kept per field name
// in the setup settings file (VYSetup.ini in the settings folder, section
// "Brintell Velmora"), under the field name followed by " Case"
// ("APV:VendorName Case").
//
//   "000" + field      answers the stored case: "DEF" as typed, "CAP"
//                      capitalised, "UPR" capitals; blank when none is stored
//   "DEF"/"CAP"/"UPR" + field   stores that case (answers it)
//
// Any other text, or a field name the settings file cannot hold, answers
// blank and stores nothing.

#include <string>
#include <string_view>

std::string GETCASE(std::string_view request);
