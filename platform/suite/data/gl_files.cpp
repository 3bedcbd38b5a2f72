#include "suite/data/gl_files.h"

const rt::Declaration& GLMASTERDeclaration() {
    using R = GLMASTERRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLMASTER", "GLM")
        .skip(4)
        .field("Account", &R::Account)
        .skip(88)
        .field("NextCheckNumber", &R::NextCheckNumber)
        .field("NextVoucherNumber", &R::NextVoucherNumber)
        .field("Description", &R::Description)
        .field("AccountType", &R::AccountType)
        .key("KEYACCOUNT", {rt::asc("Account")}, rt::Unique);
    return declaration;
}

const rt::Declaration& GLTRANSDeclaration() {
    using R = GLTRANSRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLTRANS", "GLT")
        .field("RecordID", &R::RecordID)
        .skip(2)
        .field("Account", &R::Account)
        .field("FP", &R::FP)
        .field("FPLabel", &R::FPLabel)
        .field("Source", &R::Source)
        .field("JournalNo", &R::JournalNo)
        .skip(3)
        .field("TransDate", &R::TransDate, rt::Kind::Date)
        .field("Posted", &R::Posted)
        .skip(8)
        .field("CheckNo", &R::CheckNo)
        .skip(113)
        .field("Description", &R::Description)
        .field("DebitCredit", &R::DebitCredit)
        .field("Amount", &R::Amount)
        .skip(9)
        .field("VendorID", &R::VendorID)
        .field("TransFlag", &R::TransFlag)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique)
        .key("KEYCHECKNO", {rt::asc("CheckNo")}, rt::NoCase)
        .key("KEYACCOUNTFP", {rt::asc("Account"), rt::asc("FP")})
        .key("KEYACCOUNTNUMBER", {rt::asc("Account")})
        .key("KEYJOURNALNO", {rt::asc("JournalNo")});
    return declaration;
}

const rt::Declaration& GLTRANSBDeclaration() {
    using R = GLTRANSBRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLTRANSB", "GLTB")
        .skip(4)
        .field("GroupID", &R::GroupID)
        .skip(29)
        .field("TransDate", &R::TransDate, rt::Kind::Date)
        .skip(9)
        .field("CheckNo", &R::CheckNo)
        .skip(113)
        .field("Description", &R::Description)
        .skip(1)
        .field("Amount", &R::Amount)
        .key("KEYGROUPID", {rt::asc("GroupID")});
    return declaration;
}

const rt::Declaration& GLTRANSGROUPDeclaration() {
    using R = GLTRANSGROUPRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLTRANSGROUP", "GLTG")
        .field("GroupID", &R::GroupID)
        .skip(17)
        .field("CheckDate", &R::CheckDate, rt::Kind::Date)
        .skip(26)
        .field("CheckNo", &R::CheckNo)
        .skip(20)
        .field("PayeeName", &R::PayeeName)
        .field("Address1", &R::Address1)
        .field("Address2", &R::Address2)
        .field("Address3", &R::Address3)
        .skip(50)
        .field("Reference3", &R::Reference3)
        .field("Reference2", &R::Reference2)
        .field("Reference1", &R::Reference1)
        .skip(6)
        .field("AccountLine", &R::AccountLine)
        .key("KEYGROUPID", {rt::asc("GroupID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& GLBANKDeclaration() {
    using R = GLBANKRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLBANK", "GLBK")
        .skip(5)
        .field("Account", &R::Account)
        .skip(4)
        .field("BankName", &R::BankName)
        .field("Address1", &R::Address1)
        .field("Address2", &R::Address2)
        .field("City", &R::City)
        .field("State", &R::State)
        .field("Zip", &R::Zip)
        .skip(160)
        .field("BankAccount", &R::BankAccount)
        .field("ABARouting", &R::ABARouting)
        .skip(678)
        .field("CheckFormat", &R::CheckFormat)
        .field("FormMakerFile", &R::FormMakerFile)
        .key("KEYACCOUNT", {rt::asc("Account")}, rt::Unique);
    return declaration;
}

const rt::Declaration& GLFISCALDeclaration() {
    using R = GLFISCALRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLFISCAL", "GLF")
        .field("FiscalPeriod", &R::FiscalPeriod)
        .field("Description", &R::Description)
        .field("StartDate", &R::StartDate, rt::Kind::Date)
        .field("EndDate", &R::EndDate, rt::Kind::Date)
        .field("Status", &R::Status)
        .field("Label", &R::Label)
        .key("KEYFISCALPERIODDOWN", {rt::desc("FiscalPeriod")}, rt::Unique)
        .key("KEYFISCALPERIODUP", {rt::asc("FiscalPeriod")}, rt::Unique);
    return declaration;
}

const rt::Declaration& GLBALDeclaration() {
    using R = GLBALRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLBAL", "GLBAL")
        .skip(4)
        .field("Account", &R::Account)
        .field("FiscalPeriod", &R::FiscalPeriod)
        .skip(8)
        .field("Balance", &R::Balance)
        .key("KEYACCOUNTFP", {rt::asc("Account"), rt::asc("FiscalPeriod")}, rt::Unique);
    return declaration;
}

const rt::Declaration& GLAMORTDeclaration() {
    using R = GLAMORTRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLAMORT", "GLA")
        .field("APInvoiceID", &R::APInvoiceID)
        .field("Processed", &R::Processed)
        .field("APLinked", &R::APLinked)
        .key("KEYAPINVOICEID", {rt::asc("APInvoiceID")});
    return declaration;
}

const rt::Declaration& GLRECDeclaration() {
    using R = GLRECRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLREC", "GLR")
        .field("RecordID", &R::RecordID)
        .field("Date", &R::Date, rt::Kind::Date)
        .key("KEYRECORDID", {rt::asc("RecordID")}, rt::Unique);
    return declaration;
}

const rt::Declaration& GLRECTRNDeclaration() {
    using R = GLRECTRNRecord;
    static const rt::Declaration declaration = rt::Declare<R>("GLRECTRN", "GLRT")
        .field("GLTransID", &R::GLTransID)
        .field("RecID", &R::RecID)
        .key("KEYGLTRANSID", {rt::asc("GLTransID")});
    return declaration;
}

thread_local rt::File<GLMASTERRecord> GLM(GLMASTERDeclaration());
thread_local rt::File<GLTRANSRecord> GLT(GLTRANSDeclaration());
thread_local rt::File<GLTRANSBRecord> GLTB(GLTRANSBDeclaration());
thread_local rt::File<GLTRANSGROUPRecord> GLTG(GLTRANSGROUPDeclaration());
thread_local rt::File<GLBANKRecord> GLBK(GLBANKDeclaration());
thread_local rt::File<GLFISCALRecord> GLF(GLFISCALDeclaration());
thread_local rt::File<GLBALRecord> GLBAL(GLBALDeclaration());
thread_local rt::File<GLAMORTRecord> GLA(GLAMORTDeclaration());
thread_local rt::File<GLRECRecord> GLR(GLRECDeclaration());
thread_local rt::File<GLRECTRNRecord> GLRT(GLRECTRNDeclaration());
