#include "vlmap/batches/import/import_preview.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "runtime/files.h"
#include "runtime/store/read_group.h"
#include "suite/data/access.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/import/import_line.h"
#include "vlmap/batches/import/import_text.h"
#include "vlmap/batches/import/work_file.h"
#include "vlmap/frame/company_record.h"

namespace vlmap::batchio {

namespace {

enum Status : uint8_t { Rejected = 0, Accepted = 1, AcceptedWithFinding = 2 };

std::string clip(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

bool accountExists(const std::string& account) {
    GLM.Account = account;
    return GLM.GET(GLM.key("KEYACCOUNT")) == 0;
}

bool costCodeExists(const std::string& job, const std::string& costCode) {
    JCC.JobID = job;
    JCC.EntryMask = costCode;
    return JCC.GET(JCC.key("KEYJOBCODETYPE")) == 0;
}

// The account a line of a one-file source books to when its batch is
// posted, or the finding that it books to none: a line with a cost code (a
// job line) books to the company's cost on open jobs of the cost type its
// code ends in, any other line to its own account.
std::string bookedAccountFinding(const std::string& costCode, const std::string& account) {
    if (!costCode.empty() && !EndsInCostType(costCode)) return "Bad Cost Code: " + costCode;
    const std::string booked = costCode.empty() ? account : JobCostAccountOf(costCode);
    return accountExists(booked) ? std::string() : "Bad Account#: " + booked;
}

class Reader {
public:
    Reader(const ImportSource& source, const std::string& companyName)
        : source_(source), layout_(parseLayout(source.layout)), companyName_(clip(companyName)) {
        preview_.source = source;
        ReadCompanyRecord();
    }

    ImportPreview run() && {
        if (source_.fileType == 0) {
            readFile(source_.headerFile, source_.headerFileHasTitles, [this](std::string_view l) { twoFileHeader(l); });
            readFile(source_.detailFile, source_.detailFileHasTitles, [this](std::string_view l) { twoFileDetail(l); });
        } else {
            readFile(source_.headerFile, source_.headerFileHasTitles, [this](std::string_view l) { oneFileLine(l); });
        }
        dropInvoicesWithNoLineTaken();
        for (ImportInvoice& invoice : preview_.invoices) {
            if (invoice.IQDETAILCOUNT == 0) continue;
            if (!invoice.IQAPPROVEDAMOUNT.value().isZero() && invoice.IQAPPROVEDAMOUNT.value() != invoice.IQDETAILTOTAL.value())
                find(0, "Totals don't match on InvoiceID: " + std::to_string(invoice.IQINVOICEID));
            if (invoice.IQTYPE == "T") invoice.IQAPPROVEDAMOUNT = invoice.IQDETAILTOTAL.value();
        }
        return std::move(preview_);
    }

private:
    template <class Take>
    void readFile(const std::string& name, bool hasTitles, Take take) {
        std::error_code ec;
        if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return;
        std::optional<WorkFile> work;
        try {
            work.emplace(DATAPATH().str(), "Import");
            rt::copyFile(name, work->path());
        } catch (const std::exception& e) {
            preview_.unread.push_back(e.what());
            return;
        }
        std::ifstream in(work->path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const ImportText read = ImportFileText(bytes);
        if (read.read == ImportText::Read::NotText) {
            preview_.unread.push_back(name + " is not text in UTF-8, UTF-16 or the Windows code page (Windows-1252).");
            return;
        }
        if (read.read == ImportText::Read::StrayByte) return find(read.line, "Not UTF-8 like the rest; the file is not read");
        const std::string& text = read.text;
        lineNo_ = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string_view line = std::string_view(text).substr(at, end - at);
            at = end + 1;
            ++lineNo_;
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (hasTitles && lineNo_ == 1) continue;
            if (clip(line).empty()) continue;
            take(line);
        }
    }

    void find(uint32_t line, const std::string& text) {
        ImportFinding f;
        f.EQRECORD = line;
        f.EQDESCRIPTION = text;
        preview_.findings.push_back(f);
    }

    // ---- reading fields ------------------------------------------------

    bool number(std::string_view field, rt::Decimal& value, int digits, int places, std::string& problem) {
        if (readNumber(field, value) && value.rounded(places).fits(digits, places)) {
            value = value.rounded(places);
            return true;
        }
        if (problem.empty()) problem = "Bad number: " + std::string(field);
        value = rt::Decimal();
        return false;
    }

    // False, with the problem, when the field is no id.
    bool id(std::string_view field, uint32_t& value, std::string& problem) {
        if (readId(field, value)) return true;
        if (problem.empty()) problem = "Bad number: " + std::string(field);
        return false;
    }

    // The fields of a line; text left out of it is listed.
    LineFields split(std::string_view line, const std::vector<LayoutItem>& items) {
        LineFields fields = splitLine(line, items, source_.format);
        if (fields.problem.empty() && !fields.note.empty()) find(lineNo_, fields.note);
        return fields;
    }

    rt::Date date(std::string_view field, std::string& problem) {
        rt::Date d = 0;
        if (!readDate(field, source_.dateFormat, d) && problem.empty()) problem = "Bad date: " + std::string(field);
        return d;
    }

    // Fills the invoice from a header line; answers the problem, if any.
    std::string readHeader(std::string_view line, ImportInvoice& iq) {
        LineFields fields = split(line, layout_.header);
        if (!fields.problem.empty()) return fields.problem;
        std::string problem;
        rt::Decimal n;
        for (std::size_t i = 0; i < layout_.header.size(); ++i) {
            const std::string& v = fields.values[i];
            const char code = layout_.header[i].code;
            if (source_.fileType == 0 && std::string_view("*ueyG").find(code) != std::string_view::npos) continue;
            switch (code) {
            case '*': iq.IQRECORDTYPE = v; break;
            case 'I':
                if (source_.fileType == 0) id(v, iq.IQINVOICEID, problem);
                break;
            case 'V': id(v, iq.IQVENDORID, problem); break;
            case '#': iq.IQINVOICENO = v; break;
            case 'D': iq.IQINVOICEDATE = date(v, problem); break;
            case 'U': iq.IQDUEDATE = date(v, problem); break;
            case 'p': iq.IQPAIDDATE = date(v, problem); break;
            case 'E': iq.IQDISCOUNTEXPIRES = date(v, problem); break;
            case 'k': iq.IQCHECKNUMBER = v; break;
            case 'a': iq.IQCHECKINGACCOUNT = v; break;
            case 'T': iq.IQTYPE = std::string(rt::cutChars(v, 1)); break;
            case 'N': iq.IQDESCRIPTION = v; break;
            case 'J': iq.IQJOBID = v; break;
            case 'C': iq.IQCOSTCODE = v; break;
            case 'Q': number(v, n, quantityDigits(), 2, problem); iq.IQQUANTITY = n; break;
            case 'X': number(v, n, 15, 2, problem); iq.IQTAX = n; break;
            case 'S': number(v, n, 15, 2, problem); iq.IQDISCOUNT = n; break;
            case 'R': number(v, n, 15, 2, problem); iq.IQRETENTION = n; break;
            case 'P': iq.IQPURCHASEORDERID = v; break;
            case 'A': number(v, n, 15, 2, problem); iq.IQAPPROVEDAMOUNT = n; break;
            case 'u': number(v, n, 31, 15, problem); iq.IQUNITCOST = n; break;
            case 'e': iq.IQEQUIPMENTID = v; break;
            case 'y': iq.IQCOSTCATEGORY = v; break;
            case 'G': iq.IQGLACCOUNT = v; break;
            default: break;
            }
        }
        return problem;
    }

    // The invoice's quantity has two places; a one-record file's is also its
    // line's, whose four places leave eleven whole digits.
    int quantityDigits() const { return source_.fileType == 2 ? 13 : 15; }

    // Fills the line from a distribution line; answers the problem, if any.
    // `invoiceRead` tells whether a two-file line's invoice id was read, even
    // where another field of the line was not.
    std::string readDetail(std::string_view line, ImportDetail& dq, bool& invoiceRead) {
        invoiceRead = false;
        LineFields fields = split(line, layout_.detail);
        if (!fields.problem.empty()) return fields.problem;
        std::string problem;
        rt::Decimal n;
        for (std::size_t i = 0; i < layout_.detail.size(); ++i) {
            const std::string& v = fields.values[i];
            switch (layout_.detail[i].code) {
            case '*': dq.DQRECORDTYPE = v; break;
            case 'I':
                if (source_.fileType == 0) invoiceRead = id(v, dq.DQINVOICEID, problem);
                break;
            case 'Q': number(v, n, 15, 4, problem); dq.DQQUANTITY = n; break;
            case 'U': number(v, n, 31, 15, problem); dq.DQUNITCOST = n; break;
            case 'A': number(v, n, 15, 2, problem); dq.DQAMOUNT = n; break;
            case 'J': dq.DQJOBID = v; break;
            case 'C': dq.DQCOSTCODE = v; break;
            case 'E': dq.DQEQUIPMENTID = v; break;
            case 'Y': dq.DQCOSTCATEGORY = v; break;
            case 'G': dq.DQGLACCOUNT = v; break;
            case 'D': dq.DQDESCRIPTION = v; break;
            default: break;
            }
        }
        return problem;
    }

    // ---- checks ----------------------------------------------------------

    // The header check: the status of the invoice and its finding (empty
    // when none). An accepted invoice's id is kept.
    Status checkHeader(ImportInvoice& iq, std::string& finding) {
        if (ids_.contains(iq.IQINVOICEID)) {
            finding = "Duplicate Invoice ID: " + std::to_string(iq.IQINVOICEID);
            return Rejected;
        }
        if (iq.IQTYPE != "S" && iq.IQTYPE != "T") iq.IQTYPE = "T";
        if (iq.IQTYPE == "S" && !costCodeExists(iq.IQJOBID.str(), iq.IQCOSTCODE.str())) {
            finding = "Cost Code: " + iq.IQCOSTCODE.str();
            return Rejected;
        }
        if (iq.IQTYPE == "T" && !iq.IQJOBID.str().empty()) {
            JCH.JobID = iq.IQJOBID.str();
            if (JCH.GET(JCH.key("KEYJOBID")) != 0) {
                finding = "Job: " + iq.IQJOBID.str();
                return Rejected;
            }
        }
        if (source_.fileType == 2) {  // the invoice's one line
            finding = bookedAccountFinding(iq.IQCOSTCODE.str(), iq.IQGLACCOUNT.str());
            if (!finding.empty()) return Rejected;
        }
        ids_.insert(iq.IQINVOICEID);
        Status status = Accepted;
        if (!vendorExists(iq.IQVENDORID)) {
            finding = "Vendor ID: " + std::to_string(iq.IQVENDORID);
            status = AcceptedWithFinding;
        }
        if (SYS.WarnDuplicateInvoiceNo && !iq.IQINVOICENO.str().empty()) {
            API.VendorID = iq.IQVENDORID;
            API.InvoiceNo = iq.IQINVOICENO.str();
            if (API.GET(API.key("KEYVENDORINVOICENO")) == 0) {
                std::string number = iq.IQINVOICENO.str();
                number.erase(0, number.find_first_not_of(' '));
                finding = "Invoice No: " + number + " already exists in " + companyName_ + ".";
                status = AcceptedWithFinding;
            }
        }
        if (source_.fileType == 2) iq.IQDETAILTOTAL = iq.IQAPPROVEDAMOUNT.value();
        if (!iq.IQCHECKINGACCOUNT.str().empty() && !accountExists(iq.IQCHECKINGACCOUNT.str())) {
            finding = "Bad Checking Account#: " + iq.IQCHECKINGACCOUNT.str();
            status = AcceptedWithFinding;
        }
        return status;
    }

    // Vendors are read once each: a file holds many invoices of few vendors.
    bool vendorExists(uint32_t id) {
        auto known = vendors_.find(id);
        if (known != vendors_.end()) return known->second;
        APV.VendorID = id;
        return vendors_[id] = APV.GET(APV.key("KEYVENDORID")) == 0;
    }

    // The distribution-line check of two-file sources: the finding that
    // refuses the line, empty when it is taken.
    std::string checkDetail(ImportDetail& dq) {
        if (!dq.DQJOBID.str().empty()) {
            if (!costCodeExists(dq.DQJOBID.str(), dq.DQCOSTCODE.str())) return "Bad Cost Code: " + dq.DQCOSTCODE.str();
            dq.DQGLACCOUNT = JobCostAccountOf(JCC.CostType.str());
        } else if (!dq.DQEQUIPMENTID.str().empty()) {
            EQC.EquipmentID = dq.DQEQUIPMENTID.str();
            EQC.CostCategory = dq.DQCOSTCATEGORY.str();
            if (EQC.GET(EQC.key("KEYRECORDID")) != 0)
                return "Bad Equipment Code: " + dq.DQEQUIPMENTID.str() + dq.DQCOSTCATEGORY.str();
            dq.DQGLACCOUNT = SYS.EquipmentCostAccount.str();
        }
        if (!accountExists(dq.DQGLACCOUNT.str())) return "Bad Account#: " + dq.DQGLACCOUNT.str();
        auto invoice = byId_.find(dq.DQINVOICEID);
        if (invoice == byId_.end()) return "Detail with no Invoice: " + std::to_string(dq.DQINVOICEID);
        ImportInvoice& iq = preview_.invoices[invoice->second];
        ++iq.IQDETAILCOUNT;
        iq.IQDETAILTOTAL += dq.DQAMOUNT.value();
        return "";
    }

    // ---- lines -------------------------------------------------------------

    // A header line read and checked; kept unless rejected.
    void header(std::string_view line) {
        ImportInvoice iq;
        if (source_.fileType != 0) iq.IQINVOICEID = ++counter_;
        std::string finding = readHeader(line, iq);
        status_ = finding.empty() ? checkHeader(iq, finding) : Rejected;
        finding_ = finding;
        if (!finding.empty()) find(lineNo_, finding);
        if (status_ == Rejected) return;
        byId_.emplace(iq.IQINVOICEID, preview_.invoices.size());
        preview_.invoices.push_back(std::move(iq));
    }

    void oneFileLine(std::string_view line) {
        const bool isHeader = source_.fileType == 2 || (!line.empty() && (line[0] == 'H' || line[0] == 'h')) ||
                              (line.size() > 1 && (line[1] == 'H' || line[1] == 'h'));
        if (isHeader) return header(line);
        if (counter_ == 0) return find(lineNo_, "Detail with no Invoice: 0");  // before the first header
        ImportDetail dq;
        dq.DQINVOICEID = counter_;
        bool invoiceRead = false;  // the line's invoice is the latest header's
        std::string problem = readDetail(line, dq, invoiceRead);
        if (status_ == Rejected) return find(lineNo_, problem.empty() ? finding_ : problem);
        if (problem.empty()) problem = bookedAccountFinding(dq.DQCOSTCODE.str(), dq.DQGLACCOUNT.str());
        if (!problem.empty()) return refuseLine(counter_, problem);
        if (status_ == AcceptedWithFinding) find(lineNo_, finding_);
        takeLine(std::move(dq));
    }

    void twoFileHeader(std::string_view line) { header(line); }

    void twoFileDetail(std::string_view line) {
        ImportDetail dq;
        bool invoiceRead = false;
        std::string problem = readDetail(line, dq, invoiceRead);
        if (problem.empty()) problem = checkDetail(dq);
        if (problem.empty()) return takeLine(std::move(dq));
        if (invoiceRead) return refuseLine(dq.DQINVOICEID, problem);
        find(lineNo_, problem);
    }

    // A distribution line refused with its finding, counted against its
    // invoice; a line kept.
    void refuseLine(uint32_t invoice, const std::string& finding) {
        find(lineNo_, finding);
        ++lines_[invoice].refused;
    }

    void takeLine(ImportDetail&& dq) {
        ++lines_[dq.DQINVOICEID].taken;
        preview_.details.push_back(std::move(dq));
    }

    // An invoice whose file gave it lines, none of them taken, is not
    // imported: written, it would stand as an invoice of none of the amounts
    // its file gave. Its lines are listed already.
    void dropInvoicesWithNoLineTaken() {
        std::erase_if(preview_.invoices, [this](const ImportInvoice& iq) {
            const auto counted = lines_.find(iq.IQINVOICEID);
            if (counted == lines_.end() || counted->second.taken > 0) return false;
            find(0, "All lines refused on InvoiceID: " + std::to_string(iq.IQINVOICEID));
            return true;
        });
    }

    const ImportSource& source_;
    Layout layout_;
    std::string companyName_;
    ImportPreview preview_;
    std::unordered_set<uint32_t> ids_;                    // the ids accepted
    std::unordered_map<uint32_t, std::size_t> byId_;     // the invoice kept under each id
    std::unordered_map<uint32_t, bool> vendors_;         // whether each vendor met exists
    struct LineCount {
        uint32_t taken = 0, refused = 0;
    };
    std::unordered_map<uint32_t, LineCount> lines_;     // the distribution lines of each invoice id
    uint32_t lineNo_ = 0;
    uint32_t counter_ = 0;
    Status status_ = Accepted;
    std::string finding_;
};

}  // namespace

ImportPreview previewImport(const ImportSource& source, const std::string& companyName) {
    rt::ReadGroup reads;  // each line's vendor, job, account and invoice checks in one read
    return Reader(source, companyName).run();
}

}  // namespace vlmap::batchio
