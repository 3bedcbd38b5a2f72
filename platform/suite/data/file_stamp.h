#pragma once
// GETFILEDATE and GETFILETIME: when a file was last changed, as the
// runtime's standard date and time; 0 when the file cannot be read. The flag
// is passed as 0 by every caller and changes nothing.

#include <string_view>

#include "runtime/date.h"

rt::Date GETFILEDATE(std::string_view path, int flag = 0);
rt::Time GETFILETIME(std::string_view path, int flag = 0);
