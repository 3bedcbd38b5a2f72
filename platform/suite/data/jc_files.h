#pragma once
// Job-cost files read by payables.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct JCHEADERRecord {
    rt::Text<1000> LotDescription;
    rt::Text<10> JobID;
    rt::Text<50> JobName;
    rt::Dec<15,2> OriginalContract;
    rt::Dec<15,2> CurrentContract;
    rt::Dec<15,2> PriorMonthContract;
    rt::Dec<15,2> Billed;
    rt::Dec<15,2> Received;
    rt::Dec<15,2> Retained;
    uint8_t EightHourLaw = 0;
    rt::Text<50> BankName;
    rt::Text<50> BankAddress;
    rt::Text<50> BankAddress2;
    rt::Text<30> BankCity;
    rt::Text<2> BankState;
    rt::Text<10> BankZip;
    rt::Text<20> BankPhone;
    rt::Text<20> BankContact;
    rt::Text<20> LoanNo;
    rt::Date LoanDate = 0;
    rt::Date LoanDueDate = 0;
    rt::Dec<15,2> LoanAmount;
    rt::Dec<5,2> InterestRate;
    rt::Text<50> ArchitectName;
    rt::Text<50> ArchitectAddress;
    rt::Text<50> ArchitectAddress2;
    rt::Text<30> ArchitectCity;
    rt::Text<2> ArchitectState;
    rt::Text<10> ArchitectZip;
    rt::Text<20> ArchitectPhone;
    rt::Text<20> ArchitectContact;
    rt::Text<20> ArchitectJobNo;
    rt::Date ArchitectContractDate = 0;
    rt::Date LastAppDate = 0;
    rt::Date PrevAppDate = 0;
    rt::Text<6> AppNo;
    uint8_t DistOwner = 0;
    uint8_t DistArchitect = 0;
    uint8_t DistContractor = 0;
    uint8_t DistOther1 = 0;
    uint8_t DistOther2 = 0;
    rt::Text<20> DistOther1Desc;
    rt::Text<20> DistOther2Desc;
    uint8_t PrintBonding = 0;
    uint8_t Active = 0;
    uint8_t Closed = 0;
    rt::Text<1> Type;
    uint32_t CustomerID = 0;
    rt::Text<12> IncomeControl;
    rt::Text<50> Address;
    rt::Text<50> Address2;
    rt::Text<30> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<30> ProjectManager;
    rt::Text<30> Superintendent;
    rt::Text<30> Foreman;
    rt::Text<30> Salesman;
    rt::Text<20> Phone;
    rt::Text<20> Fax;
    rt::Date BeginConstDate = 0;
    rt::Date EstimatedCompletionDate = 0;
    rt::Date SubstantialCompletionDate = 0;
    rt::Date CompletionDate = 0;
    rt::Text<20> CustomerContact;
    rt::Text<20> Subdivision;
    rt::Text<10> Lot;
    rt::Text<20> PlanNo;
    rt::Text<50> BuildingDescription;
    rt::Text<10> ConstructionClass;
    rt::Text<20> LotSize;
    rt::Dec<9,2> SquareFootage1;
    rt::Dec<9,2> SquareFootage2;
    rt::Dec<9,2> SquareFootage3;
    rt::Dec<15,2> EstimatedSalesPrice;
    uint8_t CertifiedJob = 0;
    rt::Text<25> ContractNo;
    rt::Text<30> WageDecisionNo;
    rt::Text<1> GeneralSub;
    rt::Text<40> GeneralContractorName;
    rt::Text<40> GeneralAddress;
    rt::Text<30> GeneralCity;
    rt::Text<2> GeneralState;
    rt::Text<10> GeneralZip;
    rt::Text<20> GeneralPhone;
    uint16_t PayrollNumber = 0;
    rt::Text<40> SubmitterName;
    rt::Text<30> SubmitterTitle;
    uint8_t FBPaidToPlan = 0;
    uint8_t FBPaidInCash = 0;
    rt::Text<300> CertifiedRemarks;
    rt::Text<2> TaxState;
    rt::Text<2> UnempState;
    rt::Text<2> WCState;
    rt::Text<2> LBState;
    rt::Text<5> TaxLocality;
    rt::Text<5> TaxLocality2;
    rt::Text<20> GoverningRegion;
    rt::Text<20> County;
    rt::Text<20> TaxID;
    rt::Dec<3,0> PeakEmploymentCount;
    rt::Date PeakEmploymentDate = 0;
    rt::Text<5> BillingTypes;
    rt::Dec<9,4> LaborMarkup;
    rt::Dec<9,4> MaterialMarkup;
    rt::Dec<9,4> SubcontractMarkup;
    rt::Dec<9,4> EquipmentMarkup;
    rt::Dec<9,4> GeneralMarkup;
    rt::Dec<9,4> BurdenMarkup;
    rt::Text<1> LaborFlag;
    rt::Text<1> MaterialFlag;
    rt::Text<1> SubcontractFlag;
    rt::Text<1> EquipmentFlag;
    rt::Text<1> GeneralFlag;
    rt::Text<1> BurdenFlag;
    int16_t NextPhase = 0;
    rt::Text<5> UnitForQuantityCalc;
    uint8_t AIA = 0;
    rt::Dec<15,2> PriorBilled;
    rt::Dec<15,2> PriorStoredMaterial;
    rt::Dec<15,2> PriorRetainage;
    rt::Dec<15,2> CurrentBilled;
    rt::Dec<15,2> CurrentStoredMaterial;
    rt::Dec<15,2> CurrentRetainage;
    rt::Dec<15,2> PendingBilled;
    rt::Dec<15,2> PendingStoredMaterial;
    rt::Dec<15,2> PendingRetainage;
    double DefaultAIARetainage = 0;
    rt::Text<15> AIAState;
    rt::Text<15> AIACounty;
    uint8_t AIAPrintArchitect = 0;
    rt::Date AIAStartDate = 0;
    rt::Date AIAEndDate = 0;
    rt::Text<40> AIANotary;
    rt::Date AIANotaryExpires = 0;
    uint8_t BillingDay = 0;
    rt::Dec<15,2> PriorYearsCost;
    rt::Dec<15,2> PriorYearsProfit;
    rt::Dec<15,2> PriorYearsBillings;
    rt::Dec<15,2> EstimatedTotalCost;
    rt::Text<1> CompletionStatus;
    rt::Text<1> TempCompStatus;
    rt::Text<5> DepartmentID;
    rt::Text<40> UD1;
    rt::Text<40> UD2;
    rt::Text<40> UD3;
    rt::Text<40> UD4;
    rt::Text<40> UD5;
    rt::Text<40> UD6;
    rt::Text<40> UD7;
    rt::Text<40> UD8;
    rt::Text<40> UD9;
    rt::Text<40> UD10;
    rt::Text<20> Classification;
    rt::Dec<15,2> RetentionReconciled;
    rt::Dec<15,2> TotalCostToDate;
    uint8_t UPB = 0;
    rt::Text<40> UD11;
    rt::Text<40> UD12;
    rt::Text<40> UD13;
    rt::Text<40> UD14;
    rt::Text<40> UD15;
    rt::Text<128> PMList;
    rt::Text<128> SuperList;
};
const rt::Declaration& JCHEADERDeclaration();
extern thread_local rt::File<JCHEADERRecord> JCH;

struct JCCOSTRecord {
    rt::Text<10> JobID;
    rt::Text<10> CostCode;
    rt::Text<1> CostType;
    rt::Text<3> CostGroup;
    rt::Text<14> EntryMask;
    rt::Dec<15,2> PriorBillingDeduction;
    uint8_t Inactive = 0;
    rt::Text<100> Description;
    uint32_t VendorNo = 0;
    rt::Dec<15,2> OriginalBudget;
    rt::Dec<15,2> ChangeOrders;
    rt::Dec<15,2> CurrentBudget;
    rt::Dec<15,2> CostToDate;
    rt::Text<8> UnitName;
    rt::Dec<15,2> OriginalUnitBudget;
    rt::Dec<15,2> ChangeOrderUnits;
    rt::Dec<15,2> CurrentUnitBudget;
    rt::Dec<15,2> UnitsToDate;
    rt::Dec<15,2> OriginalContract;
    rt::Dec<5,2> RetentionRate;
    rt::Dec<9,2> UnitPrice;
    uint32_t PrimaryRecordID = 0;
    rt::Date ContractDate = 0;
    uint8_t ContractSigned = 0;
};
const rt::Declaration& JCCOSTDeclaration();
extern thread_local rt::File<JCCOSTRecord> JCC;
extern thread_local rt::File<JCCOSTRecord> JCC1;  // JCCOSTALIAS

struct JCCODERecord {
    rt::Text<10> CostCode;
    rt::Text<30> Description;
};
const rt::Declaration& JCCODEDeclaration();
extern thread_local rt::File<JCCODERecord> JCD;

struct JCCOHRecord {
    rt::Text<10> COID;
    rt::Text<8> Status;
    rt::Text<60> Description;
    rt::Date Date = 0;
};
const rt::Declaration& JCCOHDeclaration();
extern thread_local rt::File<JCCOHRecord> JCCOH;

struct JCCODRecord {
    rt::Text<10> JobID;
    rt::Text<14> CostCode;
    rt::Text<10> COID;
    rt::Dec<15,2> Amount;
    rt::Date Date1 = 0;
    rt::Date Date2 = 0;
    rt::Text<20> CONumber;
};
const rt::Declaration& JCCODDeclaration();
extern thread_local rt::File<JCCODRecord> JCCOD;

struct JCMANAGERRecord {
    rt::Text<10> JobID;
    uint32_t EmployeeID = 0;
    rt::Text<15> Role;
};
const rt::Declaration& JCMANAGERDeclaration();
extern thread_local rt::File<JCMANAGERRecord> JCM;
