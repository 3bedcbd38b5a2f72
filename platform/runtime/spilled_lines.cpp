#include "runtime/spilled_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/files.h"

namespace rt {

namespace {

void putLength(std::string& to, std::uint32_t n) {
    const char bytes[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    to.append(bytes, 4);
}

std::uint32_t getLength(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

}  // namespace

void SpilledLines::add(std::string_view line) {
    const std::uint64_t start = held_.size() + spillEnd_ + pending_.size();
    if (count_ % kMarkEvery == 0) marks_.push_back(start);
    if (!spill_ && held_.size() + 4 + line.size() <= budget_) {
        // Room for the whole budget at once: grown by doubling, the bytes
        // held would take up to twice the budget.
        if (held_.empty()) held_.reserve(budget_);
        putLength(held_, std::uint32_t(line.size()));
        held_.append(line);
    } else {
        if (!spill_) {
            Fd fd(makeSpillFile());
            if (fd.get() < 0) throw FileError("cannot make a file for the lines past memory", errno);
            spill_.emplace(std::move(fd));
        }
        putLength(pending_, std::uint32_t(line.size()));
        pending_.append(line);
        if (pending_.size() >= kBlock) flush();
    }
    ++count_;
}

void SpilledLines::flush() {
    if (pending_.empty()) return;
    if (const int err = writeAll(spill_->get(), pending_.data(), pending_.size()))
        throw FileError("cannot write the lines past memory", err);
    spillEnd_ += pending_.size();
    pending_.clear();
}

std::uint64_t SpilledLines::lineAt(std::size_t pos) {
    if (pos == nextPos_ && pos != 0) return nextAt_;
    std::uint64_t at = marks_[pos / kMarkEvery];
    for (std::size_t p = pos / kMarkEvery * kMarkEvery; p < pos; ++p) lineFrom(at, at);
    return at;
}

void SpilledLines::readFrom(std::uint64_t fileOffset) {
    block_.resize(kBlock);
    std::size_t done = 0;
    while (done < block_.size()) {
        const ssize_t got = ::pread(spill_->get(), block_.data() + done, block_.size() - done,
                                    static_cast<off_t>(fileOffset + done));
        if (got > 0) done += static_cast<std::size_t>(got);
        else if (got < 0 && errno == EINTR) continue;
        else if (got == 0) break;
        else throw FileError("cannot read the lines past memory", errno);
    }
    block_.resize(done);
    blockAt_ = fileOffset;
}

std::string SpilledLines::lineFrom(std::uint64_t offset, std::uint64_t& next) {
    if (offset < held_.size()) {
        const std::uint32_t n = getLength(held_.data() + offset);
        next = offset + 4 + n;
        return held_.substr(offset + 4, n);
    }
    flush();
    const std::uint64_t inFile = offset - held_.size();
    // A line is at most a few kilobytes: a block read from its start holds it.
    if (inFile < blockAt_ || inFile + 4 > blockAt_ + block_.size() ||
        inFile + 4 + getLength(block_.data() + (inFile - blockAt_)) > blockAt_ + block_.size())
        readFrom(inFile);
    const std::size_t in = inFile - blockAt_;
    if (in + 4 > block_.size()) throw FileError("cannot read the lines past memory", EIO);
    const std::uint32_t n = getLength(block_.data() + in);
    if (in + 4 + n > block_.size()) throw FileError("cannot read the lines past memory", EIO);
    next = offset + 4 + n;
    return block_.substr(in + 4, n);
}

std::string SpilledLines::at(std::size_t pos) {
    std::uint64_t next = 0;
    std::string line = lineFrom(lineAt(pos), next);
    nextPos_ = pos + 1;
    nextAt_ = next;
    return line;
}

void SpilledLines::clear() {
    count_ = 0;
    std::string().swap(held_);
    std::vector<std::uint64_t>().swap(marks_);
    spill_.reset();
    spillEnd_ = 0;
    std::string().swap(pending_);
    std::string().swap(block_);
    blockAt_ = 0;
    nextPos_ = 0;
    nextAt_ = 0;
}

}  // namespace rt
