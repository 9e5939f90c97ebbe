#include "drawing/picture_dump.h"

#include "devices/bios_services.h"
#include "devices/screen_dump.h"
#include "listing/page_heading.h"

namespace {

constexpr int PictureLineEnds = 5;   // between the page heading and the dump

}  // namespace

void PrintPictureDump()
{
    PrintPageHeading();
    for (int i = 0; i < PictureLineEnds; ++i) PrintText("\r\n");
    ScreenDump();
}
