// The printed listings as plain text: what the programs send to the printer,
// without the printer's control codes, lines ended by a line feed, in UTF-8.
#pragma once

#include <string>

// From now on the listings are kept here instead of printed.
void KeepListings();
// What the listings have printed since KeepListings, as plain text.
std::string KeptListingText();
