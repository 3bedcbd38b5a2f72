#pragma once
// Files another user holds: a thread signed on to the test's company folder
// opens them and holds them in its transaction while the object lives, as a
// user whose work is writing them would; it rolls back and closes them when
// the object goes. The files are named in that thread (`files` runs there),
// since each thread has its own buffers:
//
//     const HeldFiles held(dir.path(), [] { return std::vector<rt::FileBase*>{&APIB, &APDB}; });

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/store/file.h"
#include "runtime/store/transaction.h"
#include "support/sign_on.h"

namespace vlmtest {

class HeldFiles {
public:
    HeldFiles(const std::filesystem::path& folder, const std::function<std::vector<rt::FileBase*>()>& files)
        : other_([this, folder, files] {
              signOn(folder);
              const std::vector<rt::FileBase*> held = files();
              for (rt::FileBase* file : held) file->OPEN();
              rt::LOGOUT(1, held);
              stage_ = 1;
              while (stage_ != 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
              rt::ROLLBACK();
              for (rt::FileBase* file : held) file->CLOSE();
          }) {
        while (stage_ != 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~HeldFiles() {
        stage_ = 2;
        other_.join();
    }
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

private:
    std::atomic<int> stage_ = 0;
    std::thread other_;
};

}  // namespace vlmtest
