// The printed results: the displacements, member end forces ("STRESSES")
// and reactions of the current combination, or an envelope's maxima, under
// the page heading of every listing.
#pragma once

// Prints the whole listing to printer 0 and feeds the paper on to where a
// page break would leave it.
void PrintResultsListing();
