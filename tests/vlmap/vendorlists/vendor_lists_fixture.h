#pragma once
// The vendor lists' tests: the reports' small company, a vendor-list format
// and the rows of its lists.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "vlmap/reports/reports_fixture.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace vendorliststest {

// A vendor as the tests write it.
struct Vendor {
    uint32_t id = 0;
    std::string name;
    std::string type = "V";
    uint8_t active = 1;
    uint8_t mailing = 1;
    uint8_t wcFile = 0;
    rt::Date wcExpires = 0;
    uint8_t liabFile = 0;
    rt::Date liabExpires = 0;
    std::string ud11{};
    std::string phone{};
    std::string extension{};
    std::string address1{}, address2{}, city{}, state{}, zip{}, fax{};
    std::string email{}, website{}, contact{};
};

class VendorListsTest : public reportstest::ReportsTest {
protected:
    // A format "Listing" of the report format `code` (blank: none), the
    // defaults shaped by `shape`, written and left in the buffer with its
    // number in DECIMALVARIABLE.
    static void addFormat(const char* code, const std::function<void()>& shape = [] {});
    static void add(const Vendor& v);
    // A row of the list `list` of the format in the buffer.
    static void addRow(const char* list, uint32_t number, const std::string& text = {});
};

}  // namespace vendorliststest
