#pragma once
// What the other subsystems use of the frame: the base of every window
// procedure and its browse variant, the window helpers, file opening with
// its numbered messages, the report road, the base of format reports and the PDF writer, amounts in
// words, the edit popup and the text-case choice of entries. The module's life (lifecycle.h) is the host's.

#include "vlmap/frame/amount_in_words.h"
#include "vlmap/frame/check_open.h"
#include "vlmap/frame/edit_popup.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/pdf/file_name_class.h"
#include "vlmap/frame/pdf/pdf_report_class.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/road/report_road.h"
#include "vlmap/frame/standard_warning.h"
#include "vlmap/frame/text_case_popup.h"
