#pragma once
// The sample run of the designed lien release: asked for by 777.77 in
// DECIMALVARIABLE, it shows one made-up row through the layout in place of
// the rows marked for printing.
//
// Preparing it fills the company block from the company record, sets aside
// the rows marked 1 (they take 99), and adds the sample row marked 1: check
// "999TEST", 99,999.99, today as check and cutoff date, the first vendor of
// type "S" in file order (else the last vendor read), the last job (else
// "ZZZZZZZZZZ"), of the previous runs, with no cost code, co-payee or
// disputed amount. A layout that prints the rows marked 1 then prints the
// sample alone.
//
// Its writes are one transaction over the waivers file, which other users
// cannot write meanwhile. Ending it puts DECIMALVARIABLE back to 0 and rolls
// the transaction back: the rows set aside have their 1 again and the
// sample row is gone. A run killed before its end is rolled back by the
// next program that opens the company. When the file stays held by another
// user the sample writes nothing and says so. It ends once, when the report
// is done or, whatever way the run or design ends, when the sample goes; the
// files it opened close then too.
//
// A file that cannot be opened, and a write that fails, is told (the
// runtime's error text and " Accessing APLien", " Saving APLien" ...) and
// the work goes on.

#include <cstdint>
#include <memory>
#include <vector>

namespace vlmap {

class QuietFiles;

class ReleaseSample {
public:
    ReleaseSample();
    ~ReleaseSample();
    ReleaseSample(const ReleaseSample&) = delete;
    ReleaseSample& operator=(const ReleaseSample&) = delete;

    // Prepares the sample when DECIMALVARIABLE asks for it.
    void prepare();
    // Restores the marks and removes the sample row; later calls do nothing.
    void end();

private:
    void setAside();
    void addSampleRow();

    std::vector<std::unique_ptr<QuietFiles>> files_;
    bool running_ = false;
    bool inTransaction_ = false;
};

}  // namespace vlmap
