#pragma once
// NUM2WORDSFRENCH: the amount in DECIMALVARIABLE written in French words into
// REPORTFILTER, for the amount line of a French check: 1234.56 gives
// "Mille deux cent trente-quatre et 56/100", 0.45 gives "45/100".

void NUM2WORDSFRENCH();
