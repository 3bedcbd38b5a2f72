#pragma once
// Vendor procedures that the browse calls and that are not built yet: the
// vendor form and the deactivation window. Until they are, each is a stand-in
// that records its call in the suite's call log (with the request it was
// handed and the vendor in the APVENDOR buffer), takes its request as a
// window does (GLOBALREQUEST and GLOBALRESPONSE cleared) and answers
// cancelled. A test or the host may put what the procedure should do in its
// place on a thread; the call is still recorded first.
//
//     vlmap::ThreadStandIn form(vlmap::Pending::UpdateAPVendor, [](int request) {
//         if (request == suite::DeleteRecord && Access.APVENDOR.DeleteRecord(false) == cl::Level::Benign)
//             GLOBALRESPONSE = suite::RequestCompleted;
//     });

#include <functional>

// The vendor form: request 1 insert, 2 change, 3 delete in GLOBALREQUEST,
// the vendor in the APVENDOR buffer; the response in GLOBALRESPONSE.
void UpdateAPVendor();
// The deactivation of vendors in bulk.
void DeactivateVendors();

namespace vlmap {

enum class Pending { UpdateAPVendor, DeactivateVendors };

// Puts `body` in place of the stand-in's own answer on this thread for the
// lifetime of the object; it is handed the request, and GLOBALRESPONSE is
// what it leaves there.
class ThreadStandIn {
public:
    ThreadStandIn(Pending procedure, std::function<void(int request)> body);
    ~ThreadStandIn();
    ThreadStandIn(const ThreadStandIn&) = delete;
    ThreadStandIn& operator=(const ThreadStandIn&) = delete;

private:
    Pending procedure_;
    std::function<void(int request)> previous_;
};

}  // namespace vlmap
