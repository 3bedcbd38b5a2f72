#pragma once
// SendTo_Window: sends the rows of a window's list elsewhere. The rows are
// written as tab-separated text, under the group's header line, to a file
// the user names.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/text.h"

// The send-to group the caller fills (528 bytes in the original layout).
struct SendToGroup {
    int32_t VERSION = 2;
    int32_t LISTCONTROL = 0;   // the list control whose rows are sent
    rt::Text<512> HEADER;      // the first line of what is sent
    int32_t CALLINGMODULE = 0; // the calling library
    int32_t OPTIONS = 0;
};

// `rows` holds the list's rows, each as the texts of its columns.
void SendTo_Window(const std::vector<std::vector<std::string>>& rows, const SendToGroup& group);
