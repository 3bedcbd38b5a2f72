/*
 * Stops a posting partway: a forked child runs it while the parent polls the database over its own
 * SQLite connection and sends SIGKILL once a condition holds. killHalfway and killOnceSeen differ
 * in that condition, and killWhen does the forking, polling and reaping for both. The child's
 * memory is its own, so callers learn what happened from the returned answer and from the
 * database.
 */
#include "check_books.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "support/tool_run.h"

namespace checkbooks {

namespace {

// Runs `posting` in a child process and kills it as soon as `now` holds for
// an outside connection to the database; answers whether it did so before
// the child ended.
bool killWhen(const std::string& database, const std::function<void()>& posting,
              const std::function<bool(sqlite3*)>& now) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) return false;
    pid_t pid = ::fork();
    // The child leaves through _exit, so it never returns into the test runner it was copied from.
    if (pid == 0) {
        posting();
        ::_exit(0);
    }
    bool stopped = false;
    int status = 0;
    // A child that neither ends nor meets the condition within 30 seconds is killed as well, and
    // the answer is then false.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline && ::waitpid(pid, &status, WNOHANG) == 0) {
        if (now(db)) {
            ::kill(pid, SIGKILL);
            stopped = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    sqlite3_close(db);
    return stopped;
}

int64_t lastJournal(sqlite3* db) {
    sqlite3_stmt* read = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, "SELECT LastJournalNo FROM SYSTEMS", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        n = sqlite3_column_int64(read, 0);
    sqlite3_finalize(read);
    return n;
}

}  // namespace

bool killHalfway(const std::string& database, const std::function<void()>& posting) {
    int64_t before = -1;
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) before = lastJournal(db);
        sqlite3_close(db);
    }
    return killWhen(database, posting, [before](sqlite3* db) {
        if (lastJournal(db) <= before) return false;
        // another connection holds the database's write lock
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return true;
        // The probe got the lock itself, so the child was not writing; it gives the lock back at
        // once, or the child could not go on.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    });
}

bool killOnceSeen(const std::string& database, const std::function<void()>& posting, const std::string& query) {
    return killWhen(database, posting, [&query](sqlite3* db) {
        sqlite3_stmt* read = nullptr;
        // A query that fails, for instance on a locked database, counts as not seen and is tried
        // again at the next poll.
        bool seen = sqlite3_prepare_v2(db, query.c_str(), -1, &read, nullptr) == SQLITE_OK &&
                    sqlite3_step(read) == SQLITE_ROW && sqlite3_column_int64(read, 0) != 0;
        sqlite3_finalize(read);
        return seen;
    });
}

std::string sql(const std::string& database, const std::string& query) {
    vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

}  // namespace checkbooks
