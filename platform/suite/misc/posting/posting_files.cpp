#include "suite/misc/posting/posting_files.h"

#include "runtime/store/errors.h"
#include "suite/misc/journal.h"

namespace suite::post {

thread_local rt::File<APBATCHRecord> Batches(APBATCHDeclaration(), "POSTAPBATCH", "PAPB");
thread_local rt::File<APINVBRecord> BatchInvoices(APINVBDeclaration(), "POSTAPINVB", "PAPIB");
thread_local rt::File<APDETBRecord> BatchLines(APDETBDeclaration(), "POSTAPDETB", "PAPDB");
thread_local rt::File<APINVPMBRecord> BatchPayments(APINVPMBDeclaration(), "POSTAPINVPMB", "PAPIPB");
thread_local rt::File<APDETPMBRecord> BatchLinePayments(APDETPMBDeclaration(), "POSTAPDETPMB", "PAPDPB");
thread_local rt::File<APINVRecord> Invoices(APINVDeclaration(), "POSTAPINV", "PAPI");
thread_local rt::File<APDETAILRecord> InvoiceLines(APDETAILDeclaration(), "POSTAPDETAIL", "PAPD");
thread_local rt::File<APINVPMTRecord> Payments(APINVPMTDeclaration(), "POSTAPINVPMT", "PAPIP");
thread_local rt::File<APDETPMTRecord> LinePayments(APDETPMTDeclaration(), "POSTAPDETPMT", "PAPDP");
thread_local rt::File<JCCOSTRecord> CostCodes(JCCOSTDeclaration(), "POSTJCCOST", "PJCC");
thread_local rt::File<PORECRecord> Receipts(PORECDeclaration(), "POSTPOREC", "PPOR");
thread_local rt::File<PODETAILRecord> OrderLines(PODETAILDeclaration(), "POSTPODETAIL", "PPOD");
thread_local rt::File<POMASTERRecord> Orders(POMASTERDeclaration(), "POSTPOMASTER", "PPOM");
thread_local rt::File<NOTESRecord> Notes(NOTESDeclaration(), "POSTNOTES", "PNOTE");
thread_local rt::File<IMAGESRecord> Attachments(IMAGESDeclaration(), "POSTIMAGES", "PIMG");
thread_local rt::File<GLFISCALRecord> Periods(GLFISCALDeclaration(), "POSTGLFISCAL", "PGLF");
thread_local rt::File<SYSTEMSRecord> System(SYSTEMSDeclaration(), "POSTSYSTEMS", "PSYS");

std::vector<rt::FileBase*> postingReadFiles() { return {&Periods, &System}; }

OpenFiles::OpenFiles(const std::vector<rt::FileBase*>& files) : files_(files) {
    for (rt::FileBase* file : files_) {
        if (file->isOpen()) continue;
        int code = file->OPEN();
        if (code == rt::kFileNotFound && file->CREATE() == 0) code = file->OPEN();
        if (code != 0) {
            std::string why = rt::ERROR();
            for (rt::FileBase* done : opened_) done->CLOSE();
            throw PostingError("the file " + file->table() + " could not be opened: " + why);
        }
        opened_.push_back(file);
    }
}

OpenFiles::~OpenFiles() {
    for (rt::FileBase* file : opened_) file->CLOSE();
}

}  // namespace suite::post
