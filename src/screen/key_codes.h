// The keys the menus, prompts, fields and table viewers act on. An extended
// key arrives as 0 followed by its scan code; the Scan values are those
// second bytes.
#pragma once

#include <cstdint>

constexpr uint8_t KeyCtrlG = 7;
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyCtrlV = 22;
constexpr uint8_t KeyEsc = 27;

constexpr uint8_t ScanF1 = 59;
constexpr uint8_t ScanHome = 71;
constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanPgUp = 73;
constexpr uint8_t ScanLeft = 75;
constexpr uint8_t ScanRight = 77;
constexpr uint8_t ScanEnd = 79;
constexpr uint8_t ScanDown = 80;
constexpr uint8_t ScanPgDn = 81;
constexpr uint8_t ScanIns = 82;
constexpr uint8_t ScanDel = 83;
constexpr uint8_t ScanCtrlPgDn = 118;
constexpr uint8_t ScanCtrlPgUp = 132;
