// The rigid3d program in its window.
#include "window_program.h"

int main(int argc, char** argv) { return RunWindowProgram("rigid3d", argc, argv); }
