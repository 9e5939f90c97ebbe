// The job header: record 0 of the .G1 file, 259 bytes, and its in-memory
// master copy, which holds the counts of every table, the two flags and the
// view while the program runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "job/capacity_limits.h"

constexpr int JobHeaderSize = 259;
using JobHeaderBytes = std::array<uint8_t, JobHeaderSize>;

struct JobHeaderRecord {
    std::array<double, 3> ViewCentre{};   // x, y, z
    double ViewScaleX = 0.0;
    double ViewScaleY = 0.0;
    double ModelSize = 0.0;
    double ViewStep = 0.0;
    double ViewPanX = 0.0;
    double ViewDistance = 0.0;
    double ViewPanY = 0.0;
    double ViewAngle = 0.0;
    std::string JobName;      // up to 30 characters
    std::string JobNumber;    // up to 10
    int16_t TypeCode = 0;
    int16_t LoadCaseCount = 0;   // counting load case 1
    int16_t NodeCount = 0;
    int16_t ElementCount = 0;
    int16_t PropertyCount = 0;
    int16_t SupportCount = 0;
    // Rows of ELEM LOADS and NODE LOADS by load case number: entries 2..30
    // are stored, 0 and 1 stay 0.
    std::array<int16_t, LoadCaseLimit + 1> ElementLoadCount{};
    std::array<int16_t, LoadCaseLimit + 1> NodeLoadCount{};
    uint8_t InputUnchanged = 0;
    uint8_t ResultsValid = 0;
    std::string PreparedBy;   // up to 20
};

// The master copy: written by OpenJob, the table editors, the data check,
// the view fit and the analysis; written back to .G1 by CloseJob.
extern JobHeaderRecord JobHeader;

// A new job of the given type: LoadCaseCount 1, everything else 0 or empty.
JobHeaderRecord NewJobHeader(int16_t typeCode);

// Field by field at the header's offsets; strings are cut to their limits
// and the bytes after a string's text are 0. False when a view real is
// beyond the 6-byte real's range (it is stored as 0).
bool BuildJobHeaderRecord(const JobHeaderRecord& header, JobHeaderBytes& bytes);
void ParseJobHeaderRecord(const JobHeaderBytes& bytes, JobHeaderRecord& header);
