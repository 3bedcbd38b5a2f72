#pragma once
// The vendor lists' tests: the reports' small company, a vendor-list format
// and the rows of its lists.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "support/opened_files.h"
#include "vlmap/reports/reports_fixture.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace vendorliststest {

class VendorListsTest : public reportstest::ReportsTest {
protected:
    // A format "Listing" of the report format `code` (blank: none), the
    // defaults shaped by `shape`, written and left in the buffer with its
    // number in DECIMALVARIABLE.
    static void addFormat(const char* code, const std::function<void()>& shape = [] {}) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        vlmap::vendorlists::SetVendorListDefaults();
        APL.ReportTitle = "Listing";
        vlmap::vendorlists::VendorListFields::reportFormat() = code;
        shape();
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        DECIMALVARIABLE = rt::Decimal(static_cast<long long>(APL.LimitID));
    }
    // A row of the list `list` of the format in the buffer.
    static void addRow(const char* list, uint32_t number, const std::string& text = {}) {
        vlmtest::OpenedFiles files{&LL};
        LL.CLEAR();
        LL.LimitFile = "APLimits";
        LL.LimitID = APL.LimitID;
        LL.LimitType = list;
        LL.NumericValue = number;
        LL.StringValue = text;
        ASSERT_EQ(LL.ADD(), 0) << rt::ERROR();
    }
};

}  // namespace vendorliststest
