#pragma once
// Rows the books builders write straight into the store: a failed write
// throws std::runtime_error naming the file.

#include <functional>
#include <stdexcept>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/store/file.h"

namespace books {

// Adds a row to the file (created when missing): `fill` sets its fields in
// the cleared buffer, which keeps the row added. A file the caller holds
// open stays open.
template <class R>
void add(rt::File<R>& file, const std::function<void()>& fill) {
    const bool opened = !file.isOpen();
    if (opened) {
        int code = file.OPEN();
        if (code == rt::kFileNotFound && file.CREATE() == 0) code = file.OPEN();
        if (code != 0) throw std::runtime_error("cannot open " + file.name() + ": " + rt::ERROR());
    }
    file.CLEAR();
    fill();
    const int added = file.ADD();
    if (opened) file.CLOSE();
    if (added != 0) throw std::runtime_error("cannot add a row to " + file.name() + ": " + rt::ERROR());
}

// Creates the file when it does not exist; the file is closed.
inline void create(rt::FileBase& file) {
    if (file.OPEN() == rt::kFileNotFound) {
        if (file.CREATE() != 0) throw std::runtime_error("cannot create " + file.name() + ": " + rt::ERROR());
    } else {
        file.CLOSE();
    }
}

}  // namespace books
