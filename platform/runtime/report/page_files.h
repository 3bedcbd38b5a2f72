#pragma once
// The page files of a report run and the page queue that lists them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/file_descriptor.h"
#include "runtime/queue.h"
#include "runtime/report/page.h"

namespace rt {

// One page file per row, in page order.
struct PreviewPageRow {
    std::string FILENAME;
};
using PreviewPageQueue = Queue<PreviewPageRow>;

// Gives the file for page `pageNumber` of a run: the name of a new, empty
// file that it has created.
using PageFileNamer = std::function<std::string(int pageNumber)>;

// A page file in the runtime's temporary folder, named from the last four of
// the clock's eight digits (hundredths of a second since midnight), the page
// number in four digits and ".wmf", created empty. The file is created
// exclusively, so runs on other threads or in other processes never get the
// same file: when the name is taken, "-2", "-3"... go before ".wmf".
std::string makeTempPageFile(int pageNumber);

// The bytes of the page file `name`: the page a run holds in memory under
// that name (PageFileStore::holdInMemory), else the file's. None when there
// is neither. Every reader of page files reads them through here.
std::optional<std::vector<std::uint8_t>> pageBytes(const std::string& name);

// Puts `bytes` in the place of page file `name`: the page held in memory,
// else the file (which must exist). False when it cannot be written.
bool replacePageBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

struct SpillFile;  // the pages a run holds past its memory budget

// Writes a run's pages and removes them again.
class PageFileStore {
public:
    PageFileStore() = default;
    ~PageFileStore();  // deletePageFiles()
    PageFileStore(const PageFileStore&) = delete;
    PageFileStore& operator=(const PageFileStore&) = delete;

    void setNamer(PageFileNamer namer) { namer_ = std::move(namer); }
    // Pages written from now on are held by the run under their names instead
    // of going to their files: pageBytes() reads them there. The first
    // `memoryBudget` bytes of pages stay in memory; the pages past it go one
    // after the other into a spill file of the run's own (nameless, so it
    // goes with the run however the run ends), so a run of any length holds
    // about the budget. A namer's file stays as the namer left it (empty); a
    // name of the run's own folder names no file.
    static constexpr std::size_t kMemoryBudget = 4 << 20;
    void holdInMemory(std::size_t memoryBudget = kMemoryBudget) {
        inMemory_ = true;
        memoryBudget_ = memoryBudget;
    }

    // Writes the page and returns its file's full name. Without a namer the
    // page goes into a folder of the run's own in the temporary folder. A
    // name from the namer must be a new or empty plain file that this run
    // has not used yet; anything else is refused (ReportError).
    std::string write(int pageNumber, const PageDrawing& page);

    // Deletes every file this run wrote (and its own folder) and forgets the
    // pages it held in memory.
    void deletePageFiles();

private:
    std::string defaultName(int pageNumber);

    PageFileNamer namer_;
    bool inMemory_ = false;
    std::size_t memoryBudget_ = 0;
    std::size_t heldBytes_ = 0;                // of the pages held in memory
    std::shared_ptr<SpillFile> spill_;        // the pages past the budget
    std::string folder_;                       // the run's own folder, when it has made one
    Fd folderLock_;                            // held on it while the run lives
    std::unordered_set<std::string> written_;  // looked up at every page: a long run writes thousands
};

}  // namespace rt
