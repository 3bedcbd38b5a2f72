/*
 * Each lookup clears its file's shared buffer, sets the key fields and fetches by that key, so a
 * hit leaves the whole record in the buffer for the caller.
 */
#include "vlmap/invoices/invoice_lookups.h"

#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"

namespace vlmap {

bool ReadJob(const rt::Text<10>& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    // The buffer is already cleared and keyed here; a blank job then skips the fetch altogether.
    return !job.empty() && Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0;
}

bool ReadJobCostLine(const rt::Text<10>& job, const rt::Text<14>& costCode) {
    JCC.CLEAR();
    JCC.JobID = job;
    JCC.EntryMask = costCode;
    return !costCode.empty() && Access.JCCOST.TryFetch(JCC.key("KEYJOBCODETYPE")) == 0;
}

bool ReadAccount(const rt::Text<12>& account) {
    GLM.CLEAR();
    GLM.Account = account;
    return !account.empty() && Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) == 0;
}

bool ReadVendor(uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    return vendor != 0 && Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0;
}

}  // namespace vlmap
