// The printed page heading and the page breaks, byte by byte as they reach
// printer port 0.
#include <gtest/gtest.h>

#include <string>

#include "job/job_header.h"
#include "listing/page_heading.h"
#include "support/test_machine.h"

namespace {

const std::string Crlf{"\r\n"};

class PageHeadingTest : public ::testing::Test {
protected:
    PageHeadingTest()
    {
        JobHeader = JobHeaderRecord{};
        machine_.host.clock = pc::DateTime{1989, 3, 5, 9, 5, 0, 0};
    }
    ~PageHeadingTest() override { JobHeader = JobHeaderRecord{}; }

    test::TestMachine machine_;
};

TEST_F(PageHeadingTest, HeadingBytesInOrder)
{
    JobHeader.JobName = "Portal frame";
    JobHeader.JobNumber = "P-17";
    JobHeader.PreparedBy = "A. Engineer";
    PrintPageHeading();
    const std::string expected = std::string("\x1B\x40") + "\x0F" + "VARDO - Version 4.00" + Crlf +
                                 "Skeletal structure analysis by the stiffness method" + Crlf +
                                 "Job    :  Portal frame" + Crlf + "Job No :  P-17" + Crlf + "Date   :  5/3/89" +
                                 std::string(84, ' ') + "By      : A. Engineer" + Crlf + "Time   :  9:5:0" +
                                 std::string(85, ' ') + "Page No : " + Crlf + Crlf;
    EXPECT_EQ(machine_.host.printer, expected);
}

TEST_F(PageHeadingTest, FieldsAfterDateAndTimeStartInColumn101)
{
    machine_.host.clock = pc::DateTime{2001, 12, 25, 23, 59, 58, 0};
    PrintPageHeading();
    const std::string& out = machine_.host.printer;
    const size_t dateLine = out.find("Date   :  ");
    const size_t timeLine = out.find("Time   :  ");
    ASSERT_NE(dateLine, std::string::npos);
    ASSERT_NE(timeLine, std::string::npos);
    EXPECT_EQ(out.substr(dateLine, 10 + 8), "Date   :  25/12/01");
    EXPECT_EQ(out.substr(dateLine + 100, 10), "By      : ");
    EXPECT_EQ(out.substr(timeLine + 100, 10), "Page No : ");
}

TEST_F(PageHeadingTest, EmptyJobFieldsPrintTheLabelsAlone)
{
    PrintPageHeading();
    const std::string& out = machine_.host.printer;
    EXPECT_NE(out.find(Crlf + "Job    :  " + Crlf + "Job No :  " + Crlf), std::string::npos);
    EXPECT_NE(out.find("By      : " + Crlf), std::string::npos);
}

TEST_F(PageHeadingTest, NewLineCountsAndBreaksWhenThePageIsFull)
{
    int16_t lines = 59;
    PrinterNewLine(lines);
    EXPECT_EQ(lines, 60);
    EXPECT_EQ(machine_.host.printer, Crlf);

    machine_.host.printer.clear();
    PrinterNewLine(lines);   // 61 + 5 = 66: the page is full
    EXPECT_EQ(lines, 6);
    std::string expected = Crlf;
    for (int i = 0; i < 10; ++i) expected += Crlf;
    expected += std::string(90, ' ') + "Page No :" + Crlf;
    EXPECT_EQ(machine_.host.printer, expected);
}

TEST_F(PageHeadingTest, APageHoldsSixtyOneCountedLines)
{
    // From the data listing's start of 14, a break comes after line 61.
    int16_t lines = 14;
    int breaks = 0;
    for (int i = 0; i < 47; ++i) {
        PrinterNewLine(lines);
        if (lines == 6) ++breaks;
    }
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(lines, 6);
    PrinterNewLine(lines);
    EXPECT_EQ(lines, 7);
}

}  // namespace
