#pragma once
// The posting tests' fixture over the small books of
// suite/books/posting_books.h: a company of its own per case, the outside
// reader (the sqlite3 tool) that checks what a posting wrote, and the books
// audit when the test ends.

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "suite/books/posting_books.h"
#include "suite/data/invoice_files.h"
#include "suite/standin/company_fixture.h"

namespace postingtest {

using namespace postingbooks;

class Books : public suitetest::Company {
public:
    void SetUp() override;
    void TearDown() override;

    // A company of its own, with the books, for each case of a table.
    void freshCompany(int number);
    // The current company's books are faulted on purpose (a refusal's
    // case): the audit at the end leaves them out.
    void faultedOnPurpose() { companies_.pop_back(); }
    static void clearInputs();
    static void tag(uint32_t id);

    // The sqlite3 tool's answer; amounts are stored in cents.
    std::string sql(const std::string& query) const;
    // Every file a posting may write, as an outside reader sees it.
    std::string everything() const;

    // The posting `post` runs (answering POSTTYPE) is refused for `reason`,
    // leaving POSTTYPE at `type`, and writes nothing.
    void expectRefused(const std::function<int()>& post, int type, const std::string& reason);
    // `body`, run in a child process that is killed after it, answers
    // whether it wrote ledger lines (as the child reads them); once the next
    // posting meets the dead posting's lock nothing of it stands.
    void expectKilledPostingUndone(const std::function<bool()>& body);

    // The ledger lines this process reads.
    static int64_t ledgerLines();

    std::string database;

private:
    std::vector<std::string> companies_;
};

}  // namespace postingtest
