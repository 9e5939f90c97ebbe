// A job of one structure type in a fresh directory of a test machine, with
// its table files open, so the element routines can read real rows.
#pragma once

#include <initializer_list>
#include <string>

#include "analysis/element_work.h"
#include "devices/display.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"
#include "support/test_machine.h"

namespace test {

// Every global back to its power-on values before the machine is powered on
// and after it is powered off, so that no test sees another's leftovers
// when the whole suite runs in one process.
struct FreshProgramState {
    FreshProgramState() { ResetProgramState(); }
    ~FreshProgramState() { ResetProgramState(); }
    FreshProgramState(const FreshProgramState&) = delete;
    FreshProgramState& operator=(const FreshProgramState&) = delete;
};

class JobFixture {
public:
    explicit JobFixture(const StructureTypeProfile& profile) {
        InitDisplay();
        UseProfile(profile);
        JobPath = (machine.directory / "JOB").string();
        JobHeader = NewJobHeader(profile.TypeCode);
        // The header file must exist; the table files are created empty.
        JobHeaderBytes bytes{};
        BuildJobHeaderRecord(JobHeader, bytes);
        pc::DosFile header;
        pc::FileRewrite(header, JobPath + ".G1", JobHeaderSize);
        pc::FileWrite(header, bytes.data(), 1);
        pc::FileClose(header);
        OpenTableFiles();
    }
    ~JobFixture() { CloseJob(); }
    JobFixture(const JobFixture&) = delete;
    JobFixture& operator=(const JobFixture&) = delete;

    // Record `record` of an open table (kinds 0..3), cells from 1.
    static void Row(int kind, int record, std::initializer_list<const char*> cells) {
        TableRecord row;
        int c = 1;
        for (const char* text : cells) SetCellText(row, c++, text);
        WriteTableRecord(kind, record, row);
    }

    // Rows 1.. of a load table (kind 4 or 5) of a load case, and its count.
    static void LoadRows(int kind, int16_t loadCase, std::initializer_list<std::initializer_list<const char*>> rows) {
        OpenTableFile(kind, TableFileName(kind, loadCase));
        int r = 0;
        for (const auto& cells : rows) Row(kind, ++r, cells);
        CloseTableFile(kind);
        if (JobHeader.LoadCaseCount < loadCase) JobHeader.LoadCaseCount = loadCase;
        auto& count = kind == ElementLoadTable ? JobHeader.ElementLoadCount : JobHeader.NodeLoadCount;
        count[static_cast<size_t>(loadCase)] = static_cast<int16_t>(r);
    }

    // Declared first: reset before the machine starts and after it stops.
    FreshProgramState fresh;
    TestMachine machine;
};

}  // namespace test
