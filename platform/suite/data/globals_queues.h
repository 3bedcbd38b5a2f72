#pragma once
// The data library's global queues, one instance per thread like the other
// values procedures hand each other (globals.h).

#include <cstdint>

#include "runtime/queue.h"
#include "runtime/spilled_lines.h"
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
// Its queue: added to and read back by position like a rt::Queue of those
// rows, its lines packed and, past a few megabytes, kept in a spill file
// (rt::SpilledLines), so the export lines of a long report do not stay in
// memory while they wait for an export the user may never ask for. A line
// that cannot be kept or read back is a rt::FileError.
class RXQUEUEQueue : public RXQUEUERow {
public:
    std::size_t records() const noexcept { return lines_.size(); }
    // Position of the line last read or added; 0 when there is none.
    std::size_t pointer() const noexcept { return current_; }
    void add() {
        lines_.add(RXLINE.str());
        current_ = lines_.size();
    }
    // Loads line `pos` into RXLINE; false (RXLINE unchanged) when out of range.
    [[nodiscard]] bool get(std::size_t pos) {
        if (pos < 1 || pos > lines_.size()) return false;
        RXLINE = lines_.at(pos - 1);
        current_ = pos;
        return true;
    }
    // Removes every line; RXLINE keeps its value.
    void free() {
        lines_.clear();
        current_ = 0;
    }

private:
    rt::SpilledLines lines_;
    std::size_t current_ = 0;
};
extern thread_local RXQUEUEQueue RXQUEUE;
