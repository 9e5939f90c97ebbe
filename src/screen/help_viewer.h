// The help and manual viewer: a window at the bottom right that pages
// through one help topic (or, in manual mode, the whole manual) until ESC.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int HelpTopicCount = 33;
constexpr int HelpRecordSize = 32;     // 29 bytes shown, 3 not (the line end)
constexpr int HelpShownBytes = 29;
constexpr int ManualRecordSize = 59;   // 56 bytes shown
constexpr int ManualShownBytes = 56;
constexpr int ManualLastLine = 1042;

// First help-file record of topic t at index t (1..33); index 34 is the
// record count of the file. Index 0 is not used.
constexpr std::array<int16_t, HelpTopicCount + 2> HelpIndex{
    0,   0,   37,  58,  74,  81,  88,  104, 118, 133, 141, 147, 153, 199, 232, 248, 262, 286,
    397, 494, 505, 511, 525, 536, 549, 558, 572, 584, 601, 603, 612, 614, 616, 618, 657};

// Number of lines of topic t (1..33).
constexpr int HelpTopicLines(int topic) { return HelpIndex[topic + 1] - HelpIndex[topic]; }

struct HelpState {
    bool ManualMode = false;      // set around the main menu's Manual item
    std::string HelpFilePath;     // set at start-up from HomeDirectory
    std::string ManualFilePath;   // set at start-up from HomeDirectory
};

// The viewer's state (owned by screen/, paths written by the main procedure).
extern HelpState Help;


// Shows topic (1..33) or, while Help.ManualMode is set, the manual; a topic
// above 33 shows nothing.
void ShowHelp(int16_t topic);
