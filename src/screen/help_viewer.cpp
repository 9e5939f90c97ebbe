// The help and manual viewer. Lines are read from the file again at every
// display, one record at a time: nothing of the file is kept in memory.
#include "screen/help_viewer.h"

#include <algorithm>
#include <vector>

#include "common/error_codes.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "devices/display.h"
#include "platform/pc.h"
#include "screen/key_codes.h"
#include "screen/text.h"

HelpState Help;
const GlobalReset HelpReset{Help};

namespace {

constexpr int16_t PageRows = 12;

// The record behind the text row, read with a seek and a one-record read; a
// short file leaves what the read could get.
std::string ReadLine(pc::DosFile& file, int32_t record, int shownBytes)
{
    std::vector<uint8_t> buffer(file.recordSize, 0);
    ReportError(pc::FileSeek(file, record), "");
    ReportError(pc::FileRead(file, buffer.data(), 1), "");
    return std::string(buffer.begin(), buffer.begin() + shownBytes);
}

}  // namespace

void ShowHelp(int16_t topic)
{
    if (topic > HelpTopicCount)
        return;
    const bool manual = Help.ManualMode;
    if (!manual && topic < 1)
        return;

    pc::DosFile file;
    if (manual) {
        if (pc::FileReset(file, Help.ManualFilePath, ManualRecordSize, true) != 0) {
            ReportError(ManualFileMissing, "");
            return;
        }
    } else if (pc::FileReset(file, Help.HelpFilePath, HelpRecordSize, true) != 0) {
        ReportError(HelpFileMissing, "");
        return;
    }

    const int16_t top = static_cast<int16_t>(Display.LastTextRow - PageRows);
    const int16_t bottom = static_cast<int16_t>(Display.LastTextRow - 1);
    const int16_t right = static_cast<int16_t>(Display.LastTextColumn - 1);
    const int16_t left = static_cast<int16_t>(Display.LastTextColumn - (manual ? ManualShownBytes : HelpShownBytes));
    const int shownBytes = manual ? ManualShownBytes : HelpShownBytes;
    // Lines are numbered from top, so line i stands in row i - first + top.
    const int last = manual ? ManualLastLine : HelpIndex[topic + 1] + top - HelpIndex[topic] - 1;
    const int firstRecord = manual ? 0 : HelpIndex[topic];

    const uint8_t savedText = Display.TextAttr;
    Display.TextAttr = Display.MenuAttr;
    PushWindow(static_cast<int16_t>(top - 1), static_cast<int16_t>(left - 1), static_cast<int16_t>(bottom + 1),
               static_cast<int16_t>(right + 1), true);
    const std::string title = manual ? "Manual" : "Help";
    const std::string footer = "<Pg Up><Pg Dn><ESC>";
    WriteText(static_cast<int16_t>(top - 1), static_cast<int16_t>((left + right - static_cast<int>(title.size())) / 2),
              Display.TextAttr, title);
    WriteText(static_cast<int16_t>(bottom + 1),
              static_cast<int16_t>((left + right - static_cast<int>(footer.size())) / 2), Display.TextAttr, footer);

    int first = top;
    for (;;) {
        int i = first;
        for (; i <= last && i - first + top <= bottom; ++i)
            WriteText(static_cast<int16_t>(i - first + top), left, Display.TextAttr,
                      ReadLine(file, firstRecord + i - top, shownBytes));
        const int row = i - first + top;
        if (row <= bottom)
            ClearBox(static_cast<int16_t>(row), left, bottom, right, Display.TextAttr);

        do
            ReadKey();
        while (Screen.LastKey != 0 && Screen.LastKey != KeyEsc);
        if (Screen.LastKey == KeyEsc)
            break;

        ReadKey();
        switch (Screen.LastKey) {
        case ScanPgDn:
            first += PageRows;
            break;
        case ScanPgUp:
            first -= PageRows;
            break;
        case ScanUp:
            --first;
            break;
        case ScanDown:
            ++first;
            break;
        default:
            break;
        }
        first = std::max(std::min(first, last), static_cast<int>(top));
    }

    PopWindow();
    ReportError(pc::FileClose(file), "");
    Display.TextAttr = savedText;
}
