#pragma once
// "Send List Contents To..." of a browse: every row of the browse's view, not
// only the page shown, handed to SendTo_Window with the window's Send-To
// group: each cell as it is shown, without the blanks around it.
//
// The first send switches the browse to holding every row (FileLoaded) and
// reads it again, with the list at half its height meanwhile so that the page
// it stands on is read quickly; later sends find the rows loaded. The list
// stays loaded whole for the rest of the window's life.

#include <string>

namespace cl {
class BrowseClass;
}

namespace suite::data {

class BrowseSendTo {
public:
    // Sends the browse's rows under `header` (the group's first line).
    void Send(cl::BrowseClass& browse, const std::string& header);

private:
    bool loaded_ = false;
};

}  // namespace suite::data
