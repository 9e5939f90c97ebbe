// Load case combinations: the typed texts parsed into terms, and the
// combined results (one sum, or the maxima and minima of an envelope) with
// the drawing scales, read from the open results file. Nothing here shows
// anything: the results menu and the command-line companion report and show.
#pragma once

#include <string>
#include <vector>

// Parses text as combination k (1..10) of the open job: terms "case*factor"
// joined by "+", case 1..LoadCaseCount, factor a non-zero decimal number.
// Accepted: the text and its terms become combination k and true is
// returned. Rejected (a text of more than 60 characters included): false,
// and combination k stays as it was.
bool ParseCombination(int k, const std::string& text);

// The terms of a combination text by the same rules, for a model of
// loadCaseCount load cases; false when the text is rejected.
struct CombinationTerm {
    int Case = 0;
    double Factor = 0.0;
};
bool ParseCombinationTerms(const std::string& text, int loadCaseCount, std::vector<CombinationTerm>& terms);

// Combination k with no text and no terms.
void EmptyCombination(int k);
// All ten, as at start-up.
void EmptyCombinations();

// Whether combination k holds terms accepted for the open job, every load
// case of which the job's results still have.
bool CombinationUsable(int k);

// The six result arrays sized for the job header's counts, zero-filled;
// and given back when the results menu closes.
void SizeResultArrays();
void FreeResultArrays();

// Combinations 1..CombinationCount into the result arrays and the scales:
// their sum in single mode, the maxima and minima over them in envelope
// mode. Reads ResultsFile, which the caller has opened. False when a record
// could not be read: that read is reported, and the computation stops there.
// With no combination nothing is changed.
bool ComputeCombinations();
