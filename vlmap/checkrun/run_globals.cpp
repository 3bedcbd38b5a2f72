/*
 * Holds the single storage of the settings and queues that the check-run procedures share. Flags
 * and counts start at 0, but values outlive a run, so whatever a run depends on must be set or
 * emptied before it is read.
 */
#include "vlmap/checkrun/run_globals.h"

namespace vlmap {

uint16_t POSTINGFP = 0;
rt::Text<17> POSTINGFPDESC;
uint8_t SEPARATECHECKSBYJOB = 0;
uint8_t SEPARATECHECKSBYSUB = 0;
uint8_t INCLUDEJOBINFO = 0;
uint8_t SELECTVENDOR = 0;
rt::Dec<15, 0> FIRSTCHECK;
rt::Dec<9, 0> VOUCHERNUMBER;
rt::Text<12> MISSINGACCOUNT;

uint8_t CheckSortOrder = 0;
rt::Text<250> FormMakerFile;
uint8_t StubLineCount = 0;
uint8_t SummaryStubLineCount = 0;
rt::Text<5> VOUCHERPAPER;
uint8_t SwapPaperMode = 0;
uint8_t AlignmentInProgress = 0;
uint8_t CancelCheckRun = 0;
uint8_t ContinueWithoutReprint = 0;

rt::Queue<StubLine> StubQueue;
rt::Queue<ContinuationLine> ContinuationQueue;
rt::Queue<ContinuationPage> ContinuationPageQueue;
rt::Queue<CheckPdf> CheckPdfQueue;

}  // namespace vlmap
