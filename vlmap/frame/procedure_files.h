#pragma once
// The files a procedure opens: one list, opened once in its order and closed
// in the reverse order, whatever way the procedure ends. A file of the list
// that could not be opened stops the opening; only the files opened before
// it are closed.
//
//     vlmap::ProcedureFiles files{Access.APVENDOR, Relate.USERFILE};
//     if (!files.Open()) return cl::Level::Notify;   // in Init
//     ...
//     files.Close();                                  // in Kill
//
// A relation manager opens its file and the files related to it.

#include <initializer_list>
#include <variant>
#include <vector>

namespace cl {
class FileManager;
class RelationManager;
}  // namespace cl
namespace rt {
class FileBase;
}

namespace vlmap {

class ProcedureFiles {
public:
    using File = std::variant<cl::FileManager*, cl::RelationManager*>;

    // Names the file; it is opened by Open.
    struct Entry {
        Entry(cl::FileManager& file) : file(&file) {}
        Entry(cl::RelationManager& relation) : file(&relation) {}
        File file;
    };

    ProcedureFiles() = default;
    ProcedureFiles(std::initializer_list<Entry> files);
    ~ProcedureFiles();
    ProcedureFiles(const ProcedureFiles&) = delete;
    ProcedureFiles& operator=(const ProcedureFiles&) = delete;

    // Adds a file to the end of the list; only before Open.
    void Add(Entry file);
    // Opens every file in order; false when one could not be opened (the
    // file manager has told the user). A second Open does nothing and answers
    // as the first did.
    bool Open();
    // Whether every file of the list was opened (until Close).
    bool Opened() const { return opened_ == files_.size() && tried_; }
    // Closes the files opened, the last first. Once; later calls do nothing.
    void Close();

private:
    std::vector<File> files_;
    std::size_t opened_ = 0;  // how many of files_, from the first, are open
    bool tried_ = false;
};

// Files a procedure only reads where a file that cannot be opened is no
// error of its own (it then acts as if the record were not found): each file
// not open yet on this thread is opened without a message, and closed again
// when the object goes.
class QuietFiles {
public:
    QuietFiles(std::initializer_list<rt::FileBase*> files);
    ~QuietFiles();
    QuietFiles(const QuietFiles&) = delete;
    QuietFiles& operator=(const QuietFiles&) = delete;

    // Whether every file is open.
    bool Opened() const { return all_; }

private:
    std::vector<rt::FileBase*> opened_;  // by this object
    bool all_ = true;
};

}  // namespace vlmap
