#pragma once
// What the other subsystems use of the frame: the base of every window
// procedure and its browse variant, the window helpers, a procedure's file
// list, file opening with its numbered messages, the job typed by its name,
// the report road with its PDF request and printer set-up, the report kit
// (saved formats: their family, browse, form and the range form of the
// report forms with the lookups of jobs, accounts and customers it shares,
// lists, numbers, lock and print, the base of format reports and the
// per-thread report globals), the
// PDF writer and editor, amounts in words, the edit popup, the print menu,
// the text-case choice of entries, what a number entry takes, the tags of
// a browse and its tag buttons, the posting log, the company record and the
// paths it keeps of its own files and the files its records name, the
// folders user-designed layouts may be opened from, the names of state codes, the
// signed-on user's record with their rights, the user's settings, and the
// kinds of account a window asks the account lookup for; of
// the module's life (the host's), the module-level objects and the work done
// at unload.

#include "vlmap/frame/amount_in_words.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/check_open.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/company_paths.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/edit_popup.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/form_folders.h"
#include "vlmap/frame/form_list.h"
#include "vlmap/frame/formats/bar_colour_chooser.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/frame/formats/format_family.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/formats/format_lock.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/formats/list_choices.h"
#include "vlmap/frame/formats/period_label.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/header_sorted_browse.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/number_limits.h"
#include "vlmap/frame/pdf/file_name_class.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"
#include "vlmap/frame/pdf/pdf_report_class.h"
#include "vlmap/frame/place_names.h"
#include "vlmap/frame/post_log.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/print_setup.h"
#include "vlmap/frame/road/report_road.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/frame/sort_header.h"
#include "vlmap/frame/standard_warning.h"
#include "vlmap/frame/stored_files.h"
#include "vlmap/frame/tag_buttons.h"
#include "vlmap/frame/tag_queue.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/user_settings.h"
