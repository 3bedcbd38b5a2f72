#pragma once
// DeactivateVendors: "Deactivate Vendors" lists the active vendors without
// invoice activity after a cutoff date, all tagged, and makes the tagged
// ones inactive in one transaction. GLOBALRESPONSE 1 when it deactivated,
// 2 when it was closed without.
void DeactivateVendors();
