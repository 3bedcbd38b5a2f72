#pragma once
// Commands of the trade invoice form that work on the APINVB buffer and
// the files, apart from the window: the duplicate-invoice test, the job
// typed, the description carried into the lines, the remit-to address and
// the attachments.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"
#include "vlmap/invoices/invoice_form_texts.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

enum class DuplicateAnswer {
    None,         // no duplicate, or the test is off
    Keep,         // an unposted duplicate kept: on to the job
    KeepAndStop,  // a posted duplicate kept: to the job, the entry ends
    Retype,       // the user types another number
    Viewed,       // the posted invoice was shown
    KeptPosted,   // a posted duplicate kept: on to the job, then the batch test
};

// With the company's duplicate warning on and an invoice number typed: a
// posted invoice of the vendor with that number is offered to keep, retype
// or view (OVVIEWAPINV); else another unposted invoice of the vendor with
// that number, dated in the question, to keep or retype. The form's own
// row is not written for the test.
DuplicateAnswer TestDuplicateInvoice();

// The same test as the subcontract and retention forms ask it, Yes changing
// the number: a posted duplicate offers to change the number, keep it or
// view the invoice, and the batches are searched after a kept or viewed
// one; an unposted duplicate (in any batch) offers to re-enter the number.
DuplicateAnswer TestDuplicateInvoiceToChange();

// The job typed into the invoice: a job number as it is, else the start of
// a job's name (JobByName, the picker at `place`); then filled up with "0"
// to JOBIDLEN. False when the picker was dismissed (the job is blank).
bool CompleteTypedJob(rt::Text<10>& job, double place);

// The job of the invoice checked: a closed job is refused, an inactive one
// asked about, in the form's words; either refusal clears the job and its
// name. The name is set from the job otherwise. False on a refusal.
// `what` names what is assigned in the question ("invoice", "backcharge").
bool AcceptInvoiceJob(rt::Text<10>& job, rt::Text<50>& jobName, const InvoiceFormTexts& texts,
                      std::string_view what = "invoice");

// Every line of the invoice whose description is `previous` takes `now`,
// in one transaction over APDETB when it can be had within 5 seconds.
void CarryDescriptionToLines(uint32_t invoice, const std::string& previous, const std::string& now);

// "Remit To Location" on the batch invoice in APIB: where its payment goes,
// chosen there, is kept in the buffer (APIB:RemitToID) until the form saves
// the invoice; Cancel leaves it as it was.
void ChooseBatchInvoiceRemitTo();

// The caption of a new attachment of the invoice in APIB: the file's name
// when the setting AttachmentCaption is "F" (or missing), else "Invoice #n
// from Vendor (v) name", at most 50 characters.
std::string InvoiceAttachmentCaption(std::string_view path);

// Attaches the files to the invoice in APIB; answers how many.
int AttachInvoiceFiles(const std::vector<std::string>& paths);

}  // namespace vlmap
