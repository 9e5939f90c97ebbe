#include <algorithm>

#include "common/error_codes.h"
#include "common/report.h"
#include "devices/display.h"
#include "platform/pc.h"

void LoadFont(int which, const std::string& fileName, uint8_t height, uint8_t width) {
    const bool main = which == 1;
    auto& glyphs = main ? Display.MainFont : Display.SmallFont;
    bool& loaded = main ? Display.MainFontLoaded : Display.SmallFontLoaded;
    // The cell size is set whatever happens to the file, so that every
    // position computed from it is the same with or without the glyphs.
    if (main) {
        Display.CharHeight = height;
        Display.CharWidth = width;
    } else {
        Display.SmallCharHeight = height;
        Display.SmallCharWidth = width;
    }

    pc::DosFile file;
    if (pc::FileReset(file, fileName, FontFileSize, true) != pc::IoOk) {
        std::fill(glyphs.begin(), glyphs.end(), uint8_t{0});
        loaded = false;
        ReportError(FontFileMissing, fileName, fileName);
        return;
    }
    ReportError(pc::FileRead(file, glyphs.data(), 1), fileName, fileName);
    loaded = true;
    ReportError(pc::FileClose(file), fileName, fileName);
}
