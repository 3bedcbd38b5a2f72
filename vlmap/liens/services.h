#pragma once
// What the lien waivers export: the printing window, the waiver made from an
// earlier payment, the deletion window, the eight fixed waiver forms and the
// user-designed release. None takes arguments.
// Other subsystems include this header, not the folder's others.

void LimitLienWaivers();
void LookupAPLien();
void LimitLienDelete();
void PrintConditionalA();
void PrintConditionalB();
void PrintConditionalFinalA();
void PrintConditionalFinalB();
void PrintUnconditionalA();
void PrintUnconditionalB();
void PrintUnconditionalFinalA();
void PrintUnconditionalFinalB();
void PrintAPLienReleaseFM();
