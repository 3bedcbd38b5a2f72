#include "vlmap/batches/import/export_file.h"

#include "runtime/files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/import/export_line.h"
#include "vlmap/batches/invoice_rows.h"

namespace vlmap::batchio {

namespace {

// The mode the exported file is to have: that of the file it replaces, or,
// for a new one, the user's default (0666 less the umask), which creating
// it here gives; -1 when neither can be had. `made` tells that it was
// created here.
int modeToKeep(const std::string& file, bool& made) {
    struct stat st;
    if (::stat(file.c_str(), &st) == 0) return int(st.st_mode & 07777);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    made = true;
    const int mode = ::fstat(fd, &st) == 0 ? int(st.st_mode & 07777) : -1;
    ::close(fd);
    return mode;
}

}  // namespace

ExportOutcome exportBatch(uint16_t batch, const std::string& fileName, bool generic) {
    ExportOutcome outcome;
    std::string text;
    const std::string number = BatchNoText(batch);
    APIB.BatchNo = number;
    rt::KeyRef byBatch = APIB.key("KEYBATCHNO");
    APIB.SET(byBatch, byBatch);
    while (APIB.NEXT() == 0 && APIB.BatchNo == number) {
        if (APIB.PrePaid != 0) {
            ++outcome.skipped;
            continue;
        }
        text += exportHeaderLine(APIB, generic) + "\r\n";
        ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
            text += exportDetailLine(APDB, generic) + "\r\n";
            return true;
        });
        ++outcome.written;
    }
    try {
        rt::writeFile(fileName, text);
        outcome.saved = true;
    } catch (const rt::FileError& e) {
        outcome.problems.push_back(e.code().message() + "Copying File");
    }
    return outcome;
}

}  // namespace vlmap::batchio
