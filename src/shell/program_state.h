// Every subsystem's globals back to their power-on values, so that one test
// starts where a fresh run of a program would.
#pragma once

void ResetProgramState();
