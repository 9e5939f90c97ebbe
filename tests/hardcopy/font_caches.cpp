// The font caches that cairo and fontconfig keep for the process are freed
// when the tests are done, as the tools free them at their end, so that the
// leak check sees only what the code under test left.
#include <gtest/gtest.h>

#include "host/hardcopy/monospace_font.h"

namespace {

class FontCaches : public ::testing::Environment {
public:
    void TearDown() override { hardcopy::ReleaseFontCaches(); }
};

const ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace
