#pragma once
// DISPLAYFORCEMANAGERMESSAGE: tells the user that a report shows only the
// jobs the user manages.

void DISPLAYFORCEMANAGERMESSAGE();
