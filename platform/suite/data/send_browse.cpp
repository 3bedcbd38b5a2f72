#include "suite/data/send_browse.h"

#include <vector>

#include "classlib/browse_class.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/send_to.h"

namespace suite::data {

void BrowseSendTo::Send(cl::BrowseClass& browse, const std::string& header) {
    rt::Control& list = browse.Window().control(browse.ListControl());
    if (!loaded_) {
        const int height = list.height();
        list.setHeight(height / 2);
        browse.FileLoaded = true;
        browse.ApplyRange();
        browse.ResetQueue();
        list.setHeight(height);
        loaded_ = true;
    }
    browse.QuickScan = true;
    std::vector<std::vector<std::string>> rows;
    for (const rt::ListRow& row : browse.List().rows) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (const rt::ListCell& cell : row) cells.push_back(rt::CLIP(rt::LEFT(cell.text, cell.text.size())));
    }
    SendToGroup group;
    group.LISTCONTROL = browse.ListControl();
    group.HEADER = header;
    SendTo_Window(rows, group);
    browse.QuickScan = false;
}

}  // namespace suite::data
