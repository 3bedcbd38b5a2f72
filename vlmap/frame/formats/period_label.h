#pragma once
// The label a format's form shows beside a fiscal period: the period's
// description, clipped, with " (LOCKED)" or " (CLOSED)" by its state, cut to
// 20 characters; blank for period 0 or one not on file. Reads GLFISCAL (by
// KEYFISCALPERIODDOWN) into the calling thread's buffer.

#include <string>

namespace vlmap {

std::string PeriodLabel(int period);

}  // namespace vlmap
