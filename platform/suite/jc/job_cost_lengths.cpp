#include "suite/jc/job_cost_lengths.h"

#include "suite/data/globals.h"
#include "suite/data/jc_settings.h"

bool PublishJobCostLengths() {
    bool read = false;
    if (JCS.OPEN() == 0) {
        JCS.SET();
        read = JCS.NEXT() == 0;
        JCS.CLOSE();
    }
    JOBIDLEN = uint8_t(read ? JCS.JobIDLen : 0);
    COSTCODELEN = uint8_t(read ? JCS.CostCodeLen : 0);
    return read;
}
