#pragma once
// What the proof and tax reports export: the invoice proof list, the sales
// tax report by state and the GST/PST liability report, each a browse of its
// saved formats, their form and the report. No subsystem stands above this
// one: the batch browse opens the proof list by name (vlmap::RunProcedure).

#include "vlmap/reports/gst_formats.h"
#include "vlmap/reports/gst_report.h"
#include "vlmap/reports/proof_formats.h"
#include "vlmap/reports/proof_report.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/reports/tax_report.h"
