#include "suite/data/file_open.h"

int ds_FileOpen(rt::FileBase& file, int mode) { return file.OPEN(mode); }

int ds_FileOpen(rt::View& view, int) { return view.OPEN(); }
