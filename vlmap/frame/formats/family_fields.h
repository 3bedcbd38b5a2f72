#pragma once
// What each family of APLIMITS formats keeps in the fields of the shared
// record, by the family's own names. A family reads and writes its fields
// through these, never through a field's stored name that means something
// else to it (the aging family's account range lives in LienCPFilename).
// All act on the calling thread's APLIMITS buffer.

#include <cstdint>

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/report_files.h"

namespace vlmap {

// What a family's formats select by: 0 all, 1 the range, 2 the format's list.
enum class Selection : std::uint8_t { All = 0, Range = 1, List = 2 };

// "Posted Invoice Analysis": the aging reports and the co-payee report.
struct AgingFields {
    static std::uint8_t& accountSelection() { return APL.DuplicateNumber; }  // Selection
    static rt::Text<250>& accountFrom() { return APL.LienCPFilename; }       // 12 characters used
    static rt::Text<250>& accountTo() { return APL.LienUPFilename; }
    static rt::Text<10>& vendorOrder() { return APL.CostCodeTo; }  // "A" by name, "N" by number
    static std::uint8_t& checksSelected() { return APL.SelectedRef; }
    static rt::Text<50>& checkFrom() { return APL.NameFrom; }
    static rt::Text<50>& checkTo() { return APL.NameTo; }
    static rt::Text<10>& dueDatePreset() { return APL.LabelFormat; }  // "User", "1-30" ... "121+"
    static std::uint8_t& cashProjection() { return APL.VendorsWithNoInvoices; }
    static std::uint8_t& netOfDiscounts() { return APL.SelectedCostCodes; }
    static std::uint8_t& pagePerVendor() { return APL.Overpayments; }
    static std::uint8_t& heldOnly() { return APL.PayStatusUnposted; }
    static std::uint8_t& insurance() { return APL.SelectedInvoices; }
    static std::uint8_t& retentionInAging() { return APL.RetentionInAging; }
    static rt::Text<1>& vendorType() { return APL.PrintOrder; }  // "V", "S", "B"
    static rt::Dec<15, 2>& historicalPeriod() { return APL.RefFrom; }
};

// "Subcontract Report": the subcontract status reports.
struct SubcontractFields {
    static std::uint8_t& inactiveJobs() { return APL.PayStatusUnposted; }     // 1 included
    static rt::Text<10>& groupCode() { return APL.LabelFormat; }              // three characters used
    static std::uint8_t& inactiveVendors() { return APL.SelectedRef; }        // 1 included
    static rt::Text<50>& pagination() { return APL.NameTo; }                  // "J" per job, "S" per vendor
    static rt::Text<1>& order() { return APL.PrintOrder; }                    // "N" by number, "A" by name
    static std::uint8_t& uncompletedOnly() { return APL.NonJob; }
    static rt::Dec<5, 0>& tolerance() { return APL.FPTo; }                    // whole currency units
    static std::uint8_t& accrual() { return APL.Overpayments; }
    static std::uint8_t& fieldReportsCurrent() { return APL.DuplicateNumber; }
    static std::uint8_t& materials() { return APL.DuplicateAmount; }          // 0 subcontracts, 1 materials
    static rt::Dec<15, 2>& projectManager() { return APL.RefFrom; }           // employee number; 0 all
    static rt::Dec<15, 2>& superintendent() { return APL.RefTo; }
};

// "Open As Of": the open-as-of listing.
struct AsOfFields {
    static rt::Dec<15, 2>& cutOffPeriod() { return APL.RefFrom; }
    static std::uint8_t& printAging() { return APL.RetentionInAging; }
    static std::uint8_t& accountSelection() { return APL.DuplicateNumber; }  // Selection
    static rt::Text<250>& accountFrom() { return APL.LienCPFilename; }
    static rt::Text<250>& accountTo() { return APL.LienUPFilename; }
    static rt::Text<10>& vendorOrder() { return APL.CostCodeTo; }  // "N" by number, else by name
    static std::uint8_t& pagePerVendor() { return APL.Overpayments; }
    static std::uint8_t& skipInactiveVendors() { return APL.PayStatusUnposted; }
};

// "Lien Waivers": per waiver type the form (1 fixed form A, 2 fixed form B,
// 3 the designed release in the type's path, else none) and that path.
enum class WaiverType { ConditionalProgress, UnconditionalProgress, ConditionalFinal, UnconditionalFinal };
struct LienWaiverFields {
    static std::uint8_t& form(WaiverType type) {
        switch (type) {
            case WaiverType::ConditionalProgress: return APL.PayStatusOpen;
            case WaiverType::UnconditionalProgress: return APL.PayStatusReady;
            case WaiverType::ConditionalFinal: return APL.PayStatusPaid;
            case WaiverType::UnconditionalFinal: break;
        }
        return APL.PayStatusAsOf;
    }
    static rt::Text<250>& releasePath(WaiverType type) {
        switch (type) {
            case WaiverType::ConditionalProgress: return APL.LienCPFilename;
            case WaiverType::UnconditionalProgress: return APL.LienUPFilename;
            case WaiverType::ConditionalFinal: return APL.LienCFFilename;
            case WaiverType::UnconditionalFinal: break;
        }
        return APL.LienUFFilename;
    }
};

// "Tax Report": the sales tax report by state.
struct TaxReportFields {
    static rt::Text<10>& state() { return APL.LabelFormat; }  // "All States" or a two-letter code
};

// "GSTPST": the GST/PST liability report's customers (payables take the
// vendor fields as they stand).
struct GstPstFields {
    static std::uint8_t& customerSelection() { return APL.SelectedRef; }  // Selection
    static rt::Dec<15, 2>& customerFrom() { return APL.RefFrom; }
    static rt::Dec<15, 2>& customerTo() { return APL.RefTo; }
};

}  // namespace vlmap
