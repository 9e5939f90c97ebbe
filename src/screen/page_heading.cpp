// The shared page layout of the printed listings. The heading is laid out
// for an Epson-compatible printer in condensed mode, 100 columns and more;
// the hand-written page number goes in the field at the right.
#include "screen/page_heading.h"

#include <string>

#include "common/product_version.h"
#include "devices/bios_services.h"
#include "job/job_header.h"
#include "screen/text.h"

namespace {

const std::string PrinterReset{"\x1B\x40"};
const std::string CondensedMode{"\x0F"};
const std::string LineEnd{"\r\n"};
const std::string ProductLine{"VARDO - Version " + std::string(ProductVersion)};
const std::string NoticeLine{"Skeletal structure analysis by the stiffness method"};

constexpr int HeadingFieldWidth = 90;   // date or time and the blanks after it
constexpr int16_t LinesAfterBreak = 6;  // the continuation heading is line 6

// The text and then blanks up to the field width (nothing when it is full).
std::string PadToField(const std::string& text)
{
    const int blanks = HeadingFieldWidth - static_cast<int>(text.size());
    return blanks > 0 ? text + std::string(static_cast<size_t>(blanks), ' ') : text;
}

}  // namespace

void PrintPageHeading()
{
    PrintText(PrinterReset);
    PrintText(CondensedMode);
    PrintText(ProductLine + LineEnd);
    PrintText(NoticeLine + LineEnd);
    PrintText("Job    :  " + JobHeader.JobName + LineEnd);
    PrintText("Job No :  " + JobHeader.JobNumber + LineEnd);
    PrintText("Date   :  " + PadToField(DateText()) + "By      : " + JobHeader.PreparedBy + LineEnd);
    PrintText("Time   :  " + PadToField(TimeText()) + "Page No : " + LineEnd);
    PrintText(LineEnd);
}

void PrinterNewLine(int16_t& lineCount)
{
    PrintText(LineEnd);
    ++lineCount;
    if (lineCount + 5 >= PageLength) {
        // The last five lines of this page and the first five of the next.
        for (int i = 0; i < 10; ++i) PrintText(LineEnd);
        PrintText(std::string(HeadingFieldWidth, ' ') + "Page No :" + LineEnd);
        lineCount = LinesAfterBreak;
    }
}
