#pragma once
// What the other subsystems use of the aging family: the print server, the
// work queues its reports fill, and the manager limit of the user.
// Other subsystems include this header, not the folder's others.

#include "vlmap/aging/manager_limit.h"
#include "vlmap/aging/payables_queue.h"
#include "vlmap/aging/print_server.h"
