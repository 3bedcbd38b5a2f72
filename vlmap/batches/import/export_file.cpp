#include "vlmap/batches/import/export_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/import/export_line.h"
#include "vlmap/batches/import/work_file.h"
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
    WorkFile work(DATAPATH().str(), "Export");
    {
        std::ofstream out(work.path(), std::ios::binary | std::ios::trunc);
        if (!out) outcome.problems.push_back(std::strerror(errno) + std::string(" Creating File"));
        const std::string number = BatchNoText(batch);
        APIB.BatchNo = number;
        rt::KeyRef byBatch = APIB.key("KEYBATCHNO");
        APIB.SET(byBatch, byBatch);
        while (APIB.NEXT() == 0 && APIB.BatchNo == number) {
            if (APIB.PrePaid != 0) {
                ++outcome.skipped;
                continue;
            }
            out << exportHeaderLine(APIB, generic) << "\r\n";
            ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
                out << exportDetailLine(APDB, generic) << "\r\n";
                return true;
            });
            ++outcome.written;
        }
        out.close();
        if (!out) outcome.problems.push_back(std::strerror(errno) + std::string(" Adding Export"));
    }
    // The copy takes the private work file's mode: the file gets back its own.
    const std::string target = rt::mapPath(fileName);
    bool made = false;
    const int mode = modeToKeep(target, made);
    try {
        rt::copyFile(work.path(), fileName);
        if (mode >= 0) ::chmod(target.c_str(), mode_t(mode));
    } catch (const rt::FileError& e) {
        if (made) ::unlink(target.c_str());
        outcome.problems.push_back(e.code().message() + "Copying File");
    }
    return outcome;
}

}  // namespace vlmap::batchio
