#pragma once
// The company's fiscal periods open to postings, read once per posting.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace suite {

struct FiscalPeriod {
    uint16_t number = 0;
    std::string label;
};

class OpenPeriods {
public:
    // Reads GLFISCAL through the postings' own buffer, which must be open.
    OpenPeriods();

    // The open period whose dates hold `date`; nullptr when there is none.
    const FiscalPeriod* of(rt::Date date) const;
    // The period numbered `number` when it is open; nullptr otherwise.
    const FiscalPeriod* numbered(uint16_t number) const;

private:
    struct Span {
        FiscalPeriod period;
        rt::Date start, end;
    };
    std::vector<Span> open_;
};

}  // namespace suite
