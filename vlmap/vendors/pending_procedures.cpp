#include "vlmap/vendors/pending_procedures.h"

#include <string>
#include <utility>

#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"

namespace vlmap {

namespace {

thread_local std::function<void(int)> bodies[2];

std::function<void(int)>& bodyOf(Pending procedure) { return bodies[static_cast<int>(procedure)]; }

void standIn(Pending procedure, const char* name) {
    suite::logCall(name, {{"GLOBALREQUEST", std::to_string(GLOBALREQUEST)},
                          {"APV:VendorID", std::to_string(APV.VendorID)},
                          {"APV:VendorName", APV.VendorName.str()}});
    const int request = GLOBALREQUEST;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    if (const std::function<void(int)>& body = bodyOf(procedure))
        body(request);
    else
        GLOBALRESPONSE = suite::RequestCancelled;
}

}  // namespace

ThreadStandIn::ThreadStandIn(Pending procedure, std::function<void(int)> body)
    : procedure_(procedure), previous_(std::exchange(bodyOf(procedure), std::move(body))) {}

ThreadStandIn::~ThreadStandIn() { bodyOf(procedure_) = std::move(previous_); }

}  // namespace vlmap

void UpdateAPVendor() { vlmap::standIn(vlmap::Pending::UpdateAPVendor, "UpdateAPVendor"); }

void DeactivateVendors() { vlmap::standIn(vlmap::Pending::DeactivateVendors, "DeactivateVendors"); }
