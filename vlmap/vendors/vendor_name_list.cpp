#include "vlmap/vendors/vendor_name_list.h"

#include <algorithm>
#include <optional>

#include "classlib/file_manager.h"
#include "runtime/store/errors.h"
#include "runtime/store/view.h"
#include "runtime/window/user_port.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/vendor_colours.h"

namespace vlmap {

VendorNameListClass VendorNameList;

namespace {
// The list is the module's: it goes when the module unloads.
const bool freedAtUnload = (AtUnload([] { VendorNameList.Free(); }), true);
}  // namespace

namespace {

VendorNameRow makeRow(uint32_t vendorID, const rt::Text<50>& name, bool active) {
    VendorNameRow row;
    row.VQVENDORNAME = name;
    row.VQVENDORID = vendorID;
    if (!active) {
        row.VQFOREGROUNDNORMAL = kInactiveVendorText;
        row.VQFOREGROUNDSELECTED = kInactiveVendorSelectedText;
    }
    return row;
}

// Names in the vendor file's name order: upper-cased, trailing blanks cut.
std::string nameOrder(const rt::Text<50>& name) { return rt::UPPER(rt::CLIP(name.str())); }

// The vendor file as the fills read it.
thread_local rt::File<APVENDORRecord> VendorNames(APVENDORDeclaration(), "VENDORNAMELIST", "VNL");
thread_local cl::FileManager VendorNamesFile(VendorNames);

// The rows the flags show, read in name order under the wait cursor; nothing
// when the file could not be read. Only the three fields the list needs are read.
std::optional<std::vector<VendorNameRow>> readRows(VendorShowFlags flags) {
    std::vector<VendorNameRow> rows;
    if (!flags.active && !flags.inactive) return rows;
    rt::SETCURSOR("wait");
    const bool opened = VendorNamesFile.Open() == cl::Level::Benign;
    rt::View names(VendorNames);
    names.order(VendorNames.key("KEYVENDORNAME")).project({"VNL:VendorName", "VNL:VendorID", "VNL:Active"});
    int code = opened ? names.OPEN() : rt::kFileNotOpen;
    if (code == rt::kNoError) code = names.SET();
    while (code == rt::kNoError && (code = names.NEXT()) == rt::kNoError) {
        const bool active = VendorNames.Active != 0;
        if (active ? !flags.active : !flags.inactive) continue;
        rows.push_back(makeRow(VendorNames.VendorID, VendorNames.VendorName, active));
    }
    const bool read = code == rt::kRecordNotAvailable;
    if (opened && !read) VendorNamesFile.Errors().ThrowFile(cl::Msg::ReadFailed, VendorNamesFile.Name());
    names.CLOSE();
    if (opened) VendorNamesFile.Close();
    rt::SETCURSOR();
    if (!read) return std::nullopt;
    return rows;
}

}  // namespace

bool VendorNameListClass::empty() const {
    std::lock_guard lock(mutex_);
    return rows_.empty();
}

std::size_t VendorNameListClass::records() const {
    std::lock_guard lock(mutex_);
    return rows_.size();
}

std::vector<VendorNameRow> VendorNameListClass::rows() const {
    std::lock_guard lock(mutex_);
    return rows_;
}

bool VendorNameListClass::Fill(VendorShowFlags flags) {
    std::optional<std::vector<VendorNameRow>> rows = readRows(flags);
    std::lock_guard lock(mutex_);
    rows_ = rows ? std::move(*rows) : std::vector<VendorNameRow>();
    return rows.has_value();
}

bool VendorNameListClass::FillWhenEmpty(VendorShowFlags flags) {
    if (!empty()) return false;
    std::optional<std::vector<VendorNameRow>> rows = readRows(flags);
    if (!rows) return false;
    rows->push_back(VendorNameRow{});
    std::lock_guard lock(mutex_);
    if (!rows_.empty()) return false;  // another thread filled it meanwhile
    rows_ = std::move(*rows);
    return true;
}

void VendorNameListClass::AddOrRename(uint32_t vendorID, const std::string& name, bool active) {
    const rt::Text<50> shown(name);
    std::lock_guard lock(mutex_);
    auto at = std::find_if(rows_.begin(), rows_.end(), [&](const VendorNameRow& r) { return r.VQVENDORID == vendorID; });
    VendorNameRow row = makeRow(vendorID, shown, active);
    if (at != rows_.end()) {
        if (at->VQVENDORNAME == shown) return;
        row = *at;
        row.VQVENDORNAME = shown;
        rows_.erase(at);
    }
    const std::string order = nameOrder(shown);
    auto place = std::find_if(rows_.begin(), rows_.end(), [&](const VendorNameRow& r) {
        return r.VQVENDORID == 0 || nameOrder(r.VQVENDORNAME) > order;
    });
    rows_.insert(place, std::move(row));
}

void VendorNameListClass::Free() {
    std::lock_guard lock(mutex_);
    rows_.clear();
}

}  // namespace vlmap
