#include "suite/standin/buffer.h"

#include "runtime/store/errors.h"

namespace suite {

UseFile::UseFile(rt::FileBase& file) : file_(file) {
    if (file_.isOpen()) {
        ok_ = true;
        return;
    }
    int code = file_.OPEN();
    if (code == rt::kFileNotFound && file_.CREATE() == 0) code = file_.OPEN();
    ok_ = opened_ = code == 0;
}

UseFile::~UseFile() {
    if (opened_) file_.CLOSE();
}

SavedRecord::SavedRecord(rt::FileBase& file)
    : file_(file), copy_(file.declaration().record().create()) {
    file_.declaration().record().copy(copy_, file_.recordData());
}

SavedRecord::~SavedRecord() { file_.declaration().record().destroy(copy_); }

void SavedRecord::restore() { file_.declaration().record().copy(file_.recordData(), copy_); }

bool locate(rt::FileBase& file) {
    const rt::Declaration& declaration = file.declaration();
    const auto& keys = declaration.keys();
    for (int i = 0; i < int(keys.size()); ++i)
        if (keys[std::size_t(i)].unique) {
            SavedRecord wanted(file);
            if (file.GET(rt::KeyRef{&declaration, i}) == 0) return true;
            wanted.restore();
            return false;
        }
    SavedRecord wanted(file);
    if (keys.empty()) {
        file.SET();
    } else {
        rt::KeyRef first{&declaration, 0};
        file.SET(first, first);
    }
    while (file.NEXT() == 0)
        if (file.sameRecord(wanted.data())) return true;
    wanted.restore();
    return false;
}

}  // namespace suite
