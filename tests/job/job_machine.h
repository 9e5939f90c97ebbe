// A test machine for the job files and the data check: the shared test
// machine with the display set up, a job of the chosen type open in it, and
// every error box answered with "C", keeping what each box said.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/display.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "platform/pc.h"
#include "profiles/profiles.h"
#include "support/test_machine.h"

namespace test {

class JobMachine : public ::testing::Test {
protected:
    JobMachine()
    {
        host_.errorBoxAnswer = 'C';
        InitDisplay();
    }

    // A new, empty job of the type, its files open as Input opens them.
    void OpenNewJob(const StructureTypeProfile& profile, const std::string& name = "JOB1")
    {
        UseProfile(profile);
        JobPath = (directory_ / name).string();
        JobHeader = NewJobHeader(profile.TypeCode);
        pc::DosFile header;
        ASSERT_EQ(pc::FileRewrite(header, JobPath + ".G1", JobHeaderSize), 0);
        ASSERT_EQ(pc::FileClose(header), 0);
        OpenTableFiles();
        ASSERT_EQ(WriteJobHeader(), 0);
    }

    static TableRecord Row(const std::vector<std::string>& cells)
    {
        TableRecord row;
        for (size_t i = 0; i < cells.size(); ++i) SetCellText(row, static_cast<int>(i + 1), cells[i]);
        return row;
    }

    // Rows 1..n of an open table file (kinds 0..3) and the header count.
    void SetTable(int kind, const std::vector<std::vector<std::string>>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r)
            ASSERT_EQ(WriteTableRecord(kind, static_cast<int32_t>(r + 1), Row(rows[r])), 0);
        const auto count = static_cast<int16_t>(rows.size());
        switch (kind) {
            case CoordinateTable: JobHeader.NodeCount = count; break;
            case ElementTable: JobHeader.ElementCount = count; break;
            case PropertyTable: JobHeader.PropertyCount = count; break;
            case SupportTable: JobHeader.SupportCount = count; break;
            default: FAIL() << "not a job table: " << kind;
        }
    }

    // Rows of a load table (kind 4 or 5) of a load case, through its own file.
    void SetLoads(int kind, int16_t loadCase, const std::vector<std::vector<std::string>>& rows)
    {
        OpenTableFile(kind, TableFileName(kind, loadCase));
        for (size_t r = 0; r < rows.size(); ++r)
            ASSERT_EQ(WriteTableRecord(kind, static_cast<int32_t>(r + 1), Row(rows[r])), 0);
        CloseTableFile(kind);
        auto& counts = kind == ElementLoadTable ? JobHeader.ElementLoadCount : JobHeader.NodeLoadCount;
        counts[static_cast<size_t>(loadCase)] = static_cast<int16_t>(rows.size());
        if (JobHeader.LoadCaseCount < loadCase) JobHeader.LoadCaseCount = loadCase;
    }

    // The bytes of a file in the job's directory, as the host has them.
    std::vector<uint8_t> FileBytes(const std::string& name) const
    {
        std::ifstream in(directory_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TestMachine machine_;
    // The machine's host and directory under the names the job tests use.
    KeyQueueHost& host_ = machine_.host;
    const std::filesystem::path& directory_ = machine_.directory;
};

}  // namespace test
