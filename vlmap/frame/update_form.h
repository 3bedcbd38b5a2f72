#pragma once
// What a form over one record of a file declares: the file it inserts,
// changes or deletes, the history key and the fields it puts back, and the
// window's title by request. PrimeForm, in the form's SetUp, sets the form
// up from it, with the OK and Cancel buttons, and primes the record:
//
//     return PrimeForm(*this, window,
//                      {.file = &Access.ARSHIPTO,
//                       .historyKey = kHistoryKey,
//                       .historyFields = {"?ARS:Name", "?ARS:City"},
//                       .titles = {.insert = "Adding a Remit To Address", .view = "View Record"}});

#include <optional>
#include <string>
#include <vector>

#include "classlib/level.h"

namespace cl {
class FileManager;
}

namespace rt {
class Window;
}

namespace vlmap {

// The window's title for each request; none leaves the title the window
// has.
struct FormTitles {
    std::optional<std::string> insert{};
    std::optional<std::string> change{};
    std::optional<std::string> view{};
    std::optional<std::string> other{};  // any other request (a delete)
};

struct UpdateForm {
    cl::FileManager* file = nullptr;
    // The key that puts a field back from the record saved last (0 none),
    // and the controls it works in.
    int historyKey = 0;
    std::vector<std::string> historyFields{};
    FormTitles titles{};
};

class ModuleWindow;

// The title for the request, the update file, the history key and fields,
// the "?OK" and "?Cancel" buttons of `form` (whose window is `window`),
// then, unless the window only views, the record primed for the request
// (PrimeUpdate). Notify: no window is needed.
cl::Level PrimeForm(ModuleWindow& form, rt::Window& window, const UpdateForm& parts);

}  // namespace vlmap
