#pragma once
// BrowseAPCheckRegisterLimits: the check register's saved formats. Reads
// GLOBALREPORTLIMIT (a format's number from the favourites, 0 none);
// GLOBALRESPONSE is the window's result.

void BrowseAPCheckRegisterLimits();
