// Key bytes for the screen toolkit's tests: an extended key is 0 and its scan
// code, as the keyboard delivers it.
#pragma once

#include <string>

namespace test {

inline std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

inline const std::string KeyF1 = Extended(59), KeyHome = Extended(71), KeyUp = Extended(72),
                         KeyPgUp = Extended(73), KeyLeft = Extended(75), KeyRight = Extended(77),
                         KeyEnd = Extended(79), KeyDown = Extended(80), KeyPgDn = Extended(81),
                         KeyIns = Extended(82), KeyDel = Extended(83);
inline const std::string KeyEsc{"\x1B"}, KeyEnter{"\r"}, KeyBksp{"\b"}, KeyCtrlG{"\x07"}, KeyCtrlV{"\x16"};

}  // namespace test
