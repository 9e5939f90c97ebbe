// The BIOS video mode, printer and serial port services that the devices
// and the screens above them use.
#pragma once

#include <cstdint>
#include <string>

uint8_t GetVideoMode();
void SetVideoMode(uint8_t mode);

// To printer 0, byte by byte.
void PrintText(const std::string& text);
// The plotter's serial port, with its fixed settings (plotter_port.h).
void SerialInit();
void SerialText(const std::string& text);
