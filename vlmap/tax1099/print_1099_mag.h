#pragma once
// Print1099Mag: the electronic-filing file of the tagged vendors (TAGQUE)
// for the 1099 year (ModYear), with the dialog's transmitter values, written
// under the progress window "Generating 1099", copied to the dialog's folder
// and file name and shown in the text viewer. A file the tax authority
// would refuse is not written: the reasons are shown instead.
void Print1099Mag();
