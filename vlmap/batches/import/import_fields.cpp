#include "vlmap/batches/import/import_fields.h"

#include <utility>

#include "vlmap/batches/import/import_layout.h"

namespace vlmap::batchio {

thread_local std::vector<FieldItem> HeaderFieldQueue;
thread_local std::vector<FieldItem> DetailFieldQueue;
thread_local std::string ItemRequest;
thread_local std::size_t ItemIndex = 0;
thread_local uint8_t NextHeaderItemNumber = 0;
thread_local uint8_t NextDetailItemNumber = 0;

namespace {

using Names = std::vector<std::pair<char, const char*>>;

const Names& names(bool detail) {
    static const Names header = {
        {'*', "Record Type (H)"}, {'I', "Invoice ID"},       {'V', "Vendor ID"},        {'#', "Invoice Number"},
        {'D', "Invoice Date"},    {'U', "Due Date"},         {'p', "Paid Date"},        {'k', "Check Number"},
        {'a', "Checking Account"}, {'T', "Invoice Type"},    {'N', "Description"},      {'J', "Job ID"},
        {'C', "Cost Code"},       {'Q', "Quantity"},         {'X', "Tax Amount"},       {'S', "Discount Amount"},
        {'E', "Discount Expires"}, {'R', "Retention Amount"}, {'P', "Purchase Order"},  {'A', "Total Amount"},
        {'u', "Unit Cost"},       {'e', "Equipment ID"},     {'y', "Cost Category"},    {'G', "GL Account"},
        {'0', "Unused"}};
    static const Names details = {{'*', "Record Type (D)"}, {'I', "Invoice ID"},   {'Q', "Quantity"},
                                  {'U', "Unit Cost"},       {'A', "Amount"},       {'J', "Job ID"},
                                  {'C', "Cost Code"},       {'E', "Equipment ID"}, {'Y', "Cost Category"},
                                  {'G', "GL Account"},      {'D', "Description"},  {'0', "Unused"}};
    return detail ? details : header;
}

std::vector<FieldItem> toQueue(bool detail, const std::vector<LayoutItem>& items) {
    std::vector<FieldItem> queue;
    for (const LayoutItem& item : items) {
        FieldItem f;
        f.FQFIELD = fieldName(detail, item.code);
        f.FQLENGTH = uint8_t(item.length);
        queue.push_back(f);
    }
    renumber(queue);
    return queue;
}

std::vector<LayoutItem> toItems(bool detail, const std::vector<FieldItem>& queue) {
    std::vector<LayoutItem> items;
    for (const FieldItem& f : queue) items.push_back({fieldCode(detail, f.FQFIELD.str()), f.FQLENGTH});
    return items;
}

std::vector<std::string> without(std::vector<std::string> all, std::initializer_list<const char*> left) {
    for (const char* name : left) std::erase(all, name);
    return all;
}

}  // namespace

std::string fieldName(bool detail, char code) {
    for (const auto& [c, name] : names(detail))
        if (c == code) return name;
    return "Unused";
}

char fieldCode(bool detail, std::string_view name) {
    for (const auto& [c, n] : names(detail))
        if (name == n) return c;
    return '0';
}

void layoutToQueues(std::string_view layout) {
    const Layout parsed = parseLayout(layout);
    HeaderFieldQueue = toQueue(false, parsed.header);
    DetailFieldQueue = toQueue(true, parsed.detail);
}

std::string queuesToLayout() {
    return layoutString({toItems(false, HeaderFieldQueue), toItems(true, DetailFieldQueue)});
}

void renumber(std::vector<FieldItem>& queue) {
    int position = 1;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        queue[i].FQNUMBER = uint8_t(i + 1);
        queue[i].FQPOSITION = uint8_t(position);
        position += queue[i].FQLENGTH;
    }
}

std::vector<std::string> headerChoices(int fileType, bool generic) {
    if (fileType == 0) {
        if (!generic)
            return {"Invoice ID",       "Vendor ID",       "Invoice Number",   "Invoice Date",     "Due Date",
                    "Invoice Type",     "Description",     "Job ID",           "Cost Code",        "Quantity",
                    "Tax Amount",       "Discount Amount", "Discount Expires", "Retention Amount", "Purchase Order",
                    "Total Amount",     "Unused"};
        return {"Invoice ID",  "Vendor ID", "Invoice Number",  "Invoice Date",     "Due Date",
                "Paid Date",   "Check Number", "Checking Account", "Invoice Type", "Description",
                "Quantity",    "Tax Amount", "Discount Amount", "Discount Expires", "Retention Amount",
                "Purchase Order", "Total Amount", "Unused"};
    }
    if (fileType == 1) {
        std::vector<std::string> all = {"Record Type (H)", "Vendor ID",       "Invoice Number",   "Invoice Date",
                                        "Due Date",        "Paid Date",       "Check Number",     "Checking Account",
                                        "Invoice Type",    "Description",     "Job ID",           "Cost Code",
                                        "Quantity",        "Tax Amount",      "Discount Amount",  "Discount Expires",
                                        "Retention Amount", "Purchase Order", "Total Amount",     "Unused"};
        return generic ? without(all, {"Job ID", "Cost Code"}) : all;
    }
    std::vector<std::string> all = {"Vendor ID",       "Invoice Number",   "Invoice Date",     "Due Date",
                                    "Paid Date",       "Check Number",     "Checking Account", "Invoice Type",
                                    "Description",     "Tax Amount",       "Discount Amount",  "Discount Expires",
                                    "Retention Amount", "Purchase Order",  "Total Amount",     "Quantity",
                                    "Unit Cost",       "Job ID",           "Cost Code",        "Equipment ID",
                                    "Cost Category",   "GL Account",       "Unused"};
    return generic ? without(all, {"Retention Amount", "Job ID", "Cost Code"}) : all;
}

std::vector<std::string> detailChoices(int fileType, bool generic) {
    if (generic) return {"Invoice ID", "Quantity", "Unit Cost", "Amount", "GL Account", "Description", "Unused"};
    return {fileType == 1 ? "Record Type (D)" : "Invoice ID", "Quantity", "Unit Cost", "Amount", "Job ID",
            "Cost Code", "Equipment ID", "Cost Category", "GL Account", "Description", "Unused"};
}

}  // namespace vlmap::batchio
