#include "vlmap/batches/batch_in_use.h"

#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"

namespace vlmap {

bool OtherUserSignedOn(std::string_view user) {
    const std::string who = rt::CLIP(user);
    if (who.empty() || who == rt::CLIP(USERID().str())) return false;
    rt::File<NETUSERRecord> users(NETUSERDeclaration(), "NETUSERINUSE", "NETU");
    if (users.OPEN() != 0) return false;
    users.UserID = who;
    users.CompanyID = COMPANYID().str();
    const bool signedOn = users.GET(users.key("KEYUSERCOMPANY")) == 0;
    users.CLOSE();
    return signedOn;
}

bool ProceedWithBatchInUse(std::string_view inUseBy) {
    const std::string who = rt::CLIP(inUseBy);
    return rt::MESSAGE("This invoice batch is flagged as being in use |by user " + who +
                           ".  If you suspect that user " + who + "|is not currently using the batch, please check.|"
                           "If you are certain there are no other users entering |"
                           "or posting in this batch, you may select Proceed.",
                       "Batch In Use", rt::Icon::Exclamation, "&Cancel|&Proceed") == 2;
}

}  // namespace vlmap
