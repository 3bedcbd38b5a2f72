#pragma once
// The signed-on user's record (USERFILE by USERID()), which holds the user's
// rights: to change vendors, print checks, see a checking account's balance.

#include <string_view>

namespace vlmap {

// Reads the signed-on user's record into the USR buffer (USERFILE must be
// open). A user whose record cannot be read has no rights: the buffer is
// left cleared, so no right is taken from an earlier read, and the answer is
// false; `failure`, when given (" Getting User Record"), is shown after the
// runtime's error text.
bool ReadSignedOnUser(std::string_view failure = {});

}  // namespace vlmap
