#pragma once
// The data library's global queues, one instance per thread like the other
// values procedures hand each other (globals.h).

#include <cstdint>

#include "runtime/queue.h"
#include "runtime/text.h"

// One id per tagged row: batches, vendors, lien waivers, invoices.
struct TAGQUERow {
    uint32_t TAGQUE = 0;
};
extern thread_local rt::Queue<TAGQUERow> TAGQUE;

// The record ids of the tagged notes.
struct TAGQUE2Row {
    uint32_t TAGQUE2 = 0;
};
extern thread_local rt::Queue<TAGQUE2Row> TAGQUE2;

// The report-parameter lines of a report's footer; the first names the
// limits file they describe ("APLimits" or "GLLimits").
struct RPTLIMITQRow {
    rt::Text<100> RPTLIMITSTR;
};
extern thread_local rt::Queue<RPTLIMITQRow> RPTLIMITQ;

// A report's export lines (columns separated by TAB), the paths of files to
// attach, the candidates of the job picker.
struct RXQUEUERow {
    rt::Text<2000> RXLINE;
};
extern thread_local rt::Queue<RXQUEUERow> RXQUEUE;
