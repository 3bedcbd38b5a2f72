#pragma once
// The line form's company: accounts, the company's control accounts, jobs
// and a budgeted cost code, a vendor and the invoice, batch and vendor
// buffers the trade form leaves; COSTCODELEN 2 and JOBIDLEN 6.

#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"

namespace rt {
class Window;
}

namespace invoicetest {

inline constexpr const char* kAdding = "Adding Invoice Detail";

class Detail : public InvoiceTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void resetFlags();
    // Runs the form with the request; an insert on a new line of invoice 9.
    void run(int request = 1);
};

}  // namespace invoicetest
