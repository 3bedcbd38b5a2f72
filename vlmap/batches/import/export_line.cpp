#include "vlmap/batches/import/export_line.h"

#include <algorithm>
#include <cstdio>

#include "suite/data/invoice_files.h"

namespace vlmap::batchio {

std::string exportText(std::string_view text) {
    std::string flat(text);
    // A line break inside would end the file's line: it is written as a blank.
    std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    flat.erase(flat.find_last_not_of(' ') + 1);
    std::string out = "\"";
    for (char c : flat) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + '"';
}

std::string exportNumber(const rt::Decimal& value) {
    std::string text = value.toText();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string exportDate(rt::Date date) {
    if (rt::MONTH(date) == 0) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%2d/%04d", rt::MONTH(date), rt::DAY(date), rt::YEAR(date));
    return text;
}

namespace {

class Line {
public:
    explicit Line(std::string_view kind) : text_(kind) {}
    Line& text(std::string_view t) { return add(exportText(t)); }
    Line& number(const rt::Decimal& v) { return add(exportNumber(v)); }
    Line& date(rt::Date d) { return add(exportDate(d)); }
    Line& raw(std::string_view t) { return add(t); }
    std::string str() && { return std::move(text_); }

private:
    Line& add(std::string_view field) {
        text_ += ',';
        text_ += field;
        return *this;
    }
    std::string text_;
};

}  // namespace

std::string exportHeaderLine(const APINVBRecord& i, bool generic) {
    Line line("H");
    line.number(i.VendorID).text(i.InvoiceNo.str()).date(i.InvoiceDate).date(i.DueDate);
    line.raw(i.Type.str().empty() ? " " : i.Type.str()).text(i.Description.str());
    if (!generic) line.text(i.JobID.str()).text(i.CostCode.str());
    line.number(i.Quantity).number(i.Tax).number(i.Discount).date(i.DiscountExpires);
    if (!generic) line.number(i.Retention);
    line.text(i.PurchaseOrderID.str()).number(i.ApprovedAmount);
    return std::move(line).str();
}

std::string exportDetailLine(const APDETBRecord& d, bool generic) {
    Line line("D");
    line.number(d.Quantity).number(d.UnitCost).number(d.Amount);
    if (!generic) line.text(d.JobID.str()).text(d.CostCode.str()).text(d.EquipmentID.str()).text(d.CostCategory.str());
    line.text(d.ControlAccount.str()).text(d.Description.str());
    return std::move(line).str();
}

}  // namespace vlmap::batchio
