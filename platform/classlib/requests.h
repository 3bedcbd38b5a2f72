#pragma once
// The requests a called procedure is handed (GLOBALREQUEST, a window
// manager's Run(number, request)) and the responses it hands back
// (GLOBALRESPONSE, Run's answer). One set for the whole system.

namespace cl {

inline constexpr int InsertRecord = 1;
inline constexpr int ChangeRecord = 2;
inline constexpr int DeleteRecord = 3;
inline constexpr int SelectRecord = 4;
inline constexpr int ViewRecord = 6;

inline constexpr int RequestCompleted = 1;
inline constexpr int RequestCancelled = 2;

}  // namespace cl
