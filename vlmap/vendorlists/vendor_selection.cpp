#include "vlmap/vendorlists/vendor_selection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/text.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::vendorlists {

namespace {

using Fields = VendorListFields;

struct Cover {
    Insurance kind;
    std::uint8_t APVENDORRecord::*onFile;
    std::int32_t APVENDORRecord::*expires;
};
constexpr Cover kCovers[] = {
    {Insurance::WorkersComp, &APVENDORRecord::WCompFile, &APVENDORRecord::WCompExpire},
    {Insurance::GeneralLiability, &APVENDORRecord::LiabFile, &APVENDORRecord::LiabExpire},
    {Insurance::ExcessLiability, &APVENDORRecord::ExLiabFile, &APVENDORRecord::ExLiabExpire},
    {Insurance::Auto, &APVENDORRecord::AutoFile, &APVENDORRecord::AutoExpire},
};

bool coverPasses(const Cover& cover, rt::Date today) {
    const bool expired = Fields::hasExpired(cover.kind) != 0;
    const bool within = Fields::expiresWithin(cover.kind) != 0;
    const APVENDORRecord& vendor = APV.record();
    if ((!expired && !within) || vendor.*cover.onFile == 0) return false;
    const std::int64_t expiry = vendor.*cover.expires;
    const std::int64_t days = Fields::days(cover.kind);
    if (!within) return expiry < today;
    if (!expired) return today <= expiry && expiry <= today + days;
    return expiry <= today + std::max<std::int64_t>(days, 0);
}

std::string nameKey(const std::string& name) { return rt::UPPER(rt::CLIP(name)); }

}  // namespace

bool LabelInsuranceSelects(rt::Date today) {
    for (const Cover& cover : {kCovers[0], kCovers[1]}) {
        const APVENDORRecord& vendor = APV.record();
        const std::int64_t expiry = vendor.*cover.expires;
        if (vendor.*cover.onFile == 0 || expiry == 0) continue;
        const bool expired = Fields::hasExpired(cover.kind) != 0;
        const bool within = Fields::expiresWithin(cover.kind) != 0;
        const std::int64_t last = today + Fields::days(cover.kind);
        if (expired && within ? expiry >= last : expired ? expiry >= today : within && (expiry < today || expiry > last))
            return false;
    }
    return true;
}

const rt::FieldList& LabelFields() {
    static const rt::FieldList fields(
        APVENDORDeclaration(),
        {"VendorID", "VendorName", "Type",     "MailingList", "Active", "WCompFile", "WCompExpire", "LiabFile",
         "LiabExpire", "UD1",      "UD2",      "UD3",         "UD4",    "UD5",       "UD6",         "UD7",
         "UD8",        "UD9",      "UD10",     "UD11",        "UD12",   "UD13",      "UD14",        "UD15",
         "Address",    "Address2", "City",     "State",       "Zip",    "Phone",     "Fax",         "Email",
         "WebSite",    "Contact"});
    return fields;
}

bool InsuranceSelects(rt::Date today) {
    bool asked = false;
    for (const Cover& cover : kCovers) {
        if (Fields::hasExpired(cover.kind) == 0 && Fields::expiresWithin(cover.kind) == 0) continue;
        asked = true;
        if (coverPasses(cover, today)) return true;
    }
    return !asked;
}

void ForEachSelectedVendor(const SelectionRules& rules, const std::function<void()>& take) {
    const std::string label = APLimitsFormat().label;
    const std::uint32_t format = APL.LimitID;
    const bool byNumber = Fields::printOrder() == "I";
    const bool range = Fields::vendorSelection() == 1;
    const bool list = Fields::vendorSelection() == 2;
    const std::string type = rt::CLIP(Fields::vendorType().str());
    const std::uint32_t lastNumber = APL.VendorTo;
    const std::string lastName = nameKey(Fields::nameTo().str());
    const std::vector<UserCondition> conditions =
        VendorUDLimitFlag != 0 ? ListConditions(label, format, "APVendorUD") : std::vector<UserCondition>{};
    const rt::Date today = rt::TODAY();

    APV.CLEAR();
    if (range) {
        if (byNumber)
            APV.VendorID = APL.VendorFrom;
        else
            APV.VendorName = Fields::nameFrom();
    }
    const rt::KeyRef key = APV.key(byNumber ? "KEYVENDORID" : "KEYVENDORNAME");
    RequireRead(rules.labels ? APV.SET(key, key, LabelFields()) : APV.SET(key, key));
    while (RowRead(APV.NEXT())) {
        if (range && (byNumber ? APV.VendorID > lastNumber : nameKey(APV.VendorName.str()) > lastName)) break;
        if (list && !ListHoldsNumber(label, format, "VendorID", APV.VendorID)) continue;
        if (type != "B" && rt::CLIP(APV.Type.str()) != type) continue;
        if (rules.skipUnnamed && (APV.VendorID == 0 || APV.VendorName.empty())) continue;
        if (Fields::mailingListOnly() == 1 && APV.MailingList == 0) continue;
        if (Fields::skipInactive() != 0 && APV.Active == 0) continue;
        if (Fields::oneJobOnly() != 0 && !JobVendorListed(static_cast<std::int32_t>(APV.VendorID))) continue;
        if (!(rules.labels ? LabelInsuranceSelects(today) : InsuranceSelects(today))) continue;
        if (!MeetsUserConditions(APV.record(), conditions)) continue;
        take();
    }
}

}  // namespace vlmap::vendorlists
