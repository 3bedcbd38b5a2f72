#include "classlib/error_catalogue.h"

#include <stdexcept>
#include <string>

namespace cl {

namespace {

using rt::Icon;
constexpr std::array<Level, 2> kTold{Level::Notify, Level::Notify};
constexpr std::array<Level, 2> kRetryOrCancel{Level::Retry, Level::Cancel};
constexpr std::array<Level, 2> kYesOrNo{Level::Benign, Level::Cancel};
constexpr const char* kRetryButtons = "&Retry|&Cancel";

}  // namespace

const std::vector<CatalogueEntry>& errorCatalogue() {
    static const std::vector<CatalogueEntry> catalogue{
        {Msg::FileNotFound, "File Not Found", "The file %File was not found.", Icon::Exclamation, "&OK", 1, kTold,
         nullptr},
        {Msg::OpenFailed, "File Open Error",
         "The file %File could not be opened.  Error: %Error.|Press OK to end the program.", Icon::Stop, "&OK", 1,
         kTold, "File Open Error"},
        {Msg::ReadFailed, "Record Not Read", "A record of %File could not be read.  Error: %Error.",
         Icon::Exclamation, "&OK", 1, kTold, nullptr},
        {Msg::AddFailed, "Record Not Added",
         "The record could not be added to %File.  Error: %Error.|Do you want to try again?", Icon::Exclamation,
         kRetryButtons, 2, kRetryOrCancel, nullptr},
        {Msg::DuplicateKey, "Duplicate Entry",
         "This record cannot be saved in %File: another record already has the same value for a key that must "
         "be unique.",
         Icon::Exclamation, "&OK", 1, kTold, nullptr},
        {Msg::PutFailed, "Record Not Saved",
         "The changes could not be saved in %File.  Error: %Error.|Do you want to try again?", Icon::Exclamation,
         kRetryButtons, 2, kRetryOrCancel, nullptr},
        {Msg::RecordChanged, "Record Changed",
         "Another user changed or deleted this record of %File after it was read.  It was left as that user "
         "saved it.",
         Icon::Exclamation, "&OK", 1, kTold, nullptr},
        {Msg::DeleteFailed, "Record Not Deleted",
         "The record could not be deleted from %File.  Error: %Error.|Do you want to try again?",
         Icon::Exclamation, kRetryButtons, 2, kRetryOrCancel, nullptr},
        {Msg::ConfirmDelete, "Delete Record", "Do you want to delete this record?", Icon::Question, "&Yes|&No", 2,
         kYesOrNo, nullptr},
        {Msg::AutoIncFailed, "Numbering Error",
         "No number could be drawn for a new record of %File.  Error: %Error.|Do you want to try again?",
         Icon::Exclamation, kRetryButtons, 2, kRetryOrCancel, nullptr},
        {Msg::ViewFailed, "List Error", "The records of %File could not be listed.  Error: %Error.",
         Icon::Exclamation, "&OK", 1, kTold, nullptr},
        {Msg::RestrictDelete, "Record In Use",
         "This record cannot be deleted while records of other files refer to it.", Icon::Exclamation, "&OK", 1,
         kTold, nullptr},
        {Msg::DeleteNotAllowed, "Delete Not Allowed", "Records cannot be deleted here.", Icon::Exclamation, "&OK",
         1, kTold, nullptr},
        {Msg::InsertNotAllowed, "Insert Not Allowed", "Records cannot be added here.", Icon::Exclamation, "&OK", 1,
         kTold, nullptr},
    };
    return catalogue;
}

const CatalogueEntry& catalogueEntry(Msg id) {
    for (const CatalogueEntry& e : errorCatalogue())
        if (e.id == id) return e;
    throw std::invalid_argument("the error manager has no message " + std::to_string(int(id)));
}

}  // namespace cl
