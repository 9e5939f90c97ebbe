// Row 0 of the screen: the program's title, the job name and the job number.
#pragma once

// Redraws the whole title bar from the profile and the job header.
void ShowTitleBar();
