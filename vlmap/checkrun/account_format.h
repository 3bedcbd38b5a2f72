#pragma once
// The check format of the checking account ACCOUNTFIELD: its GLBANK row's
// format and form-maker layout, or the company's (SYSTEMS buffer) when the
// account has no row or its format is "Default". Leaves them in
// CheckFormatCode and FormMakerFile. GLBANK must be open; the company record
// must be in the SYSTEMS buffer.

namespace vlmap {
void loadAccountCheckFormat();
}  // namespace vlmap
