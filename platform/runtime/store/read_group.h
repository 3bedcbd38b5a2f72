#pragma once
// Joins this thread's reads that follow into one read of each company
// database, until the group ends: a run of keyed lookups (a browse's page, a
// report's band, the records a procedure looks up for each row it lists)
// takes SQLite's read lock once instead of once per lookup.
//
// The reads of a group see each database as it stood at the group's first
// read of it, so a run of lookups sees one state of the books. A write of
// this thread ends that read: the reads after it see the write (and with it
// what other users wrote meanwhile). Other users' writes show once the group
// ends, so a group is for work that asks no questions meanwhile. Groups
// nest; the outermost one ends the shared reads.

namespace rt {

class ReadGroup {
public:
    ReadGroup();
    ~ReadGroup();
    ReadGroup(const ReadGroup&) = delete;
    ReadGroup& operator=(const ReadGroup&) = delete;
};

}  // namespace rt
