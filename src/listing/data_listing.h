// The printed data listing: every input table of the job and the two load
// tables of each load case, in 9-character columns under the page heading.
#pragma once

#include <cstdint>

#include "profiles/profiles.h"

// Prints the whole job to printer 0 and feeds the paper on to where a page
// break would leave it.
void PrintJobData();

// One table: the open file of kind t, count rows, under heading block H;
// lineCount is the listing's line counter.
void PrintTable(int16_t t, TextList H, int16_t count, int16_t& lineCount);
