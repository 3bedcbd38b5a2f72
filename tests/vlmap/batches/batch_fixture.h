#pragma once
// A fresh company for the batch tests: the module loaded, the batch files
// and what the batch windows read beside them created, a signed-on user
// "TST", a scripted user and a halt turned into an exception. Every file
// manager is left closed when the test ends.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"
#include "support/halt_catcher.h"

namespace batchtest {

using vlmtest::Halted;

struct Batch {
    uint16_t id = 0;
    std::string description{};
    std::string owner = "TST";
    uint8_t secure = 0;
    std::string inUseBy{};
    uint32_t sortID = 0;  // the batch number when 0
    uint8_t repeating = 0;
};

struct Invoice {
    uint32_t id = 0;  // drawn from the sequence when 0
    uint16_t batch = 0;
    uint32_t vendor = 1;
    std::string number{};
    std::string amount = "0";
    std::string type = "T";
    int32_t date = 0;
};

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Each adds its rows (the files are opened for the add and closed).
    static void addBatch(const Batch& batch);
    static void addBatches(std::initializer_list<Batch> batches);
    // Answers the invoice's id.
    static uint32_t addInvoice(const Invoice& invoice);
    // A line of the invoice; answers its id.
    static uint32_t addLine(uint32_t invoiceID, const std::string& amount, const std::string& account = "5000");
    // Another user signed on to the company (a NETUSER row).
    static void signOnOther(const std::string& user);

    // What the files hold.
    static std::vector<uint32_t> invoiceIDs(uint16_t batch);
    static std::string inUseBy(uint16_t batch);

    vlmtest::CompanyFolder dir;
    vlmtest::HaltCatcher halt;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};

private:
    std::string home_;
};

}  // namespace batchtest
