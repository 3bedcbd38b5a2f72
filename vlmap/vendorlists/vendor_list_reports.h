#pragma once
// The reports a vendor-list format prints. Each finds its format by the
// number in DECIMALVARIABLE and selects its vendors by the format.

void PrintAPVName();
void PrintAPVPhone();
void PrintAPVAddress();
void PrintAPVDetail();
void Avery5160();
void Avery5161();
void Avery5366();
void Avery5385();
