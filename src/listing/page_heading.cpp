// The shared page layout of the printed listings. The heading is laid out
// for an Epson-compatible printer in condensed mode, 100 columns and more;
// the hand-written page number goes in the field at the right.
#include "listing/page_heading.h"

#include <string>

#include "common/product_version.h"
#include "job/job_header.h"
#include "listing/clock_text.h"
#include "listing/listing_output.h"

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
    ListText(PrinterReset);
    ListText(CondensedMode);
    ListText(ProductLine + LineEnd);
    ListText(NoticeLine + LineEnd);
    ListText("Job    :  " + JobHeader.JobName + LineEnd);
    ListText("Job No :  " + JobHeader.JobNumber + LineEnd);
    ListText("Date   :  " + PadToField(DateText()) + "By      : " + JobHeader.PreparedBy + LineEnd);
    ListText("Time   :  " + PadToField(TimeText()) + "Page No : " + LineEnd);
    ListText(LineEnd);
}

void PrinterNewLine(int16_t& lineCount)
{
    ListText(LineEnd);
    ++lineCount;
    if (lineCount + 5 >= PageLength) {
        // The last five lines of this page and the first five of the next.
        for (int i = 0; i < 10; ++i) ListText(LineEnd);
        ListText(std::string(HeadingFieldWidth, ' ') + "Page No :" + LineEnd);
        lineCount = LinesAfterBreak;
    }
}
