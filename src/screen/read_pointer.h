// The one input step of the sketch's crosshair (devices/crosshair.h): with
// a mouse a poll that moves the cross to the pointer and notes its buttons,
// without one a wait for a key that moves the cross by the arrow keys.
#pragma once

// Leaves the key read, upper-cased, in Screen.LastKey (0 for none) and the
// buttons in Crosshair.LastButton. ESC, the view keys, "F" and "P" return at
// once; F1 shows the help of Screen.HelpTopic.
void ReadPointer();
