#pragma once
// The suite's file-open routine: opens a data file with an access mode, or a
// view over files already open, and answers the runtime's error code: 0, 52
// when the file or view is open already, and for a view 37 when one of its
// files is not open or 800 when its order, range or filter does not hold.

#include "runtime/store/file.h"
#include "runtime/store/view.h"

int ds_FileOpen(rt::FileBase& file, int mode);
// A view reads its files in the modes they were opened with; its own mode
// (the reports pass 34) changes nothing.
int ds_FileOpen(rt::View& view, int mode);
