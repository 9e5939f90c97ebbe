// The pin3d program in its window.
#include "window_program.h"

int main(int argc, char** argv) { return RunWindowProgram("pin3d", argc, argv); }
