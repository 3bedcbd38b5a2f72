#pragma once
// The check postings' small books (suite/books/check_books.h) and what the
// tests read them with: a posting killed halfway and the outside reader's
// queries.

#include <functional>
#include <string>

#include "suite/books/check_books.h"

namespace checkbooks {

// Runs `posting` in a child process and kills it while it writes: once it
// has taken its journal number and holds the database's write lock. Answers
// whether it was stopped so, before its end.
bool killHalfway(const std::string& database, const std::function<void()>& posting);

// Runs `posting` in a child process and kills it as soon as `query` (one
// number) answers other than 0 to an outside reader. Answers whether it was
// stopped so, before its end.
bool killOnceSeen(const std::string& database, const std::function<void()>& posting, const std::string& query);

// The sqlite3 tool's answer over the company's database (amounts in cents).
std::string sql(const std::string& database, const std::string& query);

}  // namespace checkbooks
