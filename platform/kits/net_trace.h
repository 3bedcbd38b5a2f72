#pragma once
// The networking kit's trace. The module uses the kit for nothing but this
// trace: lines written to it are kept for the process (the host may print
// them) and the kit's callback window can be closed.

#include <string>
#include <vector>

namespace kits {

inline constexpr const char* kNetKitVersion = "8.25";

void NetDebugTrace(const std::string& line);
// Every line written so far, oldest first.
std::vector<std::string> netTrace();
void clearNetTrace();
// Closes the kit's callback window (there is none to show here); answers
// whether it was open.
bool NetCloseCallBackWindow();

}  // namespace kits
