#pragma once
// While a scope lives, this thread's reads of the company databases take
// each page through the connection's page cache, of 2 MB while the scope
// lasts (16 MB otherwise), rather than from the file mapped into memory. A
// pass over a whole company (a report of every open invoice) touches
// hundreds of megabytes of the file once: each page mapped counts in the
// process's resident memory until the connection closes, where the cache
// holds 2 MB at most. Scopes nest; the outermost one's end maps the reads
// again and gives the cache its 16 MB.

namespace rt {

class UnmappedReads {
public:
    UnmappedReads();
    ~UnmappedReads();
    UnmappedReads(const UnmappedReads&) = delete;
    UnmappedReads& operator=(const UnmappedReads&) = delete;
};

}  // namespace rt
