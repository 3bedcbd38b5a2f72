#include "suite/data/local_view_manager.h"

namespace suite::data {

cl::Level LocalViewManager::Next(bool take) { return taken(cl::ViewManager::Next(), take); }
cl::Level LocalViewManager::Previous(bool take) { return taken(cl::ViewManager::Previous(), take); }

cl::Level LocalViewManager::taken(cl::Level read, bool take) {
    return read == cl::Level::Benign && take ? TakeRecord() : read;
}

}  // namespace suite::data
