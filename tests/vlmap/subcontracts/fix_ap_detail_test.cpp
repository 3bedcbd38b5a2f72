// The repair of subcontract invoices' lines: the equipment decoding, one
// line per invoice per run, a trade invoice never written, a coding that
// names no subcontract line left alone, files held elsewhere, a failed
// delete or save undoing the whole run, and a run killed halfway that
// changes nothing.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/misc/check_books.h"
#include "subcontract_books.h"
#include "support/held_files.h"
#include "support/opened_files.h"
#include "vlmap/subcontracts/services.h"

namespace subtest {
namespace {

constexpr const char* kRepair = "Repair Subcontract Invoices";

TEST(EquipmentLine, DecodesJobAndCostCode) {
    const struct {
        std::string equipment, category, job, costCode;
    } cases[] = {
        {std::string("A\x0c\x05") + "87", "LAB       ", "A1205", "567LAB       "},
        {std::string("Z\x01{") + "\xff" + "Q", "ABCDEFGHIJ", "Z123", "255QABCDEFGHIJ"},  // cut to 14
        {"X", "", "X3232", "32 "},  // blanks beyond a short id
    };
    for (const auto& c : cases) {
        const vlmap::EquipmentCoding coding = vlmap::DecodeEquipmentLine(c.equipment, c.category);
        EXPECT_EQ(coding.job, c.job) << c.equipment;
        EXPECT_EQ(coding.costCode, c.costCode) << c.equipment;
    }
}

class DetailRepair : public SubcontractBooks {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SubcontractBooks::SetUp());
        costLine("A1205", "567S", 13, "1000.00");
        const rt::Date june20 = rt::DATE(6, 20, 2026);
        using postingbooks::account::Expense;
        const auto sub = [&](const char* number, const char* amount, std::vector<books::Line> lines) {
            return books::Invoice{.vendor = 13, .type = "S", .number = number, .date = june20, .amount = amount,
                                  .job = "J1", .costCode = "0300S", .lines = std::move(lines)};
        };
        ids = books::postInvoices(
            4, {sub("S-1", "1000.00", {{.amount = "1000.00", .account = Expense}}),
                sub("S-2", "600.00", {{.amount = "400.00", .account = Expense}, {.amount = "200.00", .account = Expense}}),
                sub("S-3", "300.00", {{.amount = "300.00", .account = Expense}}),
                sub("S-4", "200.00", {{.amount = "200.00", .account = Expense}}),
                {.vendor = 12, .number = "T-5", .date = june20, .amount = "100.00",
                 .lines = {{.amount = "100.00", .account = Expense}}}});
        ASSERT_EQ(ids.size(), 5u);
        equipmentLine(ids[2], "A");
        equipmentLine(ids[3], "B");
        // A trade or retention invoice is never written.
        sql("CREATE TRIGGER onlySubcontracts BEFORE UPDATE ON APINV WHEN OLD.Type <> 'S' "
            "BEGIN SELECT RAISE(ABORT, 'not a subcontract'); END;");
    }
    // The invoice's line made an equipment line whose id starts with `letter`.
    static void equipmentLine(uint32_t invoice, const char* letter) {
        vlmtest::OpenedFiles files{&APD};
        APD.CLEAR();
        APD.InvoiceID = invoice;
        APD.SET(APD.key("KEYINVOICEID"), APD.key("KEYINVOICEID"));
        ASSERT_EQ(APD.NEXT(), 0);
        APD.DetailType = "Equipment";
        APD.EquipmentID = std::string(letter) + "\x0c\x05" + "87";
        APD.CostCategory = "S";
        ASSERT_EQ(APD.PUT(), 0);
    }
    std::string files() {
        return sql("SELECT InvoiceID, COUNT(*) FROM APDETAIL GROUP BY InvoiceID ORDER BY InvoiceID") +
               sql("SELECT InvoiceID, JobID, CostCode FROM APINV ORDER BY InvoiceID");
    }
    std::string id(std::size_t k) const { return std::to_string(ids[k]); }

    std::vector<uint32_t> ids;
};

// The first run removes one line of each subcontract invoice and recodes
// the invoice whose equipment line names a subcontract line; the one whose
// line names none is left alone and named. The second run takes the second
// line of the invoice that had two.
TEST_F(DetailRepair, OneLinePerInvoicePerRun) {
    const std::string leftAlone = "these invoices were left as they were";
    user.window(kRepair)
        .press("?Proceed")
        .answer(1, "The process has been completed.  3 records were deleted")
        .window(kRepair)
        .press("?Proceed")
        .answer(1, "The process has been completed.  1 records were deleted");
    FixAPDetail();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    FixAPDetail();
    EXPECT_EQ(files(), id(3) + "|1\n" + id(4) + "|1\n" +
                           id(0) + "|J1|0300S\n" + id(1) + "|J1|0300S\n" + id(2) + "|A1205|567S\n" + id(3) +
                           "|J1|0300S\n" + id(4) + "||\n");
}

TEST_F(DetailRepair, TheClosingMessageNamesTheInvoicesLeftAlone) {
    user.window(kRepair).press("?Proceed").answer(1, "left as they were: their equipment line names no subcontract "
                                                     "cost code of a job: " + id(3));
    FixAPDetail();
}

// Files another user holds: nothing changes, the dialog stays.
TEST_F(DetailRepair, FilesHeldElsewhereChangeNothing) {
    const std::string before = files();
    {
        const vlmtest::HeldFiles held(dir.path(), [] { return std::vector<rt::FileBase*>{&APD}; });
        user.window(kRepair)
            .press("?Proceed")
            .answer(1, "Could not gain exclusive access to A/P Data files, process canceled")
            .press("?Close");
        FixAPDetail();
    }
    EXPECT_EQ(files(), before);
}

// A delete or a save that fails undoes every change of the run and says so.
TEST_F(DetailRepair, AFailedDeleteOrSaveUndoesTheRun) {
    const std::string before = files();
    const struct {
        std::string trigger, said;
    } cases[] = {
        {"CREATE TRIGGER refuse BEFORE DELETE ON APDETAIL WHEN OLD.InvoiceID = " + id(3) +
             " OR OLD.InvoiceID = " + id(1) + " BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;",
         "Deleting APDetail Record"},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON APINV WHEN NEW.InvoiceID = " + id(2) +
             " BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;",
         "Saving APInv Record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        sql(c.trigger);
        user.window(kRepair).press("?Proceed").answer(1, c.said);
        FixAPDetail();
        EXPECT_EQ(files(), before);
        sql("DROP TRIGGER refuse;");
    }
}

// A run killed after its first delete leaves both files as they were, for
// the next user of the files.
TEST_F(DetailRepair, ARunKilledHalfwayChangesNothing) {
    const std::string before = files();
    const std::filesystem::path halfway = dir.path() / "halfway";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vlmtest::OpenedFiles open{&API, &APD, &JCC};
        int calls = 0;
        vlmap::RepairSubcontractDetail([&](double) {
            if (++calls < 3) return;  // two invoices repaired
            std::ofstream(halfway) << "1";
            std::this_thread::sleep_for(std::chrono::seconds(30));
        });
        ::_exit(0);
    }
    for (int k = 0; k < 3000 && !std::filesystem::exists(halfway); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(halfway)) << "the repair never got halfway";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    {
        vlmtest::OpenedFiles open{&API, &APD};
        ASSERT_TRUE(rt::LOGOUT(1, {APD, API}));
        ASSERT_EQ(rt::ROLLBACK(), 0);
    }
    EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace subtest
