#include "suite/books/entry_rows.h"

#include "runtime/decimal.h"

namespace books::entry {

namespace {

rt::Decimal money(const std::string& text) { return rt::Decimal::fromText(text.empty() ? "0" : text); }

}  // namespace

APINVBRecord invoiceRow(uint16_t batch, const Invoice& invoice, uint32_t id) {
    APINVBRecord row;
    row.InvoiceID = id;
    row.BatchNo = std::to_string(batch);
    row.VendorID = invoice.vendor;
    row.Type = invoice.type;
    row.InvoiceNo = invoice.number;
    row.InvoiceDate = invoice.date;
    row.EnterDate = invoice.date;
    row.DueDate = invoice.due;
    row.Description = invoice.description;
    row.ApprovedAmount = money(invoice.amount);
    row.PreTaxAmount = money(invoice.amount);
    row.Retention = money(invoice.retention);
    row.JobID = invoice.job;
    row.CostCode = invoice.costCode;
    row.APAccount = invoice.apAccount;
    row.SPAccount = invoice.spAccount;
    row.PayStatusFlag = "O";
    if (invoice.paidBy) {
        row.PrePaid = 1;
        row.CheckNo = invoice.paidBy->number;
        row.PaidDate = invoice.paidBy->date;
        row.CheckingAccount = invoice.paidBy->account;
        row.Payments = money(invoice.amount) - money(invoice.retention);
        row.PayStatusFlag = money(invoice.retention).isZero() ? "P" : "O";
        row.DueDate = 0;
    }
    if (invoice.more) invoice.more(row);
    return row;
}

APDETBRecord lineRow(const Invoice& invoice, const Line& line, uint32_t id, uint32_t lineId) {
    APDETBRecord row;
    row.DetailID = lineId;
    row.InvoiceID = id;
    row.DetailType = line.job.empty() ? "G/L Account" : "Job";
    row.ControlAccount = line.account;
    row.JobID = line.job;
    row.CostCode = line.costCode;
    row.Quantity = line.units;
    row.Description = line.description.empty() ? invoice.description : line.description;
    row.AccountDisplay = line.display;
    row.Amount = money(line.amount);
    row.TotalAmount = money(line.amount);
    if (invoice.paidBy) row.Payments = row.TotalAmount.value();
    return row;
}

APINVPMBRecord paymentRow(const Invoice& invoice, uint32_t id, uint32_t paymentId) {
    APINVPMBRecord row;
    row.RecordID = paymentId;
    row.InvoiceID = id;
    row.PaidDate = invoice.paidBy->date;
    row.HandCheck = 1;
    row.CheckNumber = invoice.paidBy->number;
    row.CheckingAccount = invoice.paidBy->account;
    row.AmountPaid = money(invoice.amount) - money(invoice.retention);
    row.JobID = invoice.job;
    return row;
}

APDETPMBRecord shareRow(const APDETBRecord& line, uint32_t paymentId) {
    APDETPMBRecord row;
    row.DetailID = line.DetailID;
    row.APIPID = paymentId;
    row.Amount = line.TotalAmount.value();
    return row;
}

}  // namespace books::entry
