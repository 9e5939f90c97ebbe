// Screenshots: a rendered frame written as an RGB PNG file.
#pragma once

#include <string>

#include "platform/frame.h"

namespace headless {

// False (with the reason in error) when the file cannot be written.
bool WritePng(const pc::Frame& frame, const std::string& path, std::string& error);

}  // namespace headless
