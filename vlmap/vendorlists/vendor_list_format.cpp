/*
 * Reads and writes a vendor-list format through fields of the APLIMITS buffer whose own names say
 * something else, and gathers the vendors tied to one job. The accessors work straight on that
 * buffer, so the wanted format must be in it before they are used. FillJobVendorQueue reads the
 * job's cost and invoice rows into a keyed queue, which JobVendorListed then searches. The queue
 * keeps its vendors until the next fill, so it has to be filled again when the format changes.
 */
#include "vlmap/vendorlists/vendor_list_format.h"

#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::vendorlists {

// Auto leaves the switch for the last return. The result refers to the buffer itself, so assigning
// to it changes the record in memory.
std::uint8_t& VendorListFields::hasExpired(Insurance kind) {
    switch (kind) {
        case Insurance::WorkersComp: return APL.PayStatusOpen;
        case Insurance::GeneralLiability: return APL.PayStatusReady;
        case Insurance::ExcessLiability: return APL.PayStatusPaid;
        case Insurance::Auto: break;
    }
    return APL.VendorsWithNoInvoices;
}

std::uint8_t& VendorListFields::expiresWithin(Insurance kind) {
    switch (kind) {
        case Insurance::WorkersComp: return APL.PayStatusUnposted;
        case Insurance::GeneralLiability: return APL.PayStatusAsOf;
        case Insurance::ExcessLiability: return APL.SeparateByJob;
        case Insurance::Auto: break;
    }
    return APL.RetentionInAging;
}

std::int64_t VendorListFields::days(Insurance kind) {
    switch (kind) {
        case Insurance::WorkersComp: return APL.RefFrom.value().toInt();
        case Insurance::GeneralLiability: return APL.RefTo.value().toInt();
        case Insurance::ExcessLiability: return APL.FPFrom.value().toInt();
        case Insurance::Auto: break;
    }
    return APL.FPTo.value().toInt();
}

void VendorListFields::setDays(Insurance kind, std::int64_t days) {
    const rt::Decimal value(static_cast<long long>(days));
    switch (kind) {
        case Insurance::WorkersComp: APL.RefFrom = value; return;
        case Insurance::GeneralLiability: APL.RefTo = value; return;
        case Insurance::ExcessLiability: APL.FPFrom = value; return;
        case Insurance::Auto: APL.FPTo = value; return;
    }
}

void SetVendorListDefaults() {
    APL.Report = kVendorListReport;
    VendorListFields::printOrder() = "I";
    VendorListFields::reportFormat() = "Na";
    VendorListFields::vendorType() = "B";
    APL.UserID = USERID().str();
}

namespace {

const rt::QueueOrder<JobVendorRow> kByVendor{rt::ascending<&JobVendorRow::VendorID>};

rt::Queue<JobVendorRow> keyedQueue() {
    rt::Queue<JobVendorRow> queue;
    queue.index(kByVendor);
    return queue;
}

void listVendor(std::int32_t vendor) {
    if (JobVendorListed(vendor)) return;
    // The lookup above and this add share one row buffer; setting the number again keeps the add
    // from depending on what a failed get leaves there.
    JobVendorQueue.VendorID = vendor;
    JobVendorQueue.add();
}

}  // namespace

thread_local rt::Queue<JobVendorRow> JobVendorQueue = keyedQueue();
thread_local rt::Queue<VendorLimitRow> VendorLimitQueue;
thread_local std::array<rt::Text<100>, kVendorListLimits> VendorListLimits;
thread_local std::uint8_t VendorUDLimitFlag = 0;

// Overwrites the queue's row buffer as it searches. With "One Job Only" off the queue is empty and
// the answer is false for every vendor, so a caller has to test that setting first.
bool JobVendorListed(std::int32_t vendor) {
    JobVendorQueue.VendorID = vendor;
    return JobVendorQueue.get(kByVendor);
}

void FillJobVendorQueue() {
    JobVendorQueue.free();
    if (VendorListFields::oneJobOnly() == 0) return;
    const rt::Text<10> job = VendorListFields::job();
    JCC.CLEAR();
    JCC.JobID = job;
    const rt::KeyRef costKey = JCC.key("KEYJOBID");
    RequireRead(JCC.SET(costKey, costKey));
    // Rows come in key order, so the first row of another job ends the loop. Cost lines with
    // vendors 12, 0 and 12 and an invoice from 7 leave 12 and 7 in the queue.
    while (RowRead(JCC.NEXT()) && JCC.JobID == job)
        if (JCC.VendorNo != 0) listVendor(static_cast<std::int32_t>(JCC.VendorNo));
    API.CLEAR();
    API.JobID = job;
    const rt::KeyRef invoiceKey = API.key("KEYJOBID");
    RequireRead(API.SET(invoiceKey, invoiceKey));
    while (RowRead(API.NEXT()) && API.JobID == job) listVendor(static_cast<std::int32_t>(API.VendorID));
}

std::vector<std::string> VendorListFooterLines() {
    std::vector<std::string> lines;
    for (const auto& line : VendorListLimits) lines.push_back(line.str());
    return lines;
}

}  // namespace vlmap::vendorlists
