#include "suite/data/access.h"

#include <array>
#include <deque>
#include <stdexcept>
#include <string>

#include "suite/data/check_files.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/module_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

namespace {

struct NoFields {};

// A file kept without a buffer is declared with no fields and no keys, under
// its own name as table and prefix.
const rt::Declaration& bareDeclaration(std::string_view name) {
    static const std::deque<rt::Declaration> declarations = [] {
        std::deque<rt::Declaration> all;
        for (const suite::data::ModuleFile& file : suite::data::moduleFiles())
            if (!file.declaration) all.push_back(rt::Declare<NoFields>(file.name, file.name));
        return all;
    }();
    for (const rt::Declaration& d : declarations)
        if (d.name() == name) return d;
    throw std::logic_error(std::string(name) + " is not a file kept without a buffer");
}

struct BareBuffers {
#define VLM_SKIP(...)
#define VLM_BARE_BUFFER(name) rt::File<NoFields> name{bareDeclaration(#name)};
    VLM_MODULE_FILES(VLM_SKIP, VLM_BARE_BUFFER)
#undef VLM_BARE_BUFFER
#undef VLM_SKIP
};

BareBuffers& bare() {
    thread_local BareBuffers buffers;
    return buffers;
}

}  // namespace

thread_local AccessFiles Access{
#define VLM_ON_BUFFER(name, buffer) cl::FileManager(buffer),
#define VLM_ON_BARE(name) cl::FileManager(bare().name),
    VLM_MODULE_FILES(VLM_ON_BUFFER, VLM_ON_BARE)
#undef VLM_ON_BARE
#undef VLM_ON_BUFFER
};

namespace suite::data {

std::span<cl::FileManager* const> fileManagers() {
    thread_local const std::array all{
#define VLM_ADDRESS(name, ...) &Access.name,
        VLM_MODULE_FILES(VLM_ADDRESS, VLM_ADDRESS)
#undef VLM_ADDRESS
    };
    return all;
}

cl::FileManager* fileManager(std::string_view name) {
    const ModuleFile* file = moduleFile(name);
    return file ? fileManagers()[std::size_t(file - moduleFiles().data())] : nullptr;
}

}  // namespace suite::data
