#pragma once
// MagneticMediaDialog: "Electronic 1099", the transmitter control code, the
// contact and the file's name and folder for the electronic-filing file of
// the tagged vendors (TAGQUE) for the 1099 year; Generate runs
// Print1099Mag and the dialog stays open until Cancel. The values are kept
// for the module while it is loaded.
void MagneticMediaDialog();
