#include "suite/misc/viewers.h"

#include "runtime/text.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"

namespace {

std::string addressLine(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts)
        if (!part.empty()) line += (line.empty() ? "" : ", ") + part;
    return line;
}

}  // namespace

void DISPLAYMAP() {
    std::string owner = JOBFIELD.str();
    suite::Call& call = suite::logCall("DISPLAYMAP", {{"JOBFIELD", owner}});
    if (owner == "Vendor")
        call.note("address", addressLine({APV.Address.str(), APV.Address2.str(), APV.City.str(), APV.State.str(),
                                          APV.Zip.str()}));
    else if (owner == "ShipTo")
        call.note("address", addressLine({ARS.Address1.str(), ARS.Address2.str(), ARS.City.str(), ARS.State.str(),
                                          ARS.Zip.str()}));
}

void BROWSEENVELOPE() {
    std::string request = REPORTFILTER.str();
    suite::Call& call = suite::logCall("BROWSEENVELOPE", {{"REPORTFILTER", request}});
    std::size_t gap = request.find("  ");
    if (gap == std::string::npos) return;
    call.note("owner", request.substr(0, gap)).note("number", rt::CLIP(rt::LEFT(request.substr(gap), request.size())));
}

std::string PLAYTRAINING(std::string_view topic) {
    suite::logCall("PLAYTRAINING", {{"topic", std::string(topic)}});
    return {};
}

void OVVIEWAPINV() {
    suite::logCall("OVVIEWAPINV", {{"GLOBALREQUEST", std::to_string(GLOBALREQUEST)},
                                   {"DECIMALVARIABLE", DECIMALVARIABLE.value().toText()},
                                   {"API:InvoiceID", std::to_string(API.InvoiceID)},
                                   {"BADTYPE", BADTYPE.str()},
                                   {"CLOSEALL", std::to_string(CLOSEALL)}});
}

void OVVIEWPO() { suite::logCall("OVVIEWPO", {{"POM:POID", std::to_string(POM.POID)}}); }

void VIEWSUBCONTRACT() {
    suite::logCall("VIEWSUBCONTRACT", {{"JOBFIELD", JOBFIELD.str()}, {"CODETYPEGROUPFIELD", CODETYPEGROUPFIELD.str()}});
}
