/*
 * Pins down the byte layout of the job header by building records into bytes and looking at
 * literal offsets. The small readers below pick fields out of the bytes without going through the
 * parser, so a mistake shared by builder and parser would still show. Parsing is then checked by a
 * round trip and with damaged length bytes. The remaining cases cover a new job, strings that are
 * too long and reals too large for the six-byte format.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/real6.h"
#include "job/job_header.h"

namespace {

// Low byte first: 0x2C, 0x01 gives 44 + 256 = 300. The cast back to 16 bits makes 0xFFFF read as
// -1.
int16_t Int16At(const JobHeaderBytes& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

double RealAt(const JobHeaderBytes& b, size_t at)
{
    Real6 r{};
    for (size_t i = 0; i < 6; ++i) r[i] = b[at + i];
    return Real6ToDouble(r);
}

// The byte at the offset is the length and the text follows it, so a name at 66 has its first
// character at 67.
std::string StringAt(const JobHeaderBytes& b, size_t at) { return std::string(b.begin() + at + 1, b.begin() + at + 1 + b[at]); }

JobHeaderRecord SampleHeader()
{
    JobHeaderRecord h = NewJobHeader(13);
    // The view reals all differ, so two swapped fields would be noticed, and each is exact in
    // binary, so they can be compared for equality.
    h.ViewCentre = {1.5, -2.0, 0.25};
    h.ViewScaleX = 10.0;
    h.ViewScaleY = 7.5;
    h.ModelSize = 25.0;
    h.ViewStep = 2.5;
    h.ViewPanX = -3.0;
    h.ViewDistance = 100.0;
    h.ViewPanY = 4.0;
    h.ViewAngle = 0.5;
    h.JobName = "PORTAL FRAME";
    h.JobNumber = "J-42";
    h.LoadCaseCount = 4;
    h.NodeCount = 12;
    h.ElementCount = 300;
    h.PropertyCount = 3;
    h.SupportCount = -2;
    h.ElementLoadCount[2] = 5;
    h.ElementLoadCount[30] = 0x1234;
    h.NodeLoadCount[3] = 7;
    h.NodeLoadCount[30] = -1;
    h.InputUnchanged = 1;
    h.ResultsValid = 1;
    h.PreparedBy = "A. N. Engineer";
    return h;
}

TEST(JobHeader, EveryFieldAtItsOffset)
{
    JobHeaderBytes b{};
    ASSERT_TRUE(BuildJobHeaderRecord(SampleHeader(), b));
    EXPECT_EQ(RealAt(b, 0), 1.5);
    EXPECT_EQ(RealAt(b, 6), -2.0);
    EXPECT_EQ(RealAt(b, 12), 0.25);
    EXPECT_EQ(RealAt(b, 18), 10.0);
    EXPECT_EQ(RealAt(b, 24), 7.5);
    EXPECT_EQ(RealAt(b, 30), 25.0);
    EXPECT_EQ(RealAt(b, 36), 2.5);
    EXPECT_EQ(RealAt(b, 42), -3.0);
    EXPECT_EQ(RealAt(b, 48), 100.0);
    EXPECT_EQ(RealAt(b, 54), 4.0);
    EXPECT_EQ(RealAt(b, 60), 0.5);
    EXPECT_EQ(StringAt(b, 66), "PORTAL FRAME");
    EXPECT_EQ(StringAt(b, 97), "J-42");
    EXPECT_EQ(Int16At(b, 108), 13);
    EXPECT_EQ(Int16At(b, 110), 4);
    EXPECT_EQ(Int16At(b, 112), 12);
    EXPECT_EQ(b[114], 0x2C);   // 300 low byte first
    EXPECT_EQ(b[115], 0x01);
    EXPECT_EQ(Int16At(b, 116), 3);
    EXPECT_EQ(Int16At(b, 118), -2);
    EXPECT_EQ(Int16At(b, 120), 5);     // load case 2
    EXPECT_EQ(Int16At(b, 176), 0x1234);   // load case 30
    // The count arrays are indexed by load case but stored from case 2 on: case 30 is at 120 + 2 *
    // 28 = 176, and the node load counts follow at 178.
    EXPECT_EQ(Int16At(b, 180), 7);     // node loads of case 3
    EXPECT_EQ(Int16At(b, 234), -1);
    EXPECT_EQ(b[236], 1);
    EXPECT_EQ(b[237], 1);
    EXPECT_EQ(StringAt(b, 238), "A. N. Engineer");
    EXPECT_EQ(b[258], 0);

    // Building the parsed record again must give the same bytes, which also covers the fields not
    // compared by name.
    JobHeaderRecord back;
    ParseJobHeaderRecord(b, back);
    JobHeaderBytes again{};
    ASSERT_TRUE(BuildJobHeaderRecord(back, again));
    EXPECT_EQ(again, b);
    EXPECT_EQ(back.ElementLoadCount[30], 0x1234);
    EXPECT_EQ(back.NodeLoadCount[3], 7);
    EXPECT_EQ(back.JobName, "PORTAL FRAME");
}

TEST(JobHeader, NewJobIsOneLoadCaseAndNothingElse)
{
    JobHeaderBytes b{};
    // Filled with a non-zero pattern first, so any byte the builder failed to write, such as the
    // unused tail of a string, would differ from the expected zeros.
    b.fill(0xAA);
    ASSERT_TRUE(BuildJobHeaderRecord(NewJobHeader(2), b));
    JobHeaderBytes expected{};
    expected[108] = 2;
    expected[110] = 1;
    EXPECT_EQ(b, expected);
}

TEST(JobHeader, StringsKeepTheirLimitsBothWays)
{
    JobHeaderRecord h = NewJobHeader(3);
    h.JobName = std::string(40, 'N');
    h.JobNumber = "12345678901234";
    h.PreparedBy = std::string(25, 'P');
    JobHeaderBytes b{};
    ASSERT_TRUE(BuildJobHeaderRecord(h, b));
    // Each string is cut to its room: 30 characters after the length byte at 66 end at byte 96,
    // just before the next length byte at 97.
    EXPECT_EQ(b[66], 30);
    EXPECT_EQ(b[97], 10);
    EXPECT_EQ(b[238], 20);
    EXPECT_EQ(Int16At(b, 108), 3);   // nothing spilled into the type code

    // A damaged header with length bytes beyond the limits reads no further
    // than each string's room.
    b[66] = 200;
    b[97] = 255;
    b[238] = 21;
    JobHeaderRecord back;
    // PreparedBy is the last field, with its text in bytes 239 to 258. A length of 21 taken as it
    // stands would read byte 259, one past the record.
    ParseJobHeaderRecord(b, back);
    EXPECT_EQ(back.JobName, std::string(30, 'N'));
    EXPECT_EQ(back.JobNumber, "1234567890");
    EXPECT_EQ(back.PreparedBy, std::string(20, 'P'));
    EXPECT_EQ(back.TypeCode, 3);
}

TEST(JobHeader, AViewRealBeyondTheFileRangeIsRefused)
{
    JobHeaderRecord h = NewJobHeader(13);
    // A six-byte real reaches only about 1.7E38, so both this and the view step are out of range.
    // The builder returns false, yet carries on with the fields that fit.
    h.ModelSize = 1e300;
    h.ViewStep = 1e299;
    h.ViewScaleX = 2.0;
    JobHeaderBytes b{};
    EXPECT_FALSE(BuildJobHeaderRecord(h, b));
    EXPECT_EQ(RealAt(b, 30), 0.0);
    EXPECT_EQ(RealAt(b, 18), 2.0);   // the others are still written
}

}  // namespace
