// The pin2d program in its window.
#include "window_program.h"

int main(int argc, char** argv) { return RunWindowProgram("pin2d", argc, argv); }
