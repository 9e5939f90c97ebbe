/*
 * Holds the single shared element state and resets it whole to its defaults.
 */
#include "analysis/element_work.h"

ElementWorkState ElementWork;

void ResetElementWork() { ElementWork = ElementWorkState{}; }
