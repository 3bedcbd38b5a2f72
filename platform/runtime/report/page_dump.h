#pragma once
// A page as text, one line per thing drawn, for golden tests and for
// looking at page files by eye.
//
//   page 8500 x 11000
//   text 500,639 "Liberation Sans" 10.0pt bold #000000 clip 500,500 823x160 "Page: 1"
//   line 500,854 8250,854 width 6 #000000
//   rect 500,500 1031x396 border 6 #000000 fill #E9E9E9
//   polygon #000000 1437,3000 1500,3000 1500,3117 1437,3117
//   bitmap 100,100 200x100 pixels 24x12

#include <string>
#include <string_view>

#include "runtime/report/page.h"

namespace rt {

std::string dumpPage(const PageDrawing& page);
// Reads the page file back and dumps what it holds.
std::string dumpPageFile(std::string_view path);

}  // namespace rt
