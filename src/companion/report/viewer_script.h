// The report's 3D view as one script: three.js and the view's own code,
// bundled at build time (viewer/).
#pragma once

#include <string_view>

std::string_view ViewerScript();
