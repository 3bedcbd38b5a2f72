#pragma once
// READABILITYBARS: "Readability Bar Color", the colour of the bars a format's
// report shades its lines with. DECIMALVARIABLE holds the colour on the way in
// (below 1: none). The drop list offers none, a few pale colours, and
// "Custom", which opens the colour dialog on the colour shown; the sample
// line shows the colour chosen. OK leaves it in DECIMALVARIABLE (0 for
// none); Cancel leaves DECIMALVARIABLE as it was.
void READABILITYBARS();
