#pragma once
// SELECTJOBBYNAME: the user picks one of the jobs listed in RXQUEUE (each row
// a job id, " - " and the job's name) from a popup menu; the chosen row is
// left as RXQUEUE's current row, or the buffer is blank when the user
// dismissed the menu. GLO.INCREMENT holds where the caller wants the menu
// (across + down / 1000).

void SELECTJOBBYNAME();
