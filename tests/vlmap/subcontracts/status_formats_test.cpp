// The subcontract status formats: the family's browse and its print, the
// form's defaults and rules (choices, accrual, pagination, tolerance,
// managers), the job-name search, Load Defaults, another user's lock, and
// the print server's parameter lines and choice of report.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "../reports/reports_fixture.h"
#include "vlmap/subcontracts/services.h"

namespace {

constexpr const char* kBrowse = "Subcontract Status Review";
constexpr const char* kInserting = "Inserting a Subcontract Report  (New)";

class SubLimits : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&APV, &JCH, &JCD, &JCM, &PRE, &CTRL, &API, &APIP, &APD, &APDP, &EXP, &JCC,
                                      &JCCOD, &JCCOH, &JCL}));
        DATAPATH = "C:\\Data";
    }

    template <class Fill>
    static uint32_t addFormat(const std::string& title, Fill fill) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        vlmap::SetSubcontractDefaults();
        APL.ReportTitle = title;
        fill();
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    static uint32_t addFormat(const std::string& title) {
        return addFormat(title, [] {});
    }
    static APLIMITSRecord stored(uint32_t number) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = number;
        EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")), 0) << rt::ERROR();
        return APL.record();
    }
    static void addListRow(uint32_t number, const std::string& list, const std::string& text, uint32_t value = 0) {
        vlmtest::addListRow({.format = number, .list = list, .number = value, .text = text});
    }
    static int listRows() {
        vlmtest::OpenedFiles files{&LL};
        int rows = 0;
        LL.SET();
        while (LL.NEXT() == 0) ++rows;
        return rows;
    }
    static void addJob(const std::string& id, const std::string& name, uint8_t active = 1, uint8_t closed = 0) {
        books::job({.id = id, .name = name, .more = [active, closed](JCHEADERRecord& j) {
                        j.Active = active;
                        j.Closed = closed;
                    }});
    }
    static void addEmployee(uint16_t id, const std::string& name, uint8_t manager, uint8_t superintendent) {
        vlmtest::OpenedFiles files{&PRE};
        PRE.CLEAR();
        PRE.EmployeeID = id;
        PRE.Name = name;
        PRE.ProjectManager = manager;
        PRE.Superintendent = superintendent;
        ASSERT_EQ(PRE.ADD(), 0) << rt::ERROR();
    }
    static void addUser(const std::string& id, uint32_t employee = 0, const std::string& access = "") {
        vlmtest::OpenedFiles files{&USR};
        USR.CLEAR();
        USR.USERID = id;
        const bool onFile = USR.GET(USR.key("KEYUSERID")) == 0;
        USR.EmployeeID = employee;
        USR.JobAccess = access;
        ASSERT_EQ(onFile ? USR.PUT() : USR.ADD(), 0) << rt::ERROR();
    }
    // Runs the server on the stored format as the browse does, without
    // dialogs; the parameter lines of the run, up to the last one set. The
    // report finds no cost line and prints nothing.
    std::vector<std::string> serverLines(uint32_t number) {
        {
            vlmtest::OpenedFiles files{&APL};
            APL.CLEAR();
            APL.LimitID = number;
            EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        }
        REPORTFILTER = std::to_string(number);
        suite::clearCallLog();
        UNIVERSALREPORT = 1;
        user.window("Generating Report");
        PrintAPSubStatServer();
        UNIVERSALREPORT = 0;
        std::vector<std::string> lines;
        for (const rt::Text<100>& line : vlmap::SubcontractLimits) lines.push_back(rt::CLIP(line.str()));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    static bool disabled(rt::Window& w, const char* use) { return !w.control(use).enabled(); }
    static bool hidden(rt::Window& w, const char* use) { return !w.control(use).visible(); }
};

// Only the family's formats show; a copy of a 35-character title loses three
// characters, belongs to the user, unlocked, without lists; Print hands the
// format to the detailed report with its lines and PDF name.
TEST_F(SubLimits, TheBrowseListsCopiesAndPrintsTheFamilysFormats) {
    const std::string title(35, 'T');
    const uint32_t number = addFormat(title, [] {
        APL.UserID = "XYZ";
        APL.Locked = 1;
    });
    addListRow(number, "JobID", "1001");
    addFormat("Aging", [] { APL.Report = "Posted Invoice Analysis"; });
    user.window(kBrowse)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 1); })
        .press("?Duplicate")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 2); })
        .press("?Print")
        .window("Generating Report")  // the detailed report, silently: no cost line, nothing printed
        .window(kBrowse)
        .press("?Close");
    suite::clearCallLog();
    UNIVERSALREPORT = 1;
    BrowseAPSubLimits();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const APLIMITSRecord copy = stored(number + 2);
    EXPECT_EQ(copy.ReportTitle.str(), "Copy of " + title.substr(0, 32));
    EXPECT_EQ(copy.UserID.str(), "ABC");
    EXPECT_EQ(copy.Locked, 0);
    EXPECT_EQ(copy.ModifyDate, rt::TODAY());
    EXPECT_EQ(listRows(), 1);  // the original's list alone
    EXPECT_EQ(PDFFILENAME.str(), "C:\\Data\\Subcontract Status Report.pdf");
    EXPECT_EQ(vlmap::SubcontractLimits[0].str(), "Accounts Payable > Reports > Subcontract Report");
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
}

// A new format's defaults; the pagination names the box and the sort
// buttons; the accrual holds the report per job and clears "Field Reports
// are Current" when it goes; a tolerance over 99,999 is refused, cents
// round; the managers' lists store the employee's number.
TEST_F(SubLimits, ANewFormatFollowsItsRules) {
    addEmployee(3, "Pat Foreman", 1, 0);
    addEmployee(4, "Sam Super", 0, 1);
    addEmployee(5, "Kim Both", 1, 1);
    user.window(kBrowse)
        .press("?Insert:2")
        .window(kInserting)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APL.Report.str(), "Subcontract Report");
            EXPECT_EQ(APL.InvoiceType.str() + APL.DateLimitType.str() + APL.ReportFormat.str() +
                          APL.InvoicePrintOrder.str() + APL.PrintOrder.str() + APL.NameTo.str() +
                          APL.Orientation.str(),
                      "BIDINJP");
            EXPECT_EQ(APL.PayStatusOpen + APL.PayStatusReady + APL.SelectedRef, 3);
            EXPECT_EQ(APL.PayStatusUnposted + APL.NonJob, 0);
            EXPECT_EQ(APL.UserID.str(), "ABC");
            EXPECT_TRUE(hidden(w, "?APL:JobFrom"));
            EXPECT_TRUE(hidden(w, "?EditVendorList"));
            EXPECT_TRUE(disabled(w, "?APL:CostCodeFrom"));
            EXPECT_TRUE(disabled(w, "?Tolerance"));
            EXPECT_TRUE(disabled(w, "?FieldReports"));
            EXPECT_EQ(w.control("?ProjectManager").list().rowCount(), 3);  // All, Pat, Kim
            EXPECT_EQ(w.control("?Superintendent").list().rowCount(), 3);  // All, Sam, Kim
        })
        .type("?APL:ReportTitle", "Status")
        .press("?APL:SelectedJobs:List")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(hidden(w, "?APL:JobFrom"));
            EXPECT_FALSE(hidden(w, "?EditJobList"));
        })
        .press("?PagePerVendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Uncompleted").text, "Print Subcontractors with uncompleted contracts only");
            EXPECT_EQ(w.control("?SortByName").text, "Vendor Name");
        })
        .press("?Accrual")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APL.NameTo.str(), "J");
            EXPECT_TRUE(disabled(w, "?Pagination"));
            EXPECT_EQ(w.control("?SortByNumber").text, "Job ID");
        })
        .press("?FieldReports")
        .press("?Accrual")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APL.DuplicateNumber, 0);
            EXPECT_TRUE(disabled(w, "?FieldReports"));
        })
        .press("?Accrual")
        .press("?Uncompleted")
        .inspect([](rt::Window& w) { EXPECT_FALSE(disabled(w, "?Tolerance")); })
        .type("?Tolerance", "100000")
        .answer(1, "The tolerance must be from 0 to 99,999.")
        .type("?Tolerance", "49.50")
        .choose("?ProjectManager", "Kim Both")
        .choose("?Superintendent", "Sam Super")
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    BrowseAPSubLimits();
    vlmtest::OpenedFiles files{&APL};
    APL.SET();
    ASSERT_EQ(APL.NEXT(), 0);
    EXPECT_EQ(APL.ReportTitle.str(), "Status");
    EXPECT_EQ(APL.SelectedJobs, 2);
    EXPECT_EQ(APL.Overpayments, 1);
    EXPECT_EQ(APL.NonJob, 1);
    EXPECT_EQ(APL.FPTo.value().toText(), "50");
    EXPECT_EQ(APL.RefFrom.value().toInt(), 5);
    EXPECT_EQ(APL.RefTo.value().toInt(), 4);
    EXPECT_EQ(APL.ModifyDate, rt::TODAY());
}

// A tolerance the format cannot keep stops OK and Save and Print alike:
// nothing is written, nothing prints.
TEST_F(SubLimits, AToleranceOver99999IsNeverWritten) {
    const uint32_t number = addFormat("Kept", [] {
        APL.NonJob = 1;
        APL.FPTo = rt::Decimal(20);
    });
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Subcontract Report  (Kept)")
        .type("?Tolerance", "100000")
        .answer(1, "The tolerance must be from 0 to 99,999.")
        .press("?SaveAndPrint")
        .answer(1, "The tolerance must be from 0 to 99,999.")
        .press("?OK")
        .answer(1, "The tolerance must be from 0 to 99,999.")
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    PDFFILENAME = "";
    BrowseAPSubLimits();
    EXPECT_EQ(stored(number).FPTo.value().toText(), "20");
    EXPECT_EQ(PDFFILENAME.str(), "");  // the print server never ran
}

// A job typed by the start of its name: none opens the job lookup (closed:
// the entry keeps the text), one active open job is taken, several go to the
// picker, by name; closed and inactive jobs are no candidates. The To entry takes the
// From when it gets the focus empty. A cost code not on file opens its
// lookup, on OK as well.
TEST_F(SubLimits, JobsAreFoundByTheStartOfTheirNameCostCodesOnFile) {
    {
        vlmtest::OpenedFiles files{&JCD};
        JCD.CLEAR();
        JCD.CostCode = "0100";
        ASSERT_EQ(JCD.ADD(), 0);
    }
    addJob("1001", "Main Street");
    addJob("1002", "Harbour One");
    addJob("1003", "Harbour Two");
    addJob("1004", "Harbour Three");
    addJob("1005", "Harbour Closed", 1, 1);
    addJob("1006", "Main Inactive", 0);
    const uint32_t number = addFormat("Jobs", [] { APL.SelectedJobs = 1; });
    JOBIDLEN = uint8_t(4);
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Subcontract Report  (Jobs)")
        .type("?APL:JobFrom", "zz")
        .window("Select a Job")
        .press("?Close")
        .window("Changing a Subcontract Report  (Jobs)")
        .type("?APL:JobFrom", "main")
        .inspect([](rt::Window&) { EXPECT_EQ(APL.JobFrom.str(), "1001"); })
        .key("?APL:JobTo", rt::keys::Tab)
        .inspect([](rt::Window&) { EXPECT_EQ(APL.JobTo.str(), "1001"); })
        .type("?APL:JobTo", "harb")
        .window("Select a Job")
        .choose("?List", 3)
        .press("?Select")
        .window("Changing a Subcontract Report  (Jobs)")
        .inspect([](rt::Window&) { EXPECT_EQ(APL.JobTo.str(), "1003"); })  // One, Three, Two
        .press("?APL:SelectedCostCodes")
        .type("?APL:CostCodeFrom", "0100")
        .type("?APL:CostCodeTo", "0999")
        .window("Select a Cost Code")  // 0999 is not on file: the list is offered and closed
        .press("?Close")
        .window("Changing a Subcontract Report  (Jobs)")
        .press("?OK")
        .window("Select a Cost Code")  // and again on OK
        .press("?Close")
        .window("Changing a Subcontract Report  (Jobs)")
        .type("?APL:CostCodeTo", "0100")
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    suite::clearCallLog();
    BrowseAPSubLimits();
    JOBIDLEN = uint8_t(0);
    EXPECT_TRUE(suite::wasCalled("BROWSEJCHEADER"));  // for "zz"
    int costLookups = 0;
    for (const suite::Call& call : suite::callLog()) costLookups += call.procedure == "BROWSEJCCODE";
    EXPECT_EQ(costLookups, 2);  // typed, then on OK
    EXPECT_EQ(suite::lastCall("SELECTJOBBYNAME").input("rows"), "3");
    const APLIMITSRecord saved = stored(number);
    EXPECT_EQ(saved.JobFrom.str() + " " + saved.JobTo.str(), "1001 1003");
}

// Load Defaults keeps the whole title, clears the lock, gives the format to
// the user, leaves pagination, sort and orientation unchosen and deletes the
// format's lists at once: Cancel afterwards keeps them deleted and the
// format as stored.
TEST_F(SubLimits, LoadDefaultsDeletesTheListsEvenWhenCancelled) {
    const std::string title(40, 'L');
    const uint32_t number = addFormat(title, [] {
        APL.Locked = 1;
        APL.SelectedJobs = 2;
        APL.NameTo = "S";
    });
    const uint32_t other = addFormat("Other");
    for (const char* list : {"JobID", "VendorID", "APVendorUD", "JCHeaderUD"}) addListRow(number, list, "x", 1);
    addListRow(other, "JobID", "1001");
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Subcontract Report")
        .press("?LoadDefaults")
        .answer(1, "Confirm Loading Default Limits")
        .inspect([&](rt::Window&) {
            EXPECT_EQ(APL.ReportTitle.str(), title);
            EXPECT_EQ(APL.PrintOrder.str() + APL.NameTo.str() + APL.Orientation.str(), "");
            EXPECT_EQ(APL.Locked, 0);
            EXPECT_EQ(APL.SelectedJobs, 0);
            EXPECT_EQ(APL.ReportFormat.str(), "D");
        })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPSubLimits();
    EXPECT_EQ(listRows(), 1);
    EXPECT_EQ(stored(number).NameTo.str(), "S");
}

// Another existing user's locked format opens with its limits shut and is
// never written by OK; the browse refuses to delete it.
TEST_F(SubLimits, AnotherUsersLockedFormatIsNeverWritten) {
    addUser("XYZ");
    const uint32_t number = addFormat("Theirs", [] {
        APL.UserID = "XYZ";
        APL.Locked = 1;
    });
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Subcontract Report  (Theirs)")
        .inspect([](rt::Window& w) { EXPECT_TRUE(disabled(w, "?APL:SelectedJobs")); })
        .press("?OK")
        .window(kBrowse)
        .press("?Delete:2")
        .answer(1, "This report is locked and can only be modified or deleted by user XYZ.")
        .press("?Close");
    BrowseAPSubLimits();
    EXPECT_EQ(stored(number).ModifyDate, 0);
}

// The family's refusals inform rather than warn: Print on an empty list, a
// favourite added twice, another existing user's locked format deleted.
TEST_F(SubLimits, TheBrowsesRefusalsShowTheInformationIcon) {
    user.window(kBrowse).press("?Print").answer(1, "No Report Format Selected").press("?Close");
    BrowseAPSubLimits();
    addUser("XYZ");
    addFormat("Theirs", [] {
        APL.UserID = "XYZ";
        APL.Locked = 1;
    });
    user.window(kBrowse)
        .press("?Favorite")
        .answer(1, "Report Added")
        .press("?Favorite")
        .answer(1, "Report Already Added")
        .press("?Delete:2")
        .answer(1, "Report Cannot Be Deleted")
        .press("?Close");
    BrowseAPSubLimits();
    std::vector<std::pair<std::string, rt::Icon>> shown;
    for (const rt::MessageBox& m : user.messages()) shown.emplace_back(m.title, m.icon);
    const std::vector<std::pair<std::string, rt::Icon>> expected{{"No Report Format Selected", rt::Icon::Information},
                                                                 {"Report Added", rt::Icon::None},
                                                                 {"Report Already Added", rt::Icon::Information},
                                                                 {"Report Cannot Be Deleted", rt::Icon::Information}};
    EXPECT_EQ(shown, expected);
}

// The parameter lines: the default three; list lines held to 100
// characters and cut at a blank from column 90 ("..." losing its last dot to
// a blank in column 99; no blank there: cut plain); conditions with and
// without a field; the fifteenth line lost; the manager's own limit last.
TEST_F(SubLimits, TheServerWritesTheParameterLines) {
    EXPECT_EQ(serverLines(addFormat("Plain")),
              (std::vector<std::string>{"Accounts Payable > Reports > Subcontract Report", "Report Title: Plain",
                                        "Inactive Jobs Excluded"}));

    // The rows after "Jobs:" and the line they make.
    struct ListCase {
        const char* what;
        std::vector<std::string> rows;
        std::string line;
    };
    const std::string nine = "J12345678", thirty(30, 'A');
    std::string nines = "Jobs:";
    for (int i = 0; i < 9; ++i) nines += " " + nine;
    const ListCase cases[] = {
        {"first blank in column 96", std::vector<std::string>(12, nine), nines + "..."},
        {"first blank in column 99", std::vector<std::string>(4, thirty),
         "Jobs: " + thirty + " " + thirty + " " + thirty + ".."},
        {"no blank from column 90", {thirty, thirty, std::string(20, 'C'), std::string(30, 'D')},
         ("Jobs: " + thirty + " " + thirty + " " + std::string(20, 'C') + " " + std::string(30, 'D')).substr(0, 100)},
        {"no rows", {}, "Jobs:"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t number = addFormat("Lists", [] {
            APL.SelectedJobs = 2;
            APL.PayStatusUnposted = 1;
        });
        for (const std::string& row : c.rows) addListRow(number, "JobID", row);
        EXPECT_EQ(serverLines(number).at(2), c.line);
    }

    // Every kind of line, past fourteen.
    addEmployee(3, "Pat Foreman", 1, 0);
    addEmployee(4, "Sam Super", 0, 1);
    {
        vlmtest::OpenedFiles files{&USD};
        USD.CLEAR();
        USERDEFRecord& labels = USD;
        labels.File = "JCHeader";
        USD.U2 = "Region";
        ASSERT_EQ(USD.ADD(), 0);
    }
    addUser("ABC", 3, "000000000000");
    const uint32_t full = addFormat("Full", [] {
        APL.SelectedJobs = 1;
        APL.JobFrom = "1001";
        APL.JobTo = "1009";
        APL.SelectedVendors = 2;
        APL.SelectedCostCodes = 1;
        APL.CostCodeFrom = "0100";
        APL.CostCodeTo = "0900";
        APL.LabelFormat = "GRP";
        APL.NonJob = 1;
        APL.NameTo = "S";
        APL.RefFrom = rt::Decimal(3);
        APL.RefTo = rt::Decimal(4);
        APL.SelectedRef = 0;
        APL.ReportFormat = "A";
    });
    addListRow(full, "VendorID", "", 12);
    addListRow(full, "VendorID", "", 3456);
    addListRow(full, "JCHeaderUD", "North", 2);
    addListRow(full, "JCHeaderUD", "x", 0);
    addListRow(full, "APVendorUD", "y", 16);
    const std::vector<std::string> lines = serverLines(full);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Accounts Payable > Reports > Subcontract Report", "Report Title: Full",
                         "Jobs: 1001 TO 1009", "Vendors: 12 3456", "Cost Codes: 0100 TO 0900", "Group Code: GRP",
                         "Print Only Subcontractors with Uncompleted Contracts", "Project Manager: Pat Foreman",
                         "Superintendent: Sam Super", "Inactive Jobs Excluded", "Inactive Subcontractors Excluded",
                         "Vendor User Defined:", "Job User Defined: Region = North", "Job User Defined:"}));
    EXPECT_EQ(vlmap::SubcontractManagerID, 3);  // its line, the fifteenth, is lost
}

// "D" and "A" run the detailed report, "S", "T" and a blank the summary
// (here over no cost lines: nothing to print); the manager limit is the
// user's own, also over a format naming another manager.
TEST_F(SubLimits, TheFormatChoosesTheReport) {
    const std::pair<const char*, const char*> cases[] = {{"D", "PrintAPSubStatDetail"},
                                                         {"A", "PrintAPSubStatDetail"},
                                                         {"S", "PrintAPSubStatSummary"},
                                                         {"T", "PrintAPSubStatSummary"},
                                                         {"", "PrintAPSubStatSummary"}};
    addEmployee(3, "Pat Foreman", 1, 0);
    addEmployee(4, "Sam Super", 1, 0);
    addUser("ABC", 3, "000000000000");
    for (const auto& [code, report] : cases) {
        SCOPED_TRACE(code);
        const std::string format = code;
        const uint32_t number = addFormat("Run", [&] {
            APL.ReportFormat = format;
            APL.RefFrom = rt::Decimal(4);
        });
        EMAILME = 1;
        vlmap::PDFME = 1;
        const bool detail = std::string(report) == "PrintAPSubStatDetail";
        const std::vector<std::string> lines = serverLines(number);
        EXPECT_EQ(lines.back(), "Jobs managed by Pat Foreman only");
        EXPECT_EQ(vlmap::SubcontractManagerID, 3);
        // Only the detailed report writes its PDF without a word when the run has no dialogs.
        EXPECT_EQ(EMAILME, 0);
        EXPECT_EQ(vlmap::PDFME, detail ? 1 : 0);
    }
}

}  // namespace
