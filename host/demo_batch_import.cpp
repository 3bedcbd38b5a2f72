#include "host/demo_batch_import.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/company.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/decimal.h"
#include "suite/data/access.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/import_layout.h"
#include "vlmap/batches/services.h"

namespace host {

namespace {

constexpr uint16_t kBatch = 1;

std::string importFile() { return (std::filesystem::path(DATAPATH().str()) / "demo-import.txt").string(); }

// Invoices as the export writes them: vendors of the demo company, jobs
// 1001 and 1002, a quote inside a description written doubled.
constexpr const char* kImportFile =
    "H,1007,\"AC-5521\", 3/ 2/2026,,T,\"Lumber and fasteners\",\"\",\"\",0,12.4,0,,0,\"\",0\r\n"
    "D,40,3.85,154,\"\",\"\",\"\",\"\",\"5000\",\"2x6 studs, 8'\"\r\n"
    "D,12,4.5,54,\"\",\"\",\"\",\"\",\"5000\",\"Joist hangers\"\r\n"
    "H,1014,\"BL-0918\", 3/ 4/2026, 4/ 3/2026,T,\"Sheathing for \"\"Oak Street\"\"\",\"\",\"\",0,0,0,,0,\"PO-77\",0\r\n"
    "D,60,14.25,855,\"\",\"\",\"\",\"\",\"5000\",\"OSB 7/16\"\"\"\r\n"
    "H,1021,\"CC-302\", 3/ 5/2026,,T,\"Ready-mix delivery\",\"\",\"\",0,0,0,,0,\"\",0\r\n"
    "D,8,142.5,1140,\"\",\"\",\"\",\"\",\"5000\",\"4000 psi, 8 yd\"\r\n"
    "H,1028,\"DE-1140\", 3/ 6/2026,,S,\"Rough-in electrical, draw 2\",\"1001\",\"0300S\",0,0,0,,1250,\"\",0\r\n"
    "D,0,0,12500,\"1001\",\"0300S\",\"\",\"\",\"\",\"Progress billing 40%\"\r\n"
    "H,1028,\"DE-1190\", 3/10/2026,,S,\"Rough-in electrical, draw 3\",\"1001\",\"0300S\",0,0,0,,500,\"\",0\r\n"
    "D,0,0,5000,\"1001\",\"0300S\",\"\",\"\",\"\",\"Progress billing 56%\"\r\n"
    "H,1056,\"HS-88\", 3/ 9/2026,,S,\"Structural steel erection\",\"1002\",\"0500S\",0,0,0,,860,\"\",0\r\n"
    "D,0,0,8600,\"1002\",\"0500S\",\"\",\"\",\"\",\"Draw 1\"\r\n";

// The built-in source of the company, its file the demo's.
void pointBuiltInSource() {
    JCL.Report = vlmap::batchio::kImportReport;
    rt::KeyRef byReport = JCL.key("KEYREPORT");
    JCL.SET(byReport, byReport);
    while (JCL.NEXT() == 0 && JCL.Report == vlmap::batchio::kImportReport)
        if (vlmap::batchio::isBuiltInTitle(JCL.ReportTitle.str())) {
            JCL.NameFrom = importFile();
            JCL.PUT();
            return;
        }
    const bool generic = GENERIC() != 0;
    JCL.CLEAR();
    JCL.Report = vlmap::batchio::kImportReport;
    JCL.ReportTitle = vlmap::batchio::builtInTitle(generic, COMPANYNAME().str());
    JCL.Layout = vlmap::batchio::builtInLayout(generic);
    JCL.Skip = 1;
    JCL.PrintOrder = "C";
    JCL.JobTo = "MM/DD/YYYY";
    JCL.NameFrom = importFile();
    JCL.ADD();
}

// The batch's invoices, printed with the sum of their lines.
void printBatch() {
    if (!openAll({&APIB, &APDB})) return;
    std::printf("invoices in batch %u:\n", unsigned(kBatch));
    const std::string number = vlmap::BatchNoText(kBatch);
    APIB.CLEAR();
    APIB.BatchNo = number;
    vlmap::ReadRowsWhile(APIB, APIB.key("KEYBATCHNO"), [&] { return APIB.BatchNo == number; }, [] {
        rt::Decimal lines;
        int count = vlmap::ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
            lines += APDB.TotalAmount.value();
            return true;
        });
        std::printf("  %-8s vendor %u type %s total %10s retention %8s tax %6s, %d line(s) totalling %s\n",
                    APIB.InvoiceNo.str().c_str(), unsigned(APIB.VendorID), APIB.Type.str().c_str(),
                    APIB.ApprovedAmount.value().toText().c_str(), APIB.Retention.value().toText().c_str(),
                    APIB.Tax.value().toText().c_str(), count, lines.toText().c_str());
        return true;
    });
    closeAll({&APDB, &APIB});
}

bool importedBefore() {
    if (!openAll({&JCL})) return false;
    bool found = false;
    JCL.SET();
    while (JCL.NEXT() == 0 && !found) found = JCL.Report == vlmap::batchio::kImportReport && JCL.TypeL == 2;
    JCL.CLOSE();
    return found;
}

void markImported() {
    if (!openAll({&JCL})) return;
    JCL.Report = vlmap::batchio::kImportReport;
    rt::KeyRef byReport = JCL.key("KEYREPORT");
    JCL.SET(byReport, byReport);
    while (JCL.NEXT() == 0 && JCL.Report == vlmap::batchio::kImportReport)
        if (vlmap::batchio::isBuiltInTitle(JCL.ReportTitle.str())) {
            JCL.TypeL = 2;  // the demo's own mark: the detail file's box, unused by a one-file source
            JCL.PUT();
        }
    JCL.CLOSE();
}

// ImportAPInv as the batch browse runs it: the batch in the APBATCH buffer.
void importIntoDemoBatch() {
    Access.APBATCH.Open();
    APB.BatchID = kBatch;
    if (Access.APBATCH.TryFetch(APB.key("KEYBATCHID")) == 0) ImportAPInv();
    Access.APBATCH.Close();
}

constexpr const char* kImportScript = R"(window "Import AP Invoices"
press ?Preview
press ?Import
)";

}  // namespace

void seedDemoBatchImport() {
    // The files the import reads, made where missing.
    if (!openAll({&EQC, &API, &APIB, &APDB, &JCH})) return;
    closeAll({&JCH, &APDB, &APIB, &API, &EQC});
    if (!openAll({&APB, &JCC, &GLM, &JCL})) return;
    APB.BatchID = kBatch;
    if (APB.GET(APB.key("KEYBATCHID")) != 0) {
        APB.CLEAR();
        APB.BatchID = kBatch;
        APB.Description = "Invoices";
        APB.ADD();
    }
    for (auto [job, code, mask] : {std::tuple{"1001", "0300", "0300S"}, {"1002", "0500", "0500S"}}) {
        JCC.JobID = job;
        JCC.EntryMask = mask;
        if (JCC.GET(JCC.key("KEYJOBCODETYPE")) == 0) continue;
        JCC.CLEAR();
        JCC.JobID = job;
        JCC.CostCode = code;
        JCC.CostType = "S";
        JCC.EntryMask = mask;
        JCC.ADD();
    }
    GLM.Account = "5000";
    if (GLM.GET(GLM.key("KEYACCOUNT")) != 0) {
        GLM.CLEAR();
        GLM.Account = "5000";
        GLM.Description = "Materials";
        GLM.ADD();
    }
    if (!std::filesystem::exists(importFile())) std::ofstream(importFile(), std::ios::binary) << kImportFile;
    pointBuiltInSource();
    closeAll({&JCL, &GLM, &JCC, &APB});
}

int runBatchImportDemo(const std::vector<std::string>& commandLine) {
    if (importedBefore()) {
        std::printf("\nThe import's demo ran in this company before:\n");
        printBatch();
        return 0;
    }
    std::printf("\nImporting %s into batch %u through the built-in source:\n%s\n", importFile().c_str(),
                unsigned(kBatch), kImportScript);
    Script script;
    readScript(kImportScript, script);
    const Procedure import{"ImportAPInv", importIntoDemoBatch, 0, "import the demo file into batch 1"};
    const int code = runUnder(import, script, commandLine);
    if (code == 0) {
        markImported();
        printBatch();
    }
    return code;
}

}  // namespace host
