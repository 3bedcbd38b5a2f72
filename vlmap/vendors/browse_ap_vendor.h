#pragma once
// BrowseAPVendor: the list of vendors, where vendors are added, changed,
// deleted, searched, deactivated, e-mailed, put on an envelope or sent
// elsewhere as a list; and the vendor lookup of the whole module.
//
// The request comes in GLOBALREQUEST: 4 select, 6 view, anything else a
// plain browse. The window's response goes to GLOBALRESPONSE: in select mode
// 1 with the chosen vendor in the APVENDOR buffer, 2 when nothing was chosen.
// A caller's lookup overrides its window manager's Run(number, request),
// which answers 2 at once in a window that only views its record:
//
//     if (int answer = WindowManager::Run(number, request)) return answer;
//     return vlmap::LookupVendor(request);
//
// An invoice form sets REPORTFILTER to "Invoice Entry" first: when the user
// changed which vendors are shown, the browse fills an empty VendorNameList
// as it closes. It always clears REPORTFILTER.

void BrowseAPVendor();

namespace vlmap {

// Runs BrowseAPVendor with `request` (4 for a lookup) and answers its
// response.
int LookupVendor(int request);

}  // namespace vlmap
