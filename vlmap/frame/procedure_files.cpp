#include "vlmap/frame/procedure_files.h"

#include <stdexcept>

#include "classlib/file_manager.h"
#include "classlib/relation_manager.h"
#include "runtime/store/file.h"

namespace vlmap {

ProcedureFiles::ProcedureFiles(std::initializer_list<Entry> files) {
    for (const Entry& e : files) files_.push_back(e.file);
}

ProcedureFiles::~ProcedureFiles() { Close(); }

void ProcedureFiles::Add(Entry file) {
    if (tried_) throw std::logic_error("a procedure's files are named before they are opened");
    files_.push_back(file.file);
}

bool ProcedureFiles::Open() {
    if (tried_) return Opened();
    tried_ = true;
    for (const File& file : files_) {
        const bool open = std::visit([](auto* f) { return f->Open() == cl::Level::Benign; }, file);
        if (!open) return false;
        ++opened_;
    }
    return true;
}

void ProcedureFiles::Close() {
    while (opened_ > 0) {
        --opened_;
        std::visit([](auto* f) { f->Close(); }, files_[opened_]);
    }
}

QuietFiles::QuietFiles(std::initializer_list<rt::FileBase*> files) {
    for (rt::FileBase* file : files) {
        if (file->isOpen()) continue;
        if (file->OPEN() == 0)
            opened_.push_back(file);
        else
            all_ = false;
    }
}

QuietFiles::~QuietFiles() {
    for (auto file = opened_.rbegin(); file != opened_.rend(); ++file) (*file)->CLOSE();
}

}  // namespace vlmap
