#pragma once
// The print driver's procedures as the check run calls them. A test of the
// run may put procedures of its own in place, to run it without printing.

namespace vlmap::checkrun {

struct RunPrinting {
    void (*print)();       // PrintAPChecks
    void (*swapPaper)();   // SwapPaperWindow
    void (*attach)();      // AttachCheckPDFs
    void (*deletePdfs)();  // DeleteCheckPdfs
};
extern RunPrinting runPrinting;

}  // namespace vlmap::checkrun
