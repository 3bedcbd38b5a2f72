#pragma once
// FixAPDetail: subcontract invoices carry their job and cost code
// themselves and have no distribution lines. The repair removes, in one
// transaction, the first line found for each subcontract invoice; when that
// line was entered as an equipment line, the invoice takes the job and cost
// code the line's equipment id and cost category encode, provided the job
// has that cost code as a subcontract line (otherwise invoice and line are
// left alone and named in the closing message). A failed delete, write or
// commit leaves both files as they were.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlmap {

// The job and cost code an equipment line encodes: the first character of
// the equipment id, the character code of the second, the last two digits
// of "0" and the code of the third; the code of the fourth, the fifth, and
// the cost category with its trailing blanks, cut to 14.
struct EquipmentCoding {
    std::string job;
    std::string costCode;
};
EquipmentCoding DecodeEquipmentLine(std::string_view equipmentID, std::string_view costCategory);

// What a repair did.
struct DetailRepair {
    bool started = false;               // the transaction could be opened
    bool completed = false;             // everything committed
    std::string failure{};              // what failed, when not completed
    int deleted = 0;                    // lines removed
    std::vector<uint32_t> leftAlone{};  // invoices whose equipment line names no subcontract line
};

// The repair over APINV and APDETAIL (open, as JCCOST), reading only the
// subcontract invoices; `progress` is told the percentage done after each.
DetailRepair RepairSubcontractDetail(const std::function<void(double)>& progress = {});

}  // namespace vlmap

void FixAPDetail();
