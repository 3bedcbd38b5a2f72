#pragma once
// The suite's file-open routine: opens a data file with an access mode and
// answers the runtime's error code (0, or 52 when the buffer is open already).

#include "runtime/store/file.h"

int ds_FileOpen(rt::FileBase& file, int mode);
