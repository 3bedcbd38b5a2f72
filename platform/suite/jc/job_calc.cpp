#include "suite/jc/job_calc.h"

#include <initializer_list>
#include <map>
#include <string>

#include "runtime/decimal.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"

namespace {

// The calculation's own buffers, so that the caller's buffers and reads in
// progress stay as they are.
thread_local rt::File<JCHEADERRecord> Job(JCHEADERDeclaration(), "JCCALCJOB", "JCCJ");
thread_local rt::File<JCCOSTRecord> Line(JCCOSTDeclaration(), "JCCALCLINE", "JCCL");
thread_local rt::File<JCLIMITSRecord> Limits(JCLIMITSDeclaration(), "JCCALCLIMITS", "JCCM");

// Opens one of those buffers for the thread's company, once: a report calls
// the calculation for every cost line of every job, and an open file keeps
// its prepared statements. A buffer opened for another company is opened
// again. False when the file cannot be opened.
bool ready(rt::FileBase& file) {
    thread_local std::map<const rt::FileBase*, std::string> openedFor;
    std::string& folder = openedFor[&file];
    if (file.isOpen() && folder == rt::dataFolder()) return true;
    if (file.isOpen()) file.CLOSE();
    int code = file.OPEN();
    if (code == rt::kFileNotFound && file.CREATE() == 0) code = file.OPEN();
    folder = code == 0 ? rt::dataFolder() : std::string();
    return code == 0;
}

}  // namespace

void suite::closeJobCalculation() {
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&Job, &Line, &Limits})
        if (file->isOpen()) file->CLOSE();
}

namespace {

struct LineFigures {
    rt::Decimal estimate;
    rt::Decimal costToDate;
};

// The latest estimate and cost to date of the line in the buffer.
LineFigures figuresOfLine() {
    rt::Decimal budget = Line.CurrentBudget, cost = Line.CostToDate;
    return {cost > budget ? cost : budget, cost};
}

bool limitsExist(uint32_t limitId) {
    Limits.LimitID = limitId;
    return ready(Limits) && Limits.GET(Limits.key("KEYLIMITID")) == 0;
}

bool calculateJob(std::string_view job, std::array<rt::Decimal, 12>& cells) {
    Job.JobID = job;
    if (!ready(Job) || !ready(Line) || Job.GET(Job.key("KEYJOBID")) != 0) return false;
    rt::Decimal estimates, costs;
    Line.CLEAR();
    Line.JobID = job;
    Line.SET(Line.key("KEYJOBID"), Line.key("KEYJOBID"));
    while (Line.NEXT() == 0 && Line.JobID == job) {
        LineFigures line = figuresOfLine();
        estimates += line.estimate;
        costs += line.costToDate;
    }
    cells[0] = Job.Billed.value();
    cells[1] = estimates;
    cells[2] = costs;
    return true;
}

bool calculateLine(std::string_view key, std::array<rt::Decimal, 12>& cells) {
    std::string padded = rt::SUB(key, 1, 24);
    Line.CLEAR();
    Line.JobID = rt::SUB(padded, 1, 10);
    Line.CostCode = rt::SUB(padded, 11, 10);
    Line.CostType = rt::SUB(padded, 21, 1);
    Line.CostGroup = rt::SUB(padded, 22, 3);
    if (!ready(Line) || Line.GET(Line.key("KEYRECORDID")) != 0) return false;
    LineFigures line = figuresOfLine();
    cells[1] = line.estimate;
    cells[2] = line.costToDate;
    return true;
}

}  // namespace

uint8_t JCCALC(std::string_view kind, std::string_view key, std::array<rt::Decimal, 12>& cells,
               std::string_view code, uint32_t limitId) {
    suite::Call& call = suite::logCall("JCCALC", {{"kind", std::string(kind)},
                                                  {"key", std::string(key)},
                                                  {"code", std::string(code)},
                                                  {"limitId", std::to_string(limitId)}});
    bool done = false;
    if (limitsExist(limitId)) {
        if (kind == "H") done = calculateJob(rt::CLIP(key), cells);
        if (kind == "D") done = calculateLine(key, cells);
    }
    call.note("result", done ? "1" : "0");
    return done ? 1 : 0;
}

void JCERROR(const rt::Decimal& first, const rt::Decimal& second) {
    suite::logCall("JCERROR", {{"first", first.toText()}, {"second", second.toText()}});
    rt::MESSAGE("The job cost figures could not be calculated.", "Job Cost Calculation", rt::Icon::Exclamation);
}
