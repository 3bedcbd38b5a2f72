#include "suite/data/grouped_sums.h"

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "runtime/store/errors.h"

namespace suite::data {

std::vector<rt::View::Group> GroupedSums(cl::RelationManager& primary, rt::View& view,
                                         const std::vector<std::string>& fields, const std::vector<std::string>& by) {
    std::vector<rt::View::Group> groups;
    const bool opened = view.OPEN() == rt::kNoError;
    if (opened && view.SUM(fields, by, groups) == rt::kNoError) {
        view.CLOSE();
        return groups;
    }
    cl::FileManager& file = primary.Manager();
    file.Errors().ThrowFile(opened ? cl::Msg::ReadFailed : cl::Msg::ViewFailed, file.Name());
    if (opened) view.CLOSE();
    return {};
}

}  // namespace suite::data
