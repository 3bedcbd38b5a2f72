#pragma once
// SELECTJOBBYNAME: the user picks one of the jobs listed in RXQUEUE (each row
// a job id, " - " and the job's name); the chosen row is left as RXQUEUE's
// current row, or the buffer is blank when the user chose none (or there was
// none to choose). GLO.INCREMENT holds where the caller wants the picker
// (across + down / 1000). The picker is the module's chooser where it has
// one, else a stand-in (suite/standin/registry.h) whose body leaves the row.

void SELECTJOBBYNAME();
