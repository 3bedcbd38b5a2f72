#pragma once
// The window manager's own step after a save, shared by its two source files.

namespace cl {

class WindowManager;

// A form opened to insert that stays open (InsertMode::PrimeNext) primes the
// next record once one is saved, also when the record was written before OK
// and the form went on changing it. False, the form's request as it was,
// when the form closes instead.
bool PrimedNext(WindowManager& form);

}  // namespace cl
