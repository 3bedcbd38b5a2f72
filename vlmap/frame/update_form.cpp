// The set-up every form over one record of a file shares.

#include "vlmap/frame/update_form.h"

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

cl::Level PrimeForm(ModuleWindow& form, rt::Window& window, const UpdateForm& parts) {
    const int request = form.OriginalRequest;
    const std::optional<std::string>& title = request == cl::InsertRecord   ? parts.titles.insert
                                              : request == cl::ChangeRecord ? parts.titles.change
                                              : request == cl::ViewRecord   ? parts.titles.view
                                                                            : parts.titles.other;
    if (title) window.title = *title;
    form.AddUpdateFile(*parts.file);
    form.HistoryKey = parts.historyKey;
    for (const std::string& use : parts.historyFields) form.AddHistoryField(form.control(use));
    form.OkControl = form.control("?OK");
    form.CancelControl = form.control("?Cancel");
    if (request != cl::ViewRecord && form.PrimeUpdate() != cl::Level::Benign) return cl::Level::Notify;
    return cl::Level::Benign;
}

}  // namespace vlmap
