#pragma once
// A company with the module for the batch tests (vlmtest::ModuleCompany):
// the batch files and what the batch windows read beside them, and a
// signed-on user "TST".

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/module_company.h"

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

class BatchTest : public vlmtest::ModuleCompany {
protected:
    BatchTest();
    void SetUp() override;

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
};

}  // namespace batchtest
