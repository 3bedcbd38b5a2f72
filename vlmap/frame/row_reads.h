#pragma once
// How every part of the module reads rows (reports, windows' procedures,
// batch repair and import, check grouping, voids, liens, the choosers): a
// read answers a row, the end of the rows, or a failure, and a failure never
// passes for the end. A listing that took the rows read before a damaged one
// for all of them would print, and be filed, as if whole.
//
//   RequireRead(APV.SET(key, key));
//   while (RowRead(APV.NEXT())) ...            // a file, along its key
//   while (RowRead(view.NEXT())) ...           // a view
//   while (RowRead(vendors.TryNext())) ...     // a view manager
//
// A read that fails throws ReadFailure, which keeps the failed read's error;
// so does a one-record read (a GET, a file manager's TryFetch) whose read
// failed, rather than answer that there is no such record. The work that
// reads ends on it where it began: a report's run (the road around the
// report's work and its set-up, ReadsThrough around what a print server
// reads before the road starts) shows message 35 naming the file, puts
// nothing out and answers cancelled; the check-print builder and the 1099
// recalculation undo what they wrote; a window's procedure closes answering
// cancelled (ModuleWindow), and a transaction its work began is taken back.

#include <functional>
#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/view.h"

namespace vlmap {

// A read that fails throws the store's read failure, the same that a GET
// throws: it keeps the failed read's error and names the file, as the store
// names it ("APVENDOR") or as the caller labels it ("APLimits").
using ReadFailure = rt::ReadFailure;

// Whether the read that answered `code` (a NEXT or PREVIOUS of a file or a
// view, a view manager's TryNext) brought a row: false at the end of the
// rows; any other failure throws ReadFailure.
bool RowRead(int code);
// `code`, the answer of a step a read needs (a SET, a view's OPEN, a view
// manager's TryReset, a pass over a view's rows or its sums), must be 0;
// anything else throws ReadFailure.
void RequireRead(int code);
// Whether the lookup of one record that answered `code` (a GET, a SET and
// NEXT along a key, a file manager's TryFetch) found it: false when there is
// none (33 or 35); any other failure throws ReadFailure.
bool RowFound(int code);

// The sums of `fields` over `view`'s rows per group of `by` (rt::View::SUM),
// for a pass that needs only the groups: the view, its joins and filter set,
// is opened, added up and closed. One that cannot be opened or added up
// throws ReadFailure.
std::vector<rt::View::Group> GroupSums(rt::View& view, const std::vector<std::string>& fields,
                                       const std::vector<std::string>& by);

// Shows the failure to the user: message 35, naming its file.
void ShowReadFailure(const ReadFailure& failure);
// Runs `body`, work outside a report's road (a print server reading what to
// print, a window's procedure, a pass that marks or posts); a read that
// fails in it is shown (ShowReadFailure) and ends it: false then, with
// GLOBALRESPONSE cancelled. A transaction `body` began and left open is
// rolled back first, so that nothing it wrote stands as if whole.
bool ReadsThrough(const std::function<void()>& body);

}  // namespace vlmap
