#pragma once
// Lines of text kept in the order added and read back by position, packed one
// after the other. The first `memoryBudget` bytes of lines stay in memory; the
// lines past it go, one after the other, into a spill file of the store's own
// (rt::makeSpillFile: it has no name, so nothing of it stays behind however
// the program ends), so a store of any length holds about the budget. A line
// that cannot be put there, or read back from there, is a FileError.
//
// Lines are read fastest in order: the store keeps where the next one starts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_descriptor.h"

namespace rt {

class SpilledLines {
public:
    static constexpr std::size_t kMemoryBudget = 1 << 20;

    explicit SpilledLines(std::size_t memoryBudget = kMemoryBudget) : budget_(memoryBudget) {}
    SpilledLines(const SpilledLines&) = delete;
    SpilledLines& operator=(const SpilledLines&) = delete;

    void add(std::string_view line);
    std::size_t size() const noexcept { return count_; }
    // Line `pos` (0 to size() - 1).
    std::string at(std::size_t pos);
    // Forgets every line and gives back the memory and the spill file.
    void clear();

private:
    static constexpr std::size_t kMarkEvery = 64;  // lines between two marks
    static constexpr std::size_t kBlock = 64 << 10;

    // Where the line at `offset` begins: in memory, or in the spill file
    // past the bytes held in memory.
    std::uint64_t lineAt(std::size_t pos);
    void flush();
    void readFrom(std::uint64_t fileOffset);
    // The line starting at `offset`, and where the next one starts.
    std::string lineFrom(std::uint64_t offset, std::uint64_t& next);

    std::size_t budget_;
    std::size_t count_ = 0;
    std::string held_;                   // each line: its length in four bytes, then its bytes
    std::vector<std::uint64_t> marks_;   // where every kMarkEvery-th line starts
    std::optional<Fd> spill_;
    std::uint64_t spillEnd_ = 0;         // bytes written to the spill file
    std::string pending_;                // bytes still to be written there
    std::string block_;                  // bytes read from there
    std::uint64_t blockAt_ = 0;          // where they stand in the file
    std::size_t nextPos_ = 0;            // the line after the last one read
    std::uint64_t nextAt_ = 0;           // and where it starts
};

}  // namespace rt
