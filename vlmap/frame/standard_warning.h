#pragma once
// The module's numbered messages for file and record problems. Each shows a
// standard text built from the runtime's current file error and the caller's
// texts; some end the program after the user has read them.

#include <string>

namespace vlmap {

enum class Button { None = 0, OK, Yes, No, Retry, Cancel };

// Shows message `number` (1 to 38) and answers the button chosen. Messages
// 1, 3, 4, 5, 22, and 2 answered No, end the program; 34 to 36 and numbers
// outside the catalogue answer Button::None.
Button StandardWarning(int number, const std::string& text1 = "", const std::string& text2 = "");

// The error text the messages show for the thread's current file error:
// "message (code)", or for a driver error the driver's message and code.
std::string standardErrorText();

}  // namespace vlmap
