// The drawing window on the dot-matrix printer, pixel for pixel: one ESC/P
// bit-image band per eight pixel rows, the top row on the top needle.
#pragma once

// Prints the drawing window. The callers print the page heading and five
// line ends first.
void ScreenDump();
