#include "suite/data/send_to.h"

#include "classlib/error_class.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/chosen_file.h"

using suite::cellText;

void SendTo_Window(const std::vector<std::vector<std::string>>& rows, const SendToGroup& group) {
    suite::Call& call = suite::logCall("SendTo_Window", {{"version", std::to_string(group.VERSION)},
                                                         {"header", group.HEADER.str()},
                                                         {"rows", std::to_string(rows.size())}});
    std::vector<std::string> lines;
    if (!group.HEADER.empty()) lines.push_back(cellText(group.HEADER.str()));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + cellText(row[i]);
        lines.push_back(std::move(line));
    }
    rt::FileDialog dialog;
    dialog.title = "Send List Contents To";
    dialog.fileName = "List.txt";
    dialog.filter = "Text Files|*.txt|All Files|*.*";
    dialog.save = true;
    const rt::OutputMark mark{"an earlier copy of this list", cl::currentErrors().GetProcedureName()};
    if (auto written =
            suite::writeLinesToChosenFile(dialog, mark, lines.size(), [&](std::size_t i) { return lines[i]; }))
        call.note("file", *written);
}
