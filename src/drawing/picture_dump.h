// A picture on the dot-matrix printer, as every picture's "<O>utput" sends
// it: the page heading, five line ends, then the drawing window pixel for
// pixel.
#pragma once

void PrintPictureDump();
